// The grid components in a headless scene: tile lookup, wind, and opening water edges around a region.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "routes/change_water_tile_edges.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"
#include "routes/water_tile.h"
#include "routes/programming_error.h"
#include "support/engine_fixture.h"

// Each test gets an empty grid and builds its own tiles and water. The helpers enter tiles into
// `grid->tiles` by hand, in creation order, which decides between two tiles on one point.
class HexGridTest : public EngineTest {
 protected:
  HexTile& addTile(GridPoint point, Transform* parent = nullptr) {
    SceneObject& object = createObject("tile " + point.toString(), parent);
    // The position is set before the component is added, because the tile derives its grid point
    // from it when it wakes.
    object.transform().setPosition(point.worldPoint() + Vec3{0.3f, 2, -0.2f});  // off-centre, raised: still this tile
    HexTile& tile = object.addComponent<HexTile>();
    grid->tiles.emplace_back(tile);
    return tile;
  }

  // A water tile with six foam and six side pieces, each with a renderer, all hidden.
  WaterTile& addWater(HexTile& tile, bool dynamic) {
    tile.isWater = true;
    WaterTile& water = tile.object().addComponent<WaterTile>();
    water.dynamicTile = dynamic;
    // Foam and side pieces are laid out alike, one child per side in clockwise order, and start
    // hidden so that a visible piece was opened by the code under test.
    for (Ref<SceneObject>* parent : {&water.foamParent, &water.sideParent}) {
      SceneObject& p = createObject("edges", &tile.transform());
      for (int i = 0; i < 6; ++i) {
        SceneObject& piece = createObject("piece " + std::to_string(i), &p.transform());
        piece.addComponent<MeshRenderer>();
        piece.setActive(false);
      }
      *parent = p;
    }
    return water;
  }

  static SceneObject& piece(const Ref<SceneObject>& parent, Direction side) {
    // Goes through the clockwise index because the enumeration value is no child number: south is
    // 8, and there are only six children.
    return parent->transform().child(DirectionMethods::clockwiseIndex(side))->object();
  }

  HexGrid* grid = &createObject("grid").addComponent<HexGrid>();
};

// Lookup goes by grid point and has to keep up with tiles that are destroyed, added later or given
// their point later. Any index kept over the list must therefore notice more than a change in its
// length.
TEST_F(HexGridTest, TilesTakeTheirGridPointFromTheirPositionAndAreFoundByIt) {
  HexTile& a = addTile({0, 0});
  HexTile& b = addTile({-2, 3});
  b.tileSelectable = false;
  HexTile& duplicate = addTile({-2, 3});
  EXPECT_EQ(b.gridPoint, GridPoint(-2, 3));
  EXPECT_EQ(grid->tileAtPoint({0, 0}), &a);
  EXPECT_EQ(grid->tileAtPoint({-2, 3}), &b) << "the first tile on a point wins";
  EXPECT_EQ(grid->tileAtPoint({5, 5}), nullptr);
  // Selectable takes both a tile on the point and its flag; (9, 9) fails for having no tile at
  // all.
  EXPECT_TRUE(grid->isSelectablePoint({0, 0}));
  EXPECT_FALSE(grid->isSelectablePoint({-2, 3}));
  EXPECT_FALSE(grid->isSelectablePoint({9, 9}));
  // Validity comes from this separate list, so (1, 0) is valid although no tile stands there.
  grid->validGridPoints = {{0, 0}, {1, 0}};
  EXPECT_TRUE(grid->isValidPoint({1, 0}));
  EXPECT_FALSE(grid->isValidPoint({-2, 3})) << "a tile alone does not make a point valid";
  // A destroyed tile is no longer found.
  a.object().destroy();
  // A frame passes so that the destruction has taken effect before the lookup.
  frames(1);
  EXPECT_EQ(grid->tileAtPoint({0, 0}), nullptr);
  EXPECT_EQ(grid->tileAtPoint({-2, 3}), &b);
  // With the first one gone the next on its point answers; tiles added after a lookup are found too, also one
  // that takes its point only when its object wakes.
  b.object().destroy();
  frames(1);
  EXPECT_EQ(grid->tileAtPoint({-2, 3}), &duplicate);
  HexTile& late = addTile({4, 1});
  EXPECT_EQ(grid->tileAtPoint({4, 1}), &late);
  // Under an inactive parent the tile does not wake and has no point yet, though it is already in
  // the list. Activating the parent changes no list entry, and the lookup still has to find it.
  SceneObject& asleep = createObject("asleep");
  asleep.setActive(false);
  HexTile& woken = addTile({6, 2}, &asleep.transform());
  EXPECT_EQ(grid->tileAtPoint({6, 2}), nullptr);
  asleep.setActive(true);
  EXPECT_EQ(grid->tileAtPoint({6, 2}), &woken);
  // A tile far off the others: found all the same, and so are they.
  HexTile& far = addTile({5000, -4000});
  EXPECT_EQ(grid->tileAtPoint({5000, -4000}), &far);
  EXPECT_EQ(grid->tileAtPoint({4, 1}), &late);
  EXPECT_EQ(grid->tileAtPoint({4999, -4000}), nullptr);
}

