/*
 * Turns a world map description into scene objects and returns references to its regions, level
 * cubes and clouds. Tiles and label positions of the whole map are gathered first, because walls
 * and flight paths look across regions. Each region then gets its tiles, airports, label and level
 * cubes with their path points; after that it is batched, given its grey look, and finally its
 * outline and unlock parts. That order matters, as batching and the grey look work on what the
 * region's root holds at that moment. Islets and clouds come last and belong to no region.
 */
#include "worldmap/world_map_builder.h"

#include <map>
#include <memory>

#include "anim/audio_effect.h"
#include "anim/greyscale_animation.h"
#include "anim/material_animation.h"
#include "art/game_shading.h"
#include "art/map_models.h"
#include "art/model_materials.h"
#include "art/tile_models.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batch.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "interface/widgets.h"
#include "level/level_map.h"
#include "level/templates/level_art.h"
#include "progress/level_info.h"
#include "progress/world_info.h"
#include "routes/flight_path_animation.h"
#include "routes/hex_tile.h"
#include "worldmap/level_cube.h"
#include "worldmap/level_select_clouds.h"
#include "worldmap/world_map_description.h"
#include "worldmap/world_region.h"
#include "worldmap/world_region_unlock_animation.h"

namespace {
using Description = WorldMapDescription;

constexpr float cubeHeight = 1.0f;        // a level's cube over its tile
constexpr float flightPathHeight = 1.5f;  // the flight path's ends over the labels
constexpr float flightPathArc = 9;        // and how high it rises between them

// Every tile of the map by grid point, for walls that only face lower ground or the sea.
using TileIndex = std::map<std::pair<int, int>, const Description::Tile*>;

// Unsigned, so the remainders taken from it can't be negative whatever the sign of the hash.
uint32_t seedOf(GridPoint p) { return static_cast<uint32_t>(p.hashCode()); }

// Converts a map tile to a level tile so that sceneryPlacements can serve both. Scenery without a
// case here, mountains included, leaves the level tile's default; buildTiles deals with mountains
// before it gets this far.
LevelScene::Tile asLevelTile(const Description::Tile& tile) {
  LevelScene::Tile t;
  t.point = tile.point;
  t.kind = tile.kind;
  switch (tile.scenery) {
    case Description::Scenery::tree: t.scenery = LevelScene::Tile::Scenery::tree; break;
    case Description::Scenery::grove: t.scenery = LevelScene::Tile::Scenery::grove; break;
    case Description::Scenery::rocks: t.scenery = LevelScene::Tile::Scenery::rocks; break;
    default: break;
  }
  return t;
}

// The art of each theme, made once for the whole map.
class ArtCache {
 public:
  // Makes a theme's art at the first request. The reference stays good while the cache lives,
  // since entries are neither replaced nor removed.
  const LevelArt& of(RegionTheme theme) {
    auto& art = arts_[theme];
    if (!art) art = LevelArt::make(theme);
    return *art;
  }
  std::shared_ptr<Mesh> tile(const LevelArt& art, TileKind kind, uint32_t variant, uint8_t walls) {
    // Tiles alike in theme, kind, variant and walls share one mesh. The palette needs no place in
    // the key because it comes with the theme's art.
    auto& mesh = tiles_[{art.theme, kind, variant, walls}];
    if (!mesh) mesh = std::make_shared<Mesh>(makeHexTile(kind, art.palette, variant, walls));
    return mesh;
  }

