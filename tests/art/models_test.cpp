// The procedural models: shape, winding, material slots and fit on the hex grid.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "art/airplane_models.h"
#include "art/airport_model.h"
#include "art/effect_models.h"
#include "art/piece_models.h"
#include "art/tile_models.h"

namespace {

// Builds the procedural meshes on the CPU and measures their vertices, normals and index lists, so
// no renderer is needed. One pass runs over the list from allModels and checks what a mesh must
// satisfy whatever it shows; the other tests look at single kinds of model and their fit on the
// hex grid. Extents and hexDistance turn a mesh into numbers that are compared with the grid's
// constants. Models are built afresh in each test, and the only shared state is this constant
// palette.
const Palette meadow = paletteFor(RegionTheme::meadow);

// How far a point lies from a tile's centre in the hexagon's own measure: at most the apothem inside it.
float hexDistance(Vec3 p) {
  float d = 0;
  for (float degrees : {90.0f, 30.0f, 150.0f}) {  // the normals of the flats, from +Z towards +X
    float a = degrees * math::deg2rad;
    // Taking the absolute value lets three normals serve all six flats, and height is ignored. The
    // point (3, 0, 0) gives 3 on the X axis and 1.5 on the other two, so its distance is 3. A
    // corner on the Z axis gives z · 0.866, which is again the apothem.
    d = std::max(d, std::fabs(p.x * std::sin(a) + p.z * std::cos(a)));
  }
  return d;
}

struct Extent {
  // Starts inside out, so the first vertex replaces both ends. An extent that met no vertex keeps
  // min above max.
  Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};
// Measures through the index lists, so a vertex that no triangle uses does not count. The default
// of -1 takes in all submeshes.
Extent extentOf(const Mesh& m, int submesh = -1) {
  Extent e;
  for (size_t s = 0; s < m.submeshes.size(); ++s) {
    if (submesh >= 0 && static_cast<int>(s) != submesh) continue;
    for (uint32_t i : m.submeshes[s]) {
      e.min = glm::min(e.min, m.vertices[i]);
      e.max = glm::max(e.max, m.vertices[i]);
    }
  }
  return e;
}

// Keeps the builder instead of the mesh, so the mesh is made under the trace that names it.
struct NamedMesh {
  std::string name;
  std::function<Mesh()> make;
};

// Tiles, trees, mountains and rocks are listed once per theme, since the palette and, for trees,
// the theme go into their making. The other models are listed in a single palette or take none.
std::vector<NamedMesh> allModels() {
  std::vector<NamedMesh> all;
  for (RegionTheme theme : {RegionTheme::meadow, RegionTheme::desert, RegionTheme::winter, RegionTheme::volcanic,
                            RegionTheme::aqua}) {
    // The palette and the label live for one turn of the loop, so the lambdas below must capture
    // them by copy.
    Palette p = paletteFor(theme);
    std::string t = std::to_string(static_cast<int>(theme));
    for (TileKind kind : {TileKind::land, TileKind::sand, TileKind::snow, TileKind::water})
      all.push_back({"tile " + std::to_string(static_cast<int>(kind)) + " theme " + t, [=] { return makeHexTile(kind, p, 3); }});
    for (uint32_t v : {0u, 1u}) {
      all.push_back({"tree " + std::to_string(v) + " theme " + t, [=] { return makeTree(p, v, theme); }});
      all.push_back({"mountain " + std::to_string(v) + " theme " + t, [=] { return makeMountain(p, v); }});
    }
    all.push_back({"rocks theme " + t, [=] { return makeRocks(p, 5); }});
  }
  // Body and outline are separate meshes, so each gets an entry of its own.
  all.push_back({"airport", [] { return makeAirport(meadow).body; }});
  all.push_back({"airport outline", [] { return makeAirport(meadow).outline; }});
  for (const std::string& name : airplaneModelNames()) {
    all.push_back({name, [=] { return makeAirplaneModel(name, meadow)->body; }});
    all.push_back({name + " outline", [=] { return makeAirplaneModel(name, meadow)->outline; }});
    // A model without a propeller has an empty mesh here, which would fail the check that each
    // listed mesh has triangles.
    if (!makeAirplaneModel(name, meadow)->propeller.vertices.empty())
      all.push_back({name + " propeller", [=] { return makeAirplaneModel(name, meadow)->propeller; }});
  }
  all.push_back({"passenger cube", [] { return makePassengerCube(0.5f); }});
  all.push_back({"coin", [] { return makeCoin(meadow); }});
  all.push_back({"wreck", [] { return makeWreck(meadow, 1); }});
  all.push_back({"parachute passenger", [] { return makeParachutePassenger(meadow, 0.5f); }});
  all.push_back({"explosion puff", [] { return makeExplosionPuff(meadow, 1); }});
  all.push_back({"drop pad", [] { return makeDropPad(meadow); }});
  all.push_back({"trooper", [] { return makeTrooper(meadow); }});
  all.push_back({"trooper canopy", [] { return makeTrooperCanopy(meadow); }});
  all.push_back({"portal ring", [] { return makePortalRing(meadow); }});
  all.push_back({"portal swirl", [] { return makePortalSwirl(); }});
  all.push_back({"portal orb", [] { return makePortalOrb(); }});
  all.push_back({"balloon", [] { return makeBalloon(meadow, Color::hex(0xf2c230)); }});
  all.push_back({"sleigh", [] { return makeSleigh(meadow).body; }});
  all.push_back({"sleigh outline", [] { return makeSleigh(meadow).outline; }});
  all.push_back({"christmas mountain", [] { return makeChristmasMountain(paletteFor(RegionTheme::winter)); }});
  all.push_back({"blasted mountain", [] { return makeBlastedMountain(paletteFor(RegionTheme::winter)); }});
  return all;
}

// Checks that normals and colours match the vertices in number, that indices come in threes and in
// range, and that winding and normals agree.
TEST(ModelsTest, EveryModelIsWellFormedAndFacesTheWayItsNormalsSay) {
  for (const NamedMesh& model : allModels()) {
    SCOPED_TRACE(model.name);
    Mesh m = model.make();
    size_t n = m.vertices.size();
    // An ASSERT leaves the whole test, so after a failure here the later models are not looked at.
    ASSERT_GT(m.triangleCount(), 0u);
    EXPECT_EQ(m.normals.size(), n);
    EXPECT_EQ(m.colors.size(), n);
    int disagreeing = 0;
    for (const auto& list : m.submeshes) {
      ASSERT_EQ(list.size() % 3, 0u);
      for (size_t i = 0; i < list.size(); i += 3) {
        // Must come before the vertices are read, because indexing a vector past its end is
        // undefined.
        ASSERT_LT(std::max({list[i], list[i + 1], list[i + 2]}), n);
        // Front faces are clockwise seen from outside, where (b - a) × (c - a) points: the shading normal
        // must point the same way, or the face is culled from the side it is lit from.
        Vec3 a = m.vertices[list[i]], b = m.vertices[list[i + 1]], c = m.vertices[list[i + 2]];
        // Counts instead of expecting per triangle, so a bad model gives one failure with a
        // number. The comparison includes 0, so a triangle without area, whose cross product is
        // zero, counts too. Only the normal of the first corner is compared.
        disagreeing += glm::dot(glm::cross(b - a, c - a), m.normals[list[i]]) <= 0;
      }
    }
    EXPECT_EQ(disagreeing, 0);
  }
}

// Catches what the winding test cannot: a mesh whose triangles and normals are both turned inwards
// would pass there. It works for models with the origin inside, where a vertex's position itself
// points outwards. For a cube of edge 1 centred there, corner (0.5, 0.5, 0.5) with normal (1, 0,
// 0) gives 0.5.
TEST(ModelsTest, ClosedRoundModelsFaceOutwards) {
  for (const NamedMesh& model : {NamedMesh{"cube", [] { return makePassengerCube(1); }},
                                 NamedMesh{"coin", [] { return makeCoin(meadow); }},
                                 NamedMesh{"puff", [] { return makeExplosionPuff(meadow); }}}) {
    SCOPED_TRACE(model.name);
    Mesh m = model.make();
    for (size_t i = 0; i < m.vertices.size(); ++i) EXPECT_GT(glm::dot(m.normals[i], m.vertices[i]), 0);
  }
}

TEST(ModelsTest, TilesAreRegularHexagonsOnTheGrid) {
  // 11.652 / 2 = 5.826, the farthest hexDistance of a point inside the hexagon.
  const float apothem = hexFlatsAcross / 2;
  for (TileKind kind : {TileKind::land, TileKind::sand, TileKind::snow, TileKind::water}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Mesh tile = makeHexTile(kind, meadow);
    Extent e = extentOf(tile);
    // The bodies meet their neighbours: 11.652 across the flats (along X), a corner along ±Z; the bevels'
    // feet may tuck under a neighbour by a few hundredths.
    EXPECT_NEAR(e.max.x - e.min.x, hexFlatsAcross, 0.07f);
    EXPECT_NEAR(e.max.z, hexCornerRadius, 0.05f);
    EXPECT_NEAR(e.min.z, -hexCornerRadius, 0.05f);
    // The slack of 0.035 on each side adds up to the 0.07 allowed across the flats above. The
    // extents alone would miss a vertex poking out through a slanted flat.
    for (const Vec3& v : tile.vertices) EXPECT_LE(hexDistance(v), apothem + 0.035f);
    EXPECT_NEAR(e.max.y, tileTopHeight(kind), 1e-4f);
    // The underside is at the same depth for each kind; only the top varies.
    EXPECT_NEAR(e.min.y, -tileDepth, 1e-4f);
    // Water alone carries a second submesh.
    EXPECT_EQ(tile.submeshes.size(), kind == TileKind::water ? 2u : 1u);
  }
  // The tops must step down strictly from land to sand to water; snow is not part of this
  // ordering.
  EXPECT_GT(tileTopHeight(TileKind::land), tileTopHeight(TileKind::sand));
  EXPECT_GT(tileTopHeight(TileKind::sand), tileTopHeight(TileKind::water));
}

TEST(ModelsTest, WallsGoOnlyWhereTheBoardEnds) {
  // A tile alone shows all six walls; in the middle of a board, none.
  auto everywhere = [](int, int) { return true; };
  auto nowhere = [](int, int) { return false; };
  // The callback says whether the board has a tile at a grid position, and a side is exposed where
  // it answers false.
  EXPECT_EQ(exposedSides(0, 0, nowhere), TileSides::all);
  EXPECT_EQ(exposedSides(5, -3, everywhere), 0);
  // The grid's north is world −X; on an odd row the neighbours above and below shift half a tile towards +X.
  EXPECT_EQ(exposedSides(2, 0, [](int x, int y) { return !(x == 1 && y == 0); }), TileSides::north);
  // From odd row 1 the south-east neighbour of x = 2 is at x = 3; from even row 0, in the next
  // check, it stays at x = 2.
  EXPECT_EQ(exposedSides(2, 1, [](int x, int y) { return !(x == 3 && y == 2); }), TileSides::southEast);
  EXPECT_EQ(exposedSides(2, 0, [](int x, int y) { return !(x == 2 && y == 1); }), TileSides::southEast);
  // Row -1 must count as odd although -1 % 2 is -1 in C++. Taken for an even row, the missing tile
  // at (2, -2) would be the south-west neighbour instead.
  EXPECT_EQ(exposedSides(2, -1, [](int x, int y) { return !(x == 2 && y == -2); }), TileSides::northWest);

  // Each wall faces the neighbour it names: its outward normal points at that neighbour's centre.
  const std::pair<uint8_t, Vec3> toward[] = {{TileSides::north, {-1, 0, 0}}, {TileSides::south, {1, 0, 0}},
                                             {TileSides::northEast, {-0.5f, 0, 0.866f}},
                                             {TileSides::southWest, {0.5f, 0, -0.866f}}};
  for (const auto& [side, direction] : toward) {
    Mesh tile = makeHexTile(TileKind::land, meadow, 0, side);
    // A mask of 0 gives the tile without walls, the base for counting what one wall adds.
    Mesh bare = makeHexTile(TileKind::land, meadow, 0, 0);
    ASSERT_EQ(tile.triangleCount(), bare.triangleCount() + 4) << int(side);  // a band and the body below it
    bool found = false;
    // Searches the bottom rim for the wall's normal. A dot product above 0.99 means within about
    // 8°, while the wall next to it, turned by 60°, would give only 0.5.
    for (size_t i = 0; i < tile.vertices.size(); ++i)
      found |= tile.vertices[i].y < -tileDepth + 0.01f && glm::dot(tile.normals[i], direction) > 0.99f;
    EXPECT_TRUE(found) << int(side);
  }
}

TEST(ModelsTest, SceneryStandsOnItsTileAndInsideIt) {
  // Tries more variants than the general list does, since shape and placement may change with the
  // variant number.
  for (uint32_t v = 0; v < 6; ++v) {
    SCOPED_TRACE(v);
    for (const Mesh& m : {makeMountain(meadow, v), makeRocks(meadow, v), makeTree(meadow, v),
                          makeTree(meadow, v, RegionTheme::desert), makeTree(meadow, v, RegionTheme::aqua)}) {
      Extent e = extentOf(m);
      EXPECT_LT(e.min.y, 0.0f);  // sunk a little into the top: no floating seam
      EXPECT_GT(e.min.y, -0.5f);
      // Strictly inside the apothem, so scenery does not reach into the neighbouring tile.
      for (const Vec3& p : m.vertices) EXPECT_LT(hexDistance(p), hexFlatsAcross / 2);
    }
  }
  EXPECT_GT(extentOf(makeMountain(meadow)).max.y, 5.0f);  // tall enough to read as an obstacle
}

TEST(ModelsTest, AirportFitsOneTileWithItsSlotsAndARunwayAlongX) {
  AirportModel a = makeAirport(meadow);
  // Asserted because the loop below indexes the submeshes by slot.
  ASSERT_EQ(a.body.submeshes.size(), 3u);
  for (int slot : {AirportModel::colorMaterialIndex, AirportModel::landingStripMaterialIndex,
                   AirportModel::structureMaterialIndex})
    EXPECT_FALSE(a.body.submeshes[slot].empty()) << slot;
  for (const Vec3& p : a.body.vertices) EXPECT_LT(hexDistance(p), hexFlatsAcross / 2);

  // The strip's v runs along +X from the landing end, u across it, covering the whole picture.
  Extent strip = extentOf(a.body, AirportModel::landingStripMaterialIndex);
  EXPECT_NEAR(strip.max.x - strip.min.x, a.runwayLength, 1e-4f);
  for (uint32_t i : a.body.submeshes[AirportModel::landingStripMaterialIndex]) {
    // Rescales x to 0 at the landing end and 1 at the far end, so a vertex halfway along must have
    // v = 0.5.
    float v = (a.body.vertices[i].x - strip.min.x) / (strip.max.x - strip.min.x);
    EXPECT_NEAR(a.body.uv[i].y, v, 1e-4f);
  }
  EXPECT_EQ(a.passengerSlots.size(), 15u);
  for (const Vec3& slot : a.passengerSlots) {
    // A slot is the cube's centre, so half its size is taken off to get the bottom face, and in
    // the next check the face nearest the runway.
    EXPECT_GT(slot.y - passengerCubeSize / 2, 0.0f);
    EXPECT_GT(std::fabs(slot.z) - passengerCubeSize / 2, strip.max.z);  // off the runway
  }
  // The outline's arrow marks the landing side, −X.
  Extent outline = extentOf(a.outline);
  // The outline must reach at least 0.5 farther towards −X: with max.x at 6, min.x has to be below
  // −6.5.
  EXPECT_LT(outline.min.x, -outline.max.x - 0.5f);
}

TEST(ModelsTest, RunwayMarkingsReadDifferentlyWhenMirroredAlongV) {
  auto t = makeRunwayTexture(meadow);
  // Four values per pixel. The cast comes first so that the whole product is computed in size_t.
  ASSERT_EQ(t->pixels.size(), static_cast<size_t>(t->width) * t->height * 4);
  int differing = 0;
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x) differing += !(t->pixel(x, y) == t->pixel(x, t->height - 1 - y));
  // More than 2% of the pixels must change. Each unequal pair of rows is visited from both ends,
  // so its pixels count twice.
  EXPECT_GT(differing, t->width * t->height / 50);
  // Threshold bars lie near the landing end (v = 0), not at the far end.
  auto markedIn = [&](int y) {
    int marked = 0;
    for (int x = 0; x < t->width; ++x) marked += t->pixel(x, y).r > 0.8f;
    return marked;
  };
  // Rows at equal distances from the two ends: for a height of 256, 0.05 · 256 = 12.8 is cut to
  // 12, and the far row is 255 − 12 = 243.
  int nearRow = static_cast<int>(0.05f * t->height), farRow = t->height - 1 - nearRow;
  EXPECT_GT(markedIn(nearRow), t->width / 3);
  EXPECT_LT(markedIn(farRow), t->width / 5);
}