TEST_F(HexGridTest, ChangeWindTurnsTheWindObjectAndSwitchesTheEmitters) {
  SceneObject& tileObject = createObject("windy tile");
  // The tile stays inactive until its wind parent and templates are set, because enabling it is
  // what builds the emitters.
  tileObject.setActive(false);
  HexTile& tile = tileObject.addComponent<HexTile>();
  SceneObject& windObject = createObject("wind", &tileObject.transform());
  windObject.setActive(false);
  tile.windParent = windObject;
  tile.windParticleTemplates = {HexTile::windStreaks(), HexTile::windStreaks()};
  tileObject.setActive(true);
  ASSERT_EQ(tile.windParticles.size(), 2u) << "one emitter from each recipe when the tile is enabled";
  for (auto& emitter : tile.windParticles) EXPECT_FALSE(emitter->emissionEnabled) << "no wind yet";

  tile.changeWind(true, Direction::southEast);
  EXPECT_TRUE(tile.hasWind);
  EXPECT_EQ(tile.windDirection, Direction::southEast);
  EXPECT_TRUE(windObject.activeSelf());
  // South-east is two clockwise steps of 60 degrees.
  EXPECT_NEAR(windObject.transform().eulerAngles().y, 120, 1e-3);
  EXPECT_NEAR(windObject.transform().eulerAngles().x, 0, 1e-3);
  for (auto& emitter : tile.windParticles) EXPECT_TRUE(emitter->emissionEnabled);
  // The streaks blow towards the south-east neighbour.
  Vec3 blow = tile.windParticles[0]->transform().forward();
  // The neighbour lies at 120 - 90 = 30 degrees while the wind object is turned to 120. The
  // emitters must therefore carry the missing quarter turn themselves, or the streaks would blow
  // across the wind.
  Vec3 towardsNeighbour = math::normalized(tile.gridPoint.pointSouthEast().worldPoint() - tile.gridPoint.worldPoint());
  EXPECT_NEAR(glm::dot(blow, towardsNeighbour), 1, 1e-4);

  tile.changeWind(false);
  EXPECT_FALSE(tile.hasWind);
  EXPECT_EQ(tile.windDirection, Direction::southEast) << "without a direction the wind keeps its way";
  EXPECT_NEAR(windObject.transform().eulerAngles().y, 120, 1e-3);
  for (auto& emitter : tile.windParticles) EXPECT_FALSE(emitter->emissionEnabled);
  EXPECT_FALSE(windObject.activeSelf()) << "a calm tile shows no wind";
  tile.changeWind(true);
  EXPECT_TRUE(windObject.activeSelf()) << "the wind back, the way it blew";
  EXPECT_NEAR(windObject.transform().eulerAngles().y, 120, 1e-3);
  tile.changeWind(false);

  // Switching the object off and on runs the enabling step again, which must find the emitters
  // already built.
  tileObject.setActive(false);
  tileObject.setActive(true);
  EXPECT_EQ(tile.windParticles.size(), 2u) << "enabling again builds no second set";
  // 5 is no direction value. The check has to come before any state is written, or hasWind would
  // stay true after the throw.
  EXPECT_THROW(tile.changeWind(true, static_cast<Direction>(5)), ProgrammingError);
  EXPECT_FALSE(tile.hasWind) << "a rejected direction changes nothing";
}