 private:
  std::map<RegionTheme, std::shared_ptr<const LevelArt>> arts_;
  std::map<std::tuple<RegionTheme, TileKind, uint32_t, uint8_t>, std::shared_ptr<Mesh>> tiles_;
};

struct MapBuild {
  Scene& scene;
  ArtCache art;
  // Points into the description's own tiles, so the description has to stay unchanged while this
  // is in use.
  TileIndex index;
  std::shared_ptr<Material> airportColor = makeColorMaterial(Color::hex(0xf4f4f0), "map airport");
};

uint8_t wallsOf(const MapBuild& build, const Description::Tile& tile) {
  float top = tileTopHeight(tile.kind);
  return exposedSides(tile.point.x, tile.point.y, [&](int x, int y) {
    auto it = build.index.find({x, y});
    // A neighbour at least as high covers the side between them; a lower or absent one leaves it
    // exposed. Neighbours from other regions and islets count too, so no wall is made where two
    // regions meet at equal height.
    return it != build.index.end() && tileTopHeight(it->second->kind) >= top;
  });
}

// The tiles and what stands on them, under `root`; the tiles' HexTiles in order.
std::vector<Ref<HexTile>> buildTiles(MapBuild& build, SceneObject& root, const std::vector<Description::Tile>& tiles,
                                     const LevelArt& art) {
  std::vector<Ref<HexTile>> made;
  for (const Description::Tile& t : tiles) {
    // Taken from the grid point alone, so a tile's look doesn't depend on its place in the list.
    uint32_t variant = seedOf(t.point) % LevelArt::tileVariants;
    std::vector<std::shared_ptr<Material>> materials{art.materials.scenery};
    // Water tiles have a second material, which must come after the scenery one to match the
    // mesh's parts.
    if (t.kind == TileKind::water) materials.push_back(art.materials.water);
    SceneObject& o = meshObject(build.scene, "Tile " + t.point.toString(), &root.transform(),
                                build.art.tile(art, t.kind, variant, wallsOf(build, t)), materials);
    o.transform().setPosition(t.point.worldPoint());
    auto& hex = o.addComponent<HexTile>();
    hex.gridPoint = t.point;
    hex.isWater = t.kind == TileKind::water;
    made.emplace_back(hex);
    if (t.scenery == Description::Scenery::mountain) {
      meshObject(build.scene, "Mountain", &o.transform(), art.mountain, {art.materials.scenery});
      // A mountain takes the whole tile: no placed scenery is added to it.
      continue;
    }
    bool rocks = t.scenery == Description::Scenery::rocks;
    for (const SceneryPlacement& p : sceneryPlacements(asLevelTile(t))) {
      // The remainder wraps the placement's variant onto however many models the theme has.
      auto model = rocks ? art.rocks[p.variant % art.rocks.size()] : art.trees[p.variant % art.trees.size()];
      SceneObject& piece =
          meshObject(build.scene, rocks ? "Rocks" : "Tree", &o.transform(), model, {art.materials.scenery});
      piece.transform().setLocalPositionAndRotation(p.offset, math::euler(0, p.yaw, 0));
    }
  }
  return made;
}

// A little airport on a level's tile: the level is played there.
void buildLevelSite(MapBuild& build, SceneObject& root, const Description::LevelPlace& place, const LevelArt& art) {
  std::vector<std::shared_ptr<Material>> materials(3);
  // The slots are filled by the model's own indices, so the order of its mesh parts can change
  // without changes here.
  materials[AirportModel::colorMaterialIndex] = build.airportColor;
  materials[AirportModel::landingStripMaterialIndex] = art.materials.runway;
  materials[AirportModel::structureMaterialIndex] = art.materials.scenery;
  SceneObject& site = meshObject(build.scene, "Airport " + place.level->levelId, &root.transform(), art.airportBody,
                                 materials);
  // One of three headings, -30, 30 or 90 degrees, fixed by the tile: a seed of 7 leaves 1 and
  // gives 30.
  float yaw = 60.0f * static_cast<float>(seedOf(place.tile) % 3) - 30;
  site.transform().setPositionAndRotation(place.tile.worldPoint(), math::euler(0, yaw, 0));
  site.transform().setLocalScale({0.8f, 0.8f, 0.8f});
}

// The grey look: the region's merged draws get grey copies of their materials, reaching out from the label.
GreyscaleAnimation& addGreyLook(SceneObject& root, SceneObject& origin, float reach) {
  auto& grey = root.addComponent<GreyscaleAnimation>();
  grey.greyOrigin = Ref<SceneObject>(origin);
  grey.colourReach = reach;
  grey.duration = grey.durationBack = 1.4f;
  grey.curve = grey.backCurve = AnimationCurve::linear();
  std::map<const Material*, bool> seen;
  for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
    // Renderers switched off or being destroyed are passed over, so the grey look covers those
    // that still draw.
    if (!r->enabled() || r->object().isDestroying()) continue;
    grey.renderers.emplace_back(r);
    for (const auto& m : r->sharedMaterials)
      if (m && !seen[m.get()]) {
        // Each material is cloned once however many renderers share it, so they share the grey
        // copy as well.
        seen[m.get()] = true;
        grey.materialReplacements.push_back({m, m->clone(), nullptr});
      }
  }
  return grey;
}

void buildOutline(WorldRegion& region) {
  auto material = Material::create(shaders::transparent, Color{1, 1, 1, 0.9f}, "region outline");
  material->renderQueue = static_cast<int>(RenderQueue::transparent);
  // The same property that the MaterialAnimation below drives; at 0 the outline hasn't grown yet.
  material->setFloat(gameShading::progress(), 0);
  auto& renderer = region.object().addComponent<MeshRenderer>();
  renderer.sharedMaterials = {material};
  renderer.castShadows = false;
  region.showMesh();
  auto& grow = region.object().addComponent<MaterialAnimation>();
  grow.propertyName = gameShading::progress();
  grow.speed = 2.5f;  // grows out across its width in 0.4 s
}

