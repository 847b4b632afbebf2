/*
 * Builds the water over and around a sunken region and wires it to the animation that raises it.
 * The region's tiles get a see-through surface and a stencil mask; the free points next to them
 * become new sea tiles with foam, sides and shallows; one open sea mesh spans both groups. Meshes
 * and materials are shared, so the animations can change many pieces through one material. The
 * region's tiles must exist beforehand, and the scenery is gathered and hidden last, once the
 * airport sits on its tile.
 */
#include "worldmap/aqua_world_builder.h"

#include <cmath>
#include <memory>
#include <set>

#include "art/mesh_builder.h"
#include "art/sea_models.h"
#include "art/tile_models.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "level/level_map.h"
#include "routes/change_water_tile_edges.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"
#include "routes/water_tile.h"
#include "progress/world_info.h"
#include "worldmap/aqua_world_bottom_stencil_animation.h"
#include "worldmap/aqua_world_unlock_animation.h"
#include "worldmap/world_map_description.h"
#include "worldmap/world_region.h"

namespace {
// Just under the surface of the map's own water tiles, so the two never fight where they meet.
constexpr float seaLevel = -0.5f;
constexpr Direction sides[6] = {Direction::north, Direction::northEast, Direction::southEast,
                                Direction::south, Direction::southWest, Direction::northWest};
// The two work as a pair: a mask writes 1 where it is drawn, and the open sea leaves out the
// pixels that hold 1.
const Stencil marksWindow{1, StencilCompare::always, StencilOp::replace};
const Stencil outsideWindow{1, StencilCompare::notEqual, StencilOp::keep};

using Points = std::set<std::pair<int, int>>;

// Points covered by a region's tile or an islet. New sea tiles must keep off them.
Points takenPoints(const WorldMapDescription& description) {
  Points taken;
  for (const auto& r : description.regions)
    for (const auto& t : r.tiles) taken.insert({t.point.x, t.point.y});
  for (const auto& t : description.islets) taken.insert({t.point.x, t.point.y});
  return taken;
}

// Degrees from +Z towards +X of the side of `point` that faces its neighbour in `direction`.
float sideYaw(GridPoint point, Direction direction) {
  Vec3 towards = point.pointInDirection(direction).worldPoint() - point.worldPoint();
  // The arguments are x before z, so that zero lies along +Z: a neighbour straight towards +X
  // gives 90 degrees.
  return std::atan2(towards.x, towards.z) * math::rad2deg;
}

// The offset fixes the order among see-through pieces lying almost in one plane: open sea 0, the
// water over the region 1, shallows 2, foam 3.
std::shared_ptr<Material> blended(Color color, const std::string& name, int queueOffset = 0) {
  auto m = Material::create(shaders::transparent, color, name);
  m->renderQueue = static_cast<int>(RenderQueue::transparent) + queueOffset;
  return m;
}

SceneObject& flatPiece(Scene& scene, const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material) {
  SceneObject& o = meshObject(scene, name, &parent, std::move(mesh), {std::move(material)});
  MeshRenderer* r = o.getComponent<MeshRenderer>();
  r->castShadows = false;
  r->receiveShadows = false;
  return o;
}

// Built once per sea and shared by its tiles. The hex and foam meshes are ready at once; the side
// mesh and the materials depend on the description and the clip height and are filled in by
// buildUnderwaterSea.
struct SeaPieces {
  std::shared_ptr<Mesh> hex = std::make_shared<Mesh>(makeHexPatch({Vec3{0, 0, 0}}));
  std::shared_ptr<Mesh> foam = std::make_shared<Mesh>(makeEdgeFoam(1.6f));
  std::shared_ptr<Mesh> side;
  std::shared_ptr<Material> window, mask, foamMaterial, foamInverse, waterSide, shallows;
};

// Six pieces round a tile, one a side in the tile's side order (north first, clockwise), hidden until opened.
SceneObject& sidePieces(Scene& scene, const std::string& name, Transform& parent, GridPoint point,
                        const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, float lift) {
  SceneObject& group = scene.createObject(name, &parent);
  for (Direction d : sides) {
    // Without a mesh the piece is an empty object, so the group still has six children and a
    // side's index means the same for both kinds of tile.
    SceneObject* piece = mesh ? &flatPiece(scene, "Side", group.transform(), mesh, material)
                              : &scene.createObject("Side", &group.transform());
    piece->transform().setLocalPositionAndRotation({0, lift, 0}, math::euler(0, sideYaw(point, d), 0));
    piece->setActive(false);
  }
  return group;
}
}  // namespace