// A side's foam and side pieces switch together. On a static tile the tag follows along, Untagged
// when shown and EditorOnly when hidden, while a dynamic tile leaves hidden pieces Untagged so
// that they can be opened later.
TEST_F(HexGridTest, WaterSidesShowAndHideWithTheirTags) {
  HexTile& tile = addTile({0, 0});
  WaterTile& water = addWater(tile, false);
  water.enableSide(Direction::south, true);
  EXPECT_TRUE(piece(water.foamParent, Direction::south).activeSelf());
  EXPECT_TRUE(piece(water.sideParent, Direction::south).activeSelf());
  EXPECT_EQ(piece(water.sideParent, Direction::south).tag(), "Untagged");
  EXPECT_FALSE(piece(water.foamParent, Direction::southEast).activeSelf()) << "only that side";
  water.enableSide(Direction::south, false);
  EXPECT_FALSE(piece(water.foamParent, Direction::south).activeSelf());
  EXPECT_EQ(piece(water.foamParent, Direction::south).tag(), "EditorOnly");
  water.dynamicTile = true;
  // The side is already hidden, yet the call still has to rewrite the tag, now that the tile is
  // dynamic.
  water.enableSide(Direction::south, false);
  EXPECT_EQ(piece(water.foamParent, Direction::south).tag(), "Untagged") << "a dynamic tile keeps its pieces";

  auto material = Material::create(shaders::unlit, Color::white());
  // Only the foam piece changes; the side piece on the same edge still has no material.
  water.setFoamMaterial(material, Direction::northWest);
  EXPECT_EQ(piece(water.foamParent, Direction::northWest).getComponent<MeshRenderer>()->sharedMaterial(), material);
  EXPECT_EQ(piece(water.sideParent, Direction::northWest).getComponent<MeshRenderer>()->sharedMaterial(), nullptr);
  // Invalid sides and missing parents are ignored.
  water.enableSide(static_cast<Direction>(3), true);
  water.setSideMaterial(material, static_cast<Direction>(3));
  // With one of the two parents missing the whole call does nothing, so not even the foam piece
  // opens.
  water.sideParent.reset();
  water.enableSide(Direction::north, true);
  EXPECT_FALSE(piece(water.foamParent, Direction::north).activeSelf());
}