// Builds the dashed arc between two labels as a child of the region being opened and hands it over
// as the region's flightPath. Both ends are lifted by the same height, so the arc starts and ends
// clear of the ground.
FlightPathAnimation& buildFlightPath(Scene& scene, WorldRegion& region, Vec3 from, Vec3 to) {
  std::vector<Vec3> arc = arcPoints(from + Vec3{0, flightPathHeight, 0}, to + Vec3{0, flightPathHeight, 0},
                                    flightPathArc, 48);
  auto material = Material::create(shaders::unlit, Color{1, 1, 1, 1}, "flight path");
  SceneObject& o = meshObject(scene, "Flight path", &region.object().transform(),
                              std::make_shared<Mesh>(makeDashedPath(arc, 0.9f, 2.2f, 1.6f)), {material});
  o.getComponent<MeshRenderer>()->castShadows = false;
  auto& animation = o.addComponent<FlightPathAnimation>();
  animation.duration = 1.6f;
  region.flightPath = Ref<FlightPathAnimation>(animation);
  return animation;
}

float reachOf(const std::vector<Description::Tile>& tiles, Vec3 origin) {
  float reach = 0;
  for (const Description::Tile& t : tiles) reach = std::max(reach, math::distance(t.point.worldPoint(), origin));
  // Distances run to tile centres, so a corner radius is added to take in the outermost tile
  // whole, with 2 units to spare.
  return reach + hexCornerRadius + 2;
}
}  // namespace

std::vector<Vec3> pathPoints(Vec3 from, const std::vector<Vec3>& via, Vec3 to, float spacing, float clearance) {
  std::vector<Vec3> corners{from};
  corners.insert(corners.end(), via.begin(), via.end());
  corners.push_back(to);
  float total = 0;
  for (size_t i = 1; i < corners.size(); ++i) total += math::distance(corners[i - 1], corners[i]);
  std::vector<Vec3> points;
  float free = total - 2 * clearance;
  // A line too short for both clearances gets no points, and the spacing is checked before it is
  // divided by.
  if (free <= 0 || spacing <= 0) return points;
  int count = static_cast<int>(free / spacing) + 1;
  float step = count > 1 ? free / static_cast<float>(count - 1) : 0;
  for (int k = 0; k < count; ++k) {
    float at = clearance + step * static_cast<float>(k) + (count == 1 ? free / 2 : 0);
    for (size_t i = 1; i < corners.size(); ++i) {
      float length = math::distance(corners[i - 1], corners[i]);
      // Walks the legs, taking each one's length off `at` until the rest falls within a leg. With
      // legs of 6 and 13, a point at 7.83 lies 1.83 along the second. The last leg takes whatever
      // is left, so rounding can't lose the final point, and a leg of no length uses its start
      // instead of dividing by zero.
      if (at <= length || i + 1 == corners.size()) {
        points.push_back(math::lerpUnclamped(corners[i - 1], corners[i], length > 0 ? at / length : 0));
        break;
      }
      at -= length;
    }
  }
  return points;
}