TEST(ModelsTest, AirplanesStandOnTheGroundNoseForwardWithSeatsOnTop) {
  for (const std::string& name : airplaneModelNames()) {
    SCOPED_TRACE(name);
    // The dereference relies on each listed name having a model; an unknown name yields an empty
    // optional, as checked at the end.
    AirplaneModel plane = *makeAirplaneModel(name, meadow);
    Extent body = extentOf(plane.body);
    // The lowest point lies at y = 0, so a plane placed at ground height touches the ground.
    EXPECT_NEAR(body.min.y, 0, 0.01f);
    EXPECT_NEAR(body.max.z - body.min.z, plane.length, 0.2f);
    EXPECT_NEAR(body.max.x - body.min.x, plane.wingspan, 0.05f);
    EXPECT_FALSE(plane.body.submeshes[AirplaneModel::colorMaterialIndex].empty());
    EXPECT_FALSE(plane.body.submeshes[AirplaneModel::bodyMaterialIndex].empty());
    EXPECT_GE(plane.seatPositions.size(), 4u);
    for (const Vec3& seat : plane.seatPositions) {
      // Each seat's cube rests on the fuselage: some body vertex lies right under its bottom.
      bool resting = false;
      // Compares height within 0.02 and z within 1 but leaves x out, so vertices along the edge of
      // a wide deck count as support.
      for (const Vec3& v : plane.body.vertices)
        resting |= std::fabs(v.y - (seat.y - plane.seatSize / 2)) < 0.02f && std::fabs(v.z - seat.z) < 1.0f;
      EXPECT_TRUE(resting);
    }
    Extent outline = extentOf(plane.outline);
    // Exact equality is meant: the outline's vertices share one height.
    EXPECT_EQ(outline.min.y, outline.max.y);  // flat
    EXPECT_GT(outline.max.x - outline.min.x, plane.wingspan);
    // Propellers turn in front of whatever carries them: the nose, or a nacelle's front.
    for (const Vec3& hub : plane.propellerHubs) {
      // Finds the foremost body vertex (+Z is forward) in a column 0.6 wide and high around the
      // hub. If there is none the value stays at -1e9 and the check fails.
      float ahead = -1e9f;
      for (const Vec3& v : plane.body.vertices)
        if (std::fabs(v.x - hub.x) < 0.3f && std::fabs(v.y - hub.y) < 0.3f) ahead = std::max(ahead, v.z);
      EXPECT_NEAR(hub.z, ahead, 0.05f);
    }
  }
  EXPECT_EQ(makeAirplaneModel("sparrow", meadow)->propellerHubs.size(), 1u);
  EXPECT_TRUE(makeAirplaneModel("pelican", meadow)->propeller.vertices.empty());
  EXPECT_FALSE(makeAirplaneModel("no such model", meadow));
}