// The land at (0, 0) is surrounded by one case of each kind: dynamic water outside, static water
// outside, dry land outside and water inside the region. Only the first may open an edge.
TEST_F(HexGridTest, RegionEdgesOpenOnlyTowardsDynamicWaterOutsideTheRegion) {
  SceneObject& region = createObject("region");
  HexTile& land = addTile({0, 0}, &region.transform());
  HexTile& regionWater = addTile({1, 0}, &region.transform());  // south of land, part of the region
  WaterTile& regionWaterEdges = addWater(regionWater, true);
  HexTile& sea = addTile({0, 1});                // south-east of land
  WaterTile& seaEdges = addWater(sea, true);
  HexTile& staticSea = addTile({-1, 0});         // north of land
  WaterTile& staticSeaEdges = addWater(staticSea, false);
  addTile({0, -1});                              // south-west of land: dry land outside the region
  WaterTile& landEdges = addWater(land, true);   // the region tile's own edge pieces
  // addWater has just marked the land as water to give it edge pieces, so the flag is taken back.
  land.isWater = false;

  auto& edges = createObject("edges").addComponent<ChangeWaterTileEdges>();
  edges.grid = *grid;
  edges.tilesParent = region;
  edges.foam = Material::create(shaders::transparent, Color(1, 1, 1, 1), "foam");
  edges.foamInverse = Material::create(shaders::transparent, Color(0.5f, 0.5f, 1, 1), "foam inverse");
  edges.waterSideClipped = Material::create(shaders::water, Color::white(), "water side");
  // The component collects the tiles under its parent during this frame; showWaterEdges below
  // works with them.
  frames(1);
  ASSERT_EQ(edges.tiles.size(), 2u) << "the tiles under tilesParent";
  EXPECT_TRUE(edges.isWorldTile(land));
  EXPECT_FALSE(edges.isWorldTile(sea));

  edges.showWaterEdges();
  // The run-time copies exist once the edges are shown, and setFoamAlpha and setClipOffset below
  // work on these copies.
  ASSERT_TRUE(edges.instanciatedFoam && edges.instanciatedFoamInverse && edges.instanciatedWaterSideClipped);
  EXPECT_NE(edges.instanciatedFoam, edges.foam) << "run-time copies";
  // The sea facing the land (its north-west) opens, with the copied foam and clipped side.
  SceneObject& seaFoam = piece(seaEdges.foamParent, Direction::northWest);
  EXPECT_TRUE(seaFoam.activeSelf());
  EXPECT_EQ(seaFoam.getComponent<MeshRenderer>()->sharedMaterial(), edges.instanciatedFoam);
  EXPECT_EQ(piece(seaEdges.sideParent, Direction::northWest).getComponent<MeshRenderer>()->sharedMaterial(),
            edges.instanciatedWaterSideClipped);
  // The land's own edge towards the sea gets the inverse foam.
  EXPECT_TRUE(piece(landEdges.foamParent, Direction::southEast).activeSelf());
  EXPECT_EQ(piece(landEdges.foamParent, Direction::southEast).getComponent<MeshRenderer>()->sharedMaterial(),
            edges.instanciatedFoamInverse);
  // Not towards static water, dry land, or water inside the region.
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(staticSeaEdges.foamParent->transform().child(i)->object().activeSelf());
  EXPECT_FALSE(piece(landEdges.foamParent, Direction::north).activeSelf());
  EXPECT_FALSE(piece(landEdges.foamParent, Direction::southWest).activeSelf());
  EXPECT_FALSE(piece(landEdges.foamParent, Direction::south).activeSelf());
  EXPECT_FALSE(piece(regionWaterEdges.foamParent, Direction::north).activeSelf());

  // Only alpha changes: the inverse foam keeps its 0.5, 0.5, 1 colour.
  edges.setFoamAlpha(0.25f);
  EXPECT_EQ(edges.instanciatedFoam->color(), Color(1, 1, 1, 0.25f));
  EXPECT_EQ(edges.instanciatedFoamInverse->color(), Color(0.5f, 0.5f, 1, 0.25f));
  EXPECT_EQ(edges.foam->color().a, 1) << "the authored material is untouched";
  // The clip height is written to the copy alone; the authored material does not even gain the
  // property.
  edges.setClipOffset(-1.5f);
  EXPECT_EQ(edges.instanciatedWaterSideClipped->getFloat(MaterialProperty::clipHeight), -1.5f);
  EXPECT_FALSE(edges.waterSideClipped->hasProperty(MaterialProperty::clipHeight));
}

// With worldTiles set, the region comes from that list and `tiles` stays empty. No tilesParent is
// needed.
TEST_F(HexGridTest, AWorldRegionsTilesReplaceTheTilesParent) {
  HexTile& land = addTile({0, 0});
  HexTile& sea = addTile({1, 0});
  WaterTile& seaEdges = addWater(sea, true);
  auto& edges = createObject("edges").addComponent<ChangeWaterTileEdges>();
  edges.grid = *grid;
  // The sea at (1, 0) lies south of the land, so it is the sea's north side that opens below.
  edges.worldTiles = std::vector<Ref<HexTile>>{Ref<HexTile>(), land};  // a none entry is skipped
  frames(1);
  EXPECT_TRUE(edges.tiles.empty());
  // No materials were given, so there is nothing to copy; the edges have to open all the same.
  edges.showWaterEdges();
  EXPECT_TRUE(piece(seaEdges.foamParent, Direction::north).activeSelf());
  EXPECT_EQ(piece(seaEdges.foamParent, Direction::north).getComponent<MeshRenderer>()->sharedMaterial(), nullptr)
      << "no authored foam: the copy is none too";
}