BuiltWorldMap buildWorldMap(Scene& scene, const WorldMapDescription& description) {
  BuiltWorldMap built;
  MapBuild build{scene, {}, {}};
  // The index must be complete before the first tile is built, or tiles beside a region not yet
  // entered would get walls they don't need.
  for (const Description::Region& r : description.regions)
    for (const Description::Tile& t : r.tiles) build.index[{t.point.x, t.point.y}] = &t;
  for (const Description::Tile& t : description.islets) build.index[{t.point.x, t.point.y}] = &t;

  std::map<const WorldInfo*, Vec3> labels;
  // Collected ahead of the main loop because the region that opens another may come later in the
  // list.
  for (const Description::Region& r : description.regions) labels[r.world] = r.label.worldPoint();

  for (const Description::Region& r : description.regions) {
    const LevelArt& art = build.art.of(r.theme);
    SceneObject& root = scene.createObject("Region " + r.world->regionId);
    auto& region = root.addComponent<WorldRegion>();
    region.world = r.world;
    region.borderWidth = r.borderWidth;
    region.tiles = buildTiles(build, root, r.tiles, art);
    for (const Description::LevelPlace& place : r.levels) buildLevelSite(build, root, place, art);

    SceneObject& label = scene.createObject("Label", &root.transform());
    label.transform().setPosition(r.label.worldPoint());
    region.labelAttach = Ref<SceneObject>(label);

    for (const Description::LevelPlace& place : r.levels) {
      SceneObject& cubeObject = scene.createObject("Level " + place.level->levelId, &root.transform());
      cubeObject.transform().setPosition(place.tile.worldPoint() + Vec3{0, cubeHeight, 0});
      auto& cube = cubeObject.addComponent<LevelCube>();
      cube.level = place.level;
      cube.world = r.world;
      // Looks for the levels of this region that depend on this one; each gets its own run of path
      // points. Dependencies on levels of other regions draw no path.
      for (const Description::LevelPlace& next : r.levels) {
        const auto& deps = next.level->dependencies;
        if (std::find(deps.begin(), deps.end(), place.level) == deps.end()) continue;
        std::vector<Vec3> via;
        // The bends belong to the level the path leaves, so all paths from it pass through the
        // same ones. They are raised to cube height like both ends, which keeps the path level.
        for (GridPoint p : place.via) via.push_back(p.worldPoint() + Vec3{0, cubeHeight, 0});
        for (Vec3 at : pathPoints(cubeObject.transform().position(), via,
                                  next.tile.worldPoint() + Vec3{0, cubeHeight, 0}, 3.2f, 4.5f)) {
          // A bare object that marks a position; it is a child of the cube but placed in world
          // coordinates.
          SceneObject& point = scene.createObject("Path point", &cubeObject.transform());
          point.transform().setPosition(at);
          cube.pathPointCubes.emplace_back(point);
        }
      }
      region.levelCubes.emplace_back(cube);
      built.levelCubes.emplace_back(cube);
    }

    // The underwater region's tiles rise out of the sea one by one and its scenery changes materials: unbatched.
    bool rises = description.specialWorlds && description.specialWorlds->underwaterRegion == r.world;
    if (rises) root.addComponent<StaticBatch::Exclude>();
    // Runs after the region's tiles and airports exist and before addGreyLook, which has to list
    // the renderers that remain after merging.
    StaticBatch::combine(root);
    region.greyscaleAnimation = Ref<GreyscaleAnimation>(addGreyLook(root, label, reachOf(r.tiles, label.transform().position())));
    // What is added from here on, the outline and the flight path, comes after batching and the
    // grey look, so it is neither merged nor turned grey with the region.
    buildOutline(region);
    const WorldInfo* opener = r.world->dependentRegion;
    // A region that depends on no other, or on one that isn't on this map, gets neither a flight
    // path nor an unlock animation.
    if (opener && labels.count(opener)) {
      // The underwater region rises where the submarine dived, and the submarine's region goes: no path from it.
      if (!rises) buildFlightPath(scene, region, labels[opener], label.transform().position());
      auto& unlock = root.addComponent<WorldRegionUnlockAnimation>();
      unlock.worldRegion = Ref<WorldRegion>(region);
      // Already set above, so the unlock animation works on the same grey look as the region.
      unlock.greyscaleAnimation = region.greyscaleAnimation;
      unlock.unlockSound = Ref<AudioEffect>(widgets::soundPlayer(root, "Unlock sound", "region_unlock"));
      region.regionUnlockAnimation = Ref<WorldRegionUnlockAnimation>(unlock);
    }
    built.regions.emplace_back(region);
    // If no region matches, defaultRegion stays unset.
    if (r.world == description.defaultRegion) built.defaultRegion = Ref<WorldRegion>(region);
  }

  if (!description.islets.empty()) {
    SceneObject& islets = scene.createObject("Islets");
    // Islets are scenery alone: they use the meadow art whatever lies near them, and their list of
    // tiles is dropped because no region needs it.
    buildTiles(build, islets, description.islets, build.art.of(RegionTheme::meadow));
    StaticBatch::combine(islets);
  }


  SceneObject& cloudRoot = scene.createObject("Clouds");
  auto& clouds = cloudRoot.addComponent<LevelSelectClouds>();
  // Soft, a little see-through: a cloud, not a floe of ice; faded far more behind the overview's panels.
  clouds.cloudMaterial = Material::create(shaders::transparent, Color{1, 1, 1, 0.82f}, "cloud");
  clouds.cloudMaterial->renderQueue = static_cast<int>(RenderQueue::transparent);
  clouds.fadedCloudMaterial = Material::create(shaders::transparent, Color{1, 1, 1, 0.3f}, "faded cloud");
  clouds.fadedCloudMaterial->renderQueue = static_cast<int>(RenderQueue::transparent);
  for (size_t i = 0; i < description.clouds.size(); ++i) {
    // The index is the seed of the shape, so clouds differ from one another but come out the same
    // in each build.
    SceneObject& o = meshObject(scene, "Cloud", &cloudRoot.transform(),
                                std::make_shared<Mesh>(makeCloud(static_cast<uint32_t>(i))), {clouds.cloudMaterial});
    // Steps of 37 degrees keep neighbours in the list from facing the same way: 0, 37, 74 and so
    // on.
    o.transform().setPositionAndRotation(description.clouds[i], math::euler(0, 37.0f * static_cast<float>(i), 0));
    auto* renderer = o.getComponent<MeshRenderer>();
    renderer->castShadows = false;
    clouds.clouds.emplace_back(renderer);
  }
  built.clouds = Ref<LevelSelectClouds>(clouds);
  return built;
}