TEST(ModelsTest, EveryAirplaneModelHasAShapeAndPaintOfItsOwn) {
  std::vector<AirplaneModel> models;
  for (const std::string& name : airplaneModelNames()) models.push_back(*makeAirplaneModel(name, meadow));
  int light = 0;
  for (size_t i = 0; i < models.size(); ++i) {
    light += !models[i].heavy;
    // Stopping at j < i visits each pair once and never compares a model with itself.
    for (size_t j = 0; j < i; ++j) {
      SCOPED_TRACE(models[i].body.name + " and " + models[j].body.name);
      const AirplaneModel &a = models[i], &b = models[j];
      // One difference is enough, even just the number of vertices; the accent colour must differ
      // in any case.
      bool shape = std::fabs(a.length - b.length) > 0.1f || std::fabs(a.wingspan - b.wingspan) > 0.1f ||
                   a.propellerHubs.size() != b.propellerHubs.size() || a.body.vertices.size() != b.body.vertices.size();
      EXPECT_TRUE(shape);
      EXPECT_FALSE(a.accent == b.accent);
    }
  }
  // With the next check, asks for at least four light and four heavy models.
  EXPECT_GE(light, 4);
  EXPECT_GE(static_cast<int>(models.size()) - light, 4);
}

TEST(ModelsTest, PiecesShowTheirColourInTheirOwnSlotAndStandWhereTheyAct) {
  Mesh pad = makeDropPad(meadow);
  ASSERT_EQ(pad.submeshes.size(), 2u);
  EXPECT_FALSE(pad.submeshes[DropPadSlots::colorMaterialIndex].empty()) << "the ring and flag";
  EXPECT_GT(extentOf(pad, DropPadSlots::colorMaterialIndex).max.y, 3.0f) << "a flag seen from afar";
  Mesh ring = makePortalRing(meadow);
  Extent band = extentOf(ring, PortalSlots::bandMaterialIndex);
  EXPECT_NEAR((band.min.y + band.max.y) / 2, PortalSlots::mouthHeight, 0.01f) << "airplanes fly through its middle";
  // The band has to be taller than the opening's diameter, since it surrounds it.
  EXPECT_GT(band.max.y - band.min.y, 2 * PortalSlots::mouthRadius);
  AirplaneModel sleigh = makeSleigh(meadow);
  EXPECT_EQ(sleigh.seatPositions.size(), 4u);
  EXPECT_FALSE(sleigh.body.submeshes[AirplaneModel::colorMaterialIndex].empty());
  Palette winter = paletteFor(RegionTheme::winter);
  // The blasted peak must be more than 3 units lower than the whole one.
  EXPECT_LT(extentOf(makeBlastedMountain(winter)).max.y, extentOf(makeChristmasMountain(winter)).max.y - 3)
      << "its top blown off";
}

TEST(ModelsTest, ParachutePassengerKeepsTheCubeInItsOwnSlot) {
  Mesh m = makeParachutePassenger(meadow, 0.5f);
  ASSERT_EQ(m.submeshes.size(), 2u);
  Extent cube = extentOf(m, ParachuteSlots::cubeMaterialIndex);
  // The size passed in comes out as the cube's edge. Measuring this slot alone keeps the wider
  // canopy out of the figure.
  EXPECT_NEAR(cube.max.x - cube.min.x, 0.5f, 1e-4f);
  EXPECT_GT(extentOf(m, ParachuteSlots::canopyMaterialIndex).max.y, 2.0f);
}

}  // namespace