void buildUnderwaterSea(Scene& scene, const WorldMapDescription& description, WorldRegion& region,
                        AquaWorldUnlockAnimation& aqua) {
  SeaPieces pieces;
  // The sides reach from sea level down past the lowered tiles: seaLevel is negative, so
  // subtracting it adds 0.5, and a negative clip start adds its own depth as well.
  pieces.side = std::make_shared<Mesh>(makeWaterSide(tileDepth - seaLevel - aqua.clipHeightStart));
  Color sea = description.sea;
  // Seven tenths of the sea's colour and three tenths white: a channel of 0.5 becomes 0.65. Alpha
  // 0.4 leaves the ground below visible.
  Color shallow{sea.r * 0.7f + 0.3f, sea.g * 0.7f + 0.3f, sea.b * 0.7f + 0.3f, 0.4f};
  pieces.window = blended(shallow, "sea over the sunken region", 1);
  pieces.mask = Material::create(shaders::stencilMask, Color::white(), "water stencil");
  pieces.mask->setStencil(marksWindow);
  // Both foams start fully transparent; the unlock animation raises their alpha through
  // ChangeWaterTileEdges.
  pieces.foamMaterial = blended(Color{1, 1, 1, 0}, "coast foam", 3);
  pieces.foamInverse = blended(Color{1, 1, 1, 0}, "coast foam inside", 3);
  pieces.waterSide = Material::create(shaders::unlit, shade(sea, -0.25f), "water side");
  pieces.waterSide->setFloat(MaterialProperty::clipHeight, aqua.clipHeightStart);
  pieces.shallows = blended(Color{0.62f, 0.9f, 0.93f, 0.28f}, "shallows", 2);
  // The light water over the rising ground stays while the ground is under it: cut below the clip height,
  // which rises with the tiles, it goes as they reach the surface.
  aqua.clippedWater = blended(shallow, "clipped water", 1);
  aqua.clippedWater->setFloat(MaterialProperty::clipHeight, aqua.clipHeightStart);
  aqua.clippedWater->enableKeyword("_CLIP_BELOW");
  // Listing the pair here lets setClipOffset move this material's clip height together with that
  // of the scenery's copies.
  aqua.materialReplacements.push_back({pieces.window, aqua.clippedWater});

  SceneObject& root = scene.createObject("Sea round region " + region.world->regionId);
  auto& grid = root.addComponent<HexGrid>();
  std::vector<Vec3> seaHexes;

  // The region's own water: a window on the ground below while it lies sunken, plain sea once it rises.
  for (const Ref<HexTile>& ref : region.tiles) {
    HexTile* tile = ref.get();
    if (!tile) continue;
    GridPoint p = tile->gridPoint;
    // The region's own hexes belong to the open sea mesh too. The masks keep it from being drawn
    // there, and once they are switched off it fills the place without a new mesh.
    seaHexes.push_back(p.worldPoint() + Vec3{0, seaLevel, 0});
    grid.tiles.push_back(ref);
    // The surface hangs under the region and not under its tile, so it stays at sea level while
    // the tile rises, and it isn't collected with the scenery below.
    SceneObject& surface = flatPiece(scene, "Water " + p.toString(), region.transform(), pieces.hex, pieces.window);
    surface.transform().setPosition(p.worldPoint() + Vec3{0, seaLevel + 0.02f, 0});
    auto& water = tile->object().addComponent<WaterTile>();
    water.surface = Ref<MeshRenderer>(*surface.getComponent<MeshRenderer>());
    water.stencil = Ref<SceneObject>(flatPiece(scene, "Water stencil", surface.transform(), pieces.hex, pieces.mask));
    // This lift of 0.04 on top of the surface's 0.02 adds up to the 0.06 used for the foam of the
    // outer tiles.
    water.foamParent = Ref<SceneObject>(
        sidePieces(scene, "Foam", surface.transform(), p, pieces.foam, pieces.foamInverse, 0.04f));
    // No mesh here: a tile of the region gets six empty side pieces, and the visible sides belong
    // to the sea tiles round it.
    water.sideParent = Ref<SceneObject>(sidePieces(scene, "Sides", surface.transform(), p, nullptr, nullptr, 0));
  }

  // The open sea round it: tiles whose edges open towards the rising coast, with shallows that spread after.
  Points taken = takenPoints(description);
  // A set, because a sea point often touches two or three tiles of the region and must still get
  // one tile. Its sorted order also makes the tiles come out in the same order for the same map.
  Points ring;
  for (const Ref<HexTile>& ref : region.tiles)
    if (HexTile* tile = ref.get())
      for (Direction d : sides) {
        GridPoint q = tile->gridPoint.pointInDirection(d);
        if (!taken.count({q.x, q.y})) ring.insert({q.x, q.y});
      }
  // Created before the loop, since its starting scale and its list of children are used for each
  // sea tile.
  auto& bottom = root.addComponent<AquaWorldBottomStencilAnimation>();
  bottom.duration = 1.6f;
  for (auto [x, y] : ring) {
    GridPoint q(x, y);
    seaHexes.push_back(q.worldPoint() + Vec3{0, seaLevel, 0});
    SceneObject& o = scene.createObject("Sea tile " + q.toString(), &root.transform());
    o.transform().setPosition(q.worldPoint() + Vec3{0, seaLevel, 0});
    auto& hex = o.addComponent<HexTile>();
    hex.isWater = true;
    // The tile is made at run time, so its grid point has to be set by hand for it to have its
    // place in the grid.
    hex.gridPoint = q;
    auto& water = o.addComponent<WaterTile>();
    water.dynamicTile = true;
    water.foamParent = Ref<SceneObject>(sidePieces(scene, "Foam", o.transform(), q, pieces.foam, pieces.foamMaterial, 0.06f));
    water.sideParent = Ref<SceneObject>(sidePieces(scene, "Sides", o.transform(), q, pieces.side, pieces.waterSide, 0));
    SceneObject& shallows = flatPiece(scene, "Shallows", o.transform(), pieces.hex, pieces.shallows);
    shallows.transform().setLocalPosition({0, 0.03f, 0});
    // Starting at the animation's first size keeps the shallows from showing at full size before
    // it runs. With the default scaleFrom of 0 they cover nothing.
    shallows.transform().setLocalScale({bottom.scaleFrom, 1, bottom.scaleFrom});
    bottom.children.emplace_back(shallows);
    grid.tiles.emplace_back(hex);
    aqua.bottomTiles.emplace_back(hex);
  }
  // See-through, so what lies under it shows dimly: over the empty sea it is the sea's own colour.
  auto openSea = blended(Color{sea.r, sea.g, sea.b, 0.7f}, "open sea");
  // Without this test the open sea would also be drawn over the window and tint the sunken ground
  // twice.
  openSea->setStencil(outsideWindow);
  flatPiece(scene, "Open sea", root.transform(), std::make_shared<Mesh>(makeHexPatch(seaHexes)), openSea);

  auto& edges = root.addComponent<ChangeWaterTileEdges>();
  // The edges get the region's tiles by themselves and, through the grid, those tiles together
  // with the sea tiles round them.
  edges.worldTiles = region.tiles;
  edges.grid = Ref<HexGrid>(grid);
  edges.foam = pieces.foamMaterial;
  edges.foamInverse = pieces.foamInverse;
  edges.waterSideClipped = pieces.waterSide;
  aqua.changeWaterTileEdges = Ref<ChangeWaterTileEdges>(edges);
  aqua.bottomStencilAnimation = Ref<AquaWorldBottomStencilAnimation>(bottom);
  aqua.tilesParent = Ref<SceneObject>(region.object());
  aqua.dressingParent = Ref<SceneObject>(region.object());

  // The scenery rides on its tiles (the level's airport moved onto its own): hidden until the reveal.
  std::vector<Transform*> children = region.transform().children();  // a copy: moving changes the list
  // Airports are known by the start of their name and matched to a tile by grid point. Under the
  // tile they follow its height, and the search below finds their renderers there; one that
  // matches no tile stays under the region.
  for (Transform* child : children)
    if (child->object().name().rfind("Airport ", 0) == 0) {
      GridPoint at(child->position());
      for (const Ref<HexTile>& ref : region.tiles)
        if (HexTile* tile = ref.get(); tile && tile->gridPoint == at) {
          child->setParent(&tile->transform(), true);
          break;
        }
    }
  // This has to run after the airports have moved, or their renderers would be missed. A renderer
  // on the tile's own object is left out, because hiding works by switching off the whole object
  // and would take the tile with it.
  for (const Ref<HexTile>& ref : region.tiles)
    if (HexTile* tile = ref.get())
      for (MeshRenderer* r : tile->object().getComponentsInChildren<MeshRenderer>(true))
        if (&r->object() != &tile->object()) aqua.childRenderers.emplace_back(r);
  aqua.setRenderersEnabled(false);
}
