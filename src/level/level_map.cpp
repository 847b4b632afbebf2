/*
 * Turns the description's tiles into objects under one map object and registers each with the
 * grid. For every tile, buildLevelMap takes a variant from the grid point, finds the sides that
 * stand free, fetches or makes the matching mesh, and then adds wind and scenery as children.
 * Variants and placements are derived from a hash of the grid point, so a tile looks the same each
 * time the level is built.
 */
#include "level/level_map.h"

#include <map>
#include <tuple>

#include "anim/position_animation.h"
#include "art/hazard_models.h"
#include "art/mesh_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batch.h"
#include "engine/scene.h"
#include "level/templates/level_art.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"

// The renderer shares ownership of the mesh and materials, so one mesh can serve many objects.
SceneObject& meshObject(Scene& scene, const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                        std::vector<std::shared_ptr<Material>> materials) {
  SceneObject& o = scene.createObject(name, parent);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.sharedMaterials = std::move(materials);
  return o;
}

namespace {
uint32_t seedOf(GridPoint p) { return static_cast<uint32_t>(p.hashCode()); }
// The hash is made unsigned first: a negative one would leave a negative remainder (−7 % 4 is −3),
// which is no valid variant.
uint32_t variantOf(GridPoint p) { return seedOf(p) % LevelArt::tileVariants; }
}  // namespace

// Offsets are relative to the tile, with y raised to its top at the end. Each draw uses its own
// salt, so that a tree's direction and its yaw do not go together.
std::vector<SceneryPlacement> sceneryPlacements(const LevelScene::Tile& tile) {
  using Scenery = LevelScene::Tile::Scenery;
  uint32_t seed = seedOf(tile.point);
  auto spin = [&](uint32_t salt) { return 360.0f * variation(seed, salt); };
  std::vector<SceneryPlacement> placed;
  switch (tile.scenery) {
    case Scenery::none: break;
    case Scenery::tree: {
      float a = spin(1) * math::deg2rad;
      placed.push_back({Vec3{std::sin(a), 0, std::cos(a)} * 1.8f, spin(2), seed});
      break;
    }
    case Scenery::grove: {
      // Three trees round the middle, far enough apart that their crowns do not meet, none over the tile's edge.
      float turn = spin(3);
      for (uint32_t k = 0; k < 3; ++k) {
        // The trees stand 120° apart, and with variation within 0 … 1 each strays by at most
        // 12.5°, so neighbours keep at least 95° between them. At the smallest distance, 2.6, that
        // still leaves about 3.8 between two trunks.
        float a = (turn + 120.0f * static_cast<float>(k) + 25.0f * (variation(seed, 10 + k) - 0.5f)) * math::deg2rad;
        float d = 2.6f + 0.7f * variation(seed, 20 + k);
        placed.push_back({Vec3{std::sin(a), 0, std::cos(a)} * d, spin(30 + k), seed + k});
      }
      break;
    }
    case Scenery::rocks: placed.push_back({{0, 0, 0}, spin(4), seed}); break;
  }
  for (SceneryPlacement& p : placed) p.offset.y = tileTopHeight(tile.kind);
  return placed;
}

// A side counts as covered when the neighbour's top is at least as high. The higher of two tiles
// therefore gets the wall between them, the lower one does not, and tiles at the map's edge are
// open on the outside.
uint8_t exposedTileSides(const LevelScene& description, const LevelScene::Tile& tile) {
  float top = tileTopHeight(tile.kind);
  return exposedSides(tile.point.x, tile.point.y, [&](int x, int y) {
    const LevelScene::Tile* other = description.tileAt(GridPoint(x, y));
    return other && tileTopHeight(other->kind) >= top;
  });
}

void addWindObject(HexTile& tile) {
  // A tile has at most one wind object; a second call changes nothing.
  if (tile.windParent) return;
  Scene& scene = tile.scene();
  SceneObject& windObject = scene.createObject("Wind", &tile.transform());
  windObject.setActive(false);
  tile.windParent = Ref<SceneObject>(windObject);
  tile.windParticleTemplates = {HexTile::windStreaks()};
  // Chevrons on the tile that drift the way the wind blows (the wind object's −X), a step a cycle, so the
  // pattern seems to stream on: a windy tile reads as one from afar.
  SceneObject& arrows = scene.createObject("Wind arrows", &windObject.transform());
  auto& renderer = arrows.addComponent<MeshRenderer>();
  renderer.mesh = std::make_shared<Mesh>(makeWindArrows());
  renderer.sharedMaterials = {Material::create(shaders::transparent, Color(1, 1, 1, 0.7f), "wind arrows")};
  renderer.castShadows = false;
  float top = tile.isWater ? -0.4f : 0.0f;
  auto& drift = arrows.addComponent<PositionAnimation>();
  drift.space = PositionAnimation::Space::local;
  // Start and end lie one whole step apart, so the jump back at each loop lands on the same
  // pattern. The linear curve keeps the speed even; easing would make the stream pulse.
  drift.fromPosition = {windArrowStep / 2, top, 0};
  drift.toPosition = {-windArrowStep / 2, top, 0};
  drift.curve = AnimationCurve::linear();
  drift.duration = 0.9f;
  drift.onCompletion = AnimationBehaviour::CompletionAction::loop;
  drift.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
}

SceneObject& buildLevelMap(Scene& scene, const LevelScene& description, const LevelArt& art, HexGrid& grid) {
  SceneObject& map = scene.createObject("Map");
  // One mesh for each kind, variant and set of walls: tiles alike share it.
  std::map<std::tuple<TileKind, uint32_t, uint8_t>, std::shared_ptr<Mesh>> tileMeshes;
  for (const LevelScene::Tile& t : description.tiles) {
    uint32_t variant = variantOf(t.point);
    uint8_t walls = exposedTileSides(description, t);
    // A new key yields an empty pointer, filled through the reference on the next line; later
    // tiles with the same key find the mesh there.
    std::shared_ptr<Mesh>& mesh = tileMeshes[{t.kind, variant, walls}];
    if (!mesh) mesh = std::make_shared<Mesh>(makeHexTile(t.kind, art.palette, variant, walls));
    SceneObject& o = meshObject(scene, "Tile " + t.point.toString(), &map.transform(), mesh,
                                t.kind == TileKind::water
                                    ? std::vector<std::shared_ptr<Material>>{art.materials.scenery, art.materials.water}
                                    : std::vector<std::shared_ptr<Material>>{art.materials.scenery});
    o.transform().setPosition(t.point.worldPoint());
    auto& tile = o.addComponent<HexTile>();  // takes its grid point from the position
    // Set before addWindObject, which reads it to lower the chevrons to −0.4 on water.
    tile.isWater = t.kind == TileKind::water;
    if (t.wind) {
      addWindObject(tile);
      tile.changeWind(true, *t.wind);
    }
    bool rocks = t.scenery == LevelScene::Tile::Scenery::rocks;
    for (const SceneryPlacement& p : sceneryPlacements(t)) {
      // The variant wraps round the number of models, so the list in use must hold at least one.
      auto model = rocks ? art.rocks[p.variant % art.rocks.size()] : art.trees[p.variant % art.trees.size()];
      SceneObject& piece = meshObject(scene, rocks ? "Rocks" : "Tree", &o.transform(), model, {art.materials.scenery});
      piece.transform().setLocalPositionAndRotation(p.offset, math::euler(0, p.yaw, 0));
    }
    // Both lists grow together, so the same index means the same tile for the entries added here.
    grid.tiles.emplace_back(&tile);
    grid.validGridPoints.push_back(t.point);
  }
  map.addComponent<StaticBatch>();
  return map;
}
