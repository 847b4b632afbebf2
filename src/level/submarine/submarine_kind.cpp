/*
 * Turns a level's submarine entry into scene objects in two stages. Parsing checks the entry
 * against the map and the airports, so that building can look up names and divide by tile counts
 * without checking again. Building makes the hull with its dive animations, then for each island a
 * grey-to-colour animation and a badge, which are handed to a SubmarineLevelWorldsUnlock on the
 * submarine's object. The animations are only prepared here; Submarine::diveRoutine starts those
 * of the hull.
 */
#include "level/submarine/submarine_kind.h"

#include <algorithm>
#include <memory>

#include "anim/audio_effect.h"
#include "anim/greyscale_animation.h"
#include "anim/position_animation.h"
#include "anim/rotation_animation.h"
#include "anim/shader_keyword_animation.h"
#include "anim/sound_effect_library.h"
#include "art/submarine_models.h"
#include "engine/content_json.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batch.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "level/hazards/hazard_parts.h"
#include "level/kinds/airport_kind.h"
#include "level/level_builder.h"
#include "level/level_map.h"
#include "level/passenger_color.h"
#include "level/scene_fields.h"
#include "level/submarine/boss_badge_template.h"
#include "level/submarine/submarine.h"
#include "level/submarine/submarine_boss_badge.h"
#include "level/submarine/submarine_level_worlds_unlock.h"
#include "level/templates/level_art.h"
#include "progress/content_catalogue.h"
#include "progress/save_game_handler.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"

namespace {
constexpr float sinkDepth = 9;       // how far the submarine goes down
constexpr float sinkSeconds = 3.2f;
constexpr float diveTiltDegrees = 8;  // bow down
// The alphas here are where the fades begin; fadeOut takes the same colour down to 0.
constexpr Color foamColor{0.93f, 0.97f, 1.0f, 0.85f};
constexpr Color swellColor{0.85f, 0.95f, 1.0f, 0.3f};

// Reads one island and holds it against those parsed before it. Each pair of islands is compared
// once, when the later one is read, so together they share no tile and no airport.
SubmarineEntry::Island parseIsland(const JsonField& entry, const LevelParse& context,
                                   const std::vector<SubmarineEntry::Island>& before) {
  SubmarineEntry::Island island;
  island.region = entry["region"].asString();
  if (island.region.empty()) entry["region"].fail("must name a region");
  if (entry.has("theme")) island.theme = readTheme(entry["theme"]);
  island.airport = entry["airport"].asString();
  // The airport must already be in context.scene when the submarine is parsed. The pointer is used
  // without a check further down, which relies on fail() not returning.
  const AirportEntry* airport = nullptr;
  for (const AirportEntry* a : context.scene.all<AirportEntry>())
    if (a->name == island.airport) airport = a;
  if (!airport) entry["airport"].fail("names none of the level's airports ('" + island.airport + "')");
  std::vector<JsonField> tiles = entry["tiles"].items();
  if (tiles.empty()) entry["tiles"].fail("needs at least one tile");
  for (const JsonField& t : tiles) {
    GridPoint point = readMapTile(t, context.scene);
    if (context.scene.tileAt(point)->kind == TileKind::water) t.fail("is water; an island is land");
    // A tile in two islands would have its renderers driven by two grey animations at once.
    for (const SubmarineEntry::Island& other : before)
      if (std::find(other.tiles.begin(), other.tiles.end(), point) != other.tiles.end())
        t.fail("is a tile of another island");
    island.tiles.push_back(point);
  }
  // The airport turns grey with the island, so the tile it stands on has to as well.
  if (std::find(island.tiles.begin(), island.tiles.end(), airport->tile) == island.tiles.end())
    entry["tiles"].fail("must hold the island's airport (" + airport->tile.toString() + ")");
  for (const SubmarineEntry::Island& other : before)
    if (other.airport == island.airport) entry["airport"].fail("belongs to another island already");
  return island;
}

SubmarineEntry parseSubmarine(const JsonField& entry, const LevelParse& context) {
  if (!context.scene.all<SubmarineEntry>().empty()) entry.fail("a level has one submarine");
  SubmarineEntry submarine;
  submarine.position = readGroundPoint(entry, context.scene);
  submarine.yaw = entry.getFloat("yaw", 0);
  // The default is the entry's own initial value. Zero is allowed and means no gangways: buildHull
  // then makes none.
  submarine.gangwayLength = entry.getFloat("gangwayLength", submarine.gangwayLength);
  if (submarine.gangwayLength < 0) entry["gangwayLength"].fail("must not be negative");
  if (entry.has("islands"))
    for (const JsonField& island : entry["islands"].items())
      submarine.islands.push_back(parseIsland(island, context, submarine.islands));
  return submarine;
}

// A private water surface: its waves and colour change for this submarine alone.
std::shared_ptr<Material> foamMaterial(Color color, const std::string& name) {
  auto material = Material::create(shaders::water, color, name);
  // Drawn among the transparent things, since both surfaces are see-through from the start and
  // fade out in the dive.
  material->renderQueue = static_cast<int>(RenderQueue::transparent);
  return material;
}

// Prepares a fade without starting it. Only the alpha changes; red, green and blue stay as they
// are, so the water does not shift in hue as it goes.
ShaderKeywordAnimation& fadeOut(MeshRenderer& renderer, Color from, float seconds) {
  auto& fade = renderer.object().addComponent<ShaderKeywordAnimation>();
  fade.meshRenderer = Ref<Renderer>(renderer);
  fade.instantiateMaterial = false;  // made for this renderer alone
  fade.keyword = MaterialProperty::color;
  fade.animateColor = true;
  fade.colorFromValue = from;
  fade.colorToValue = Color{from.r, from.g, from.b, 0};
  fade.duration = fade.durationBack = seconds;
  return fade;
}

// Makes a part that moves by blend shape 0. startWeight is on a scale of 0 to 100 and must match
// what Submarine::setBridgesAndGatesProgress(0) sets, or the part jumps in the first frame of the
// dive.
SkinnedMeshRenderer& skinnedPiece(Scene& scene, const std::string& name, Transform& parent, Mesh mesh,
                                  std::shared_ptr<Material> material, Vec3 at, float startWeight) {
  SceneObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  auto& renderer = o.addComponent<SkinnedMeshRenderer>();
  renderer.mesh = std::make_shared<Mesh>(std::move(mesh));
  renderer.sharedMaterials = {std::move(material)};
  renderer.setBlendShapeWeight(0, startWeight);
  return renderer;
}

// Spray at the stern, kept up while the submarine waits.
ParticleSystem& wash(Scene& scene, Transform& parent) {
  SceneObject& o = scene.createObject("Wash", &parent);
  // Half a unit behind the hull's end, with the forward axis turned up so that the cone throws its
  // spray upwards.
  o.transform().setLocalPositionAndRotation({0, 0.2f, -SubmarineShape::length / 2 - 0.5f},
                                            math::lookRotation(math::up, math::forward));
  auto& spray = o.addComponent<ParticleSystem>();
  spray.shape = ParticleSystem::Shape::cone;
  spray.coneAngle = 35;
  spray.shapeRadius = 1.2f;
  // At 5 a second, living at most 1.8 s, about 9 particles are alive at a time, well under the
  // limit of 30.
  spray.rateOverTime = 5;
  spray.maxParticles = 30;
  spray.startLifetime = {1.2f, 1.8f};
  spray.startSpeed = {0.6f, 1.2f};
  spray.startSize = {0.6f, 1.0f};
  spray.endSizeScale = 2;
  spray.drag = 0.5f;
  spray.startColor = Color{1, 1, 1, 0.8f};
  spray.material = Material::create(shaders::transparent, Color::white(), "submarine wash");
  return spray;
}

// The root stays at the surface and only Body sinks and tilts. Hull, hatches and gangways hang
// under Body; foam, swell and wash hang under the root, so they remain on the water while the hull
// goes down.
Submarine& buildHull(const SubmarineEntry& entry, LevelBuild& build) {
  Scene& scene = build.scene;
  const LevelArt& art = *build.art;
  SceneObject& root = scene.createObject("Submarine");
  root.transform().setPositionAndRotation(entry.position, math::euler(0, entry.yaw, 0));
  auto& submarine = root.addComponent<Submarine>();
  submarine.levelManager = Ref<LevelManager>(build.manager);

  SceneObject& body = scene.createObject("Body", &root.transform());
  meshObject(scene, "Hull", &body.transform(), std::make_shared<Mesh>(makeSubmarine(art.palette)),
             {art.materials.scenery});
  // Weight 100 is an open hatch.
  for (Vec3 at : SubmarineShape::hatches)
    submarine.gates.emplace_back(skinnedPiece(scene, "Hatch", body.transform(), makeSubmarineHatch(art.palette),
                                              art.materials.scenery, at, 100));
  // Two gangways on the hull's negative x side, set 0.4 inside its edge so that they overlap the
  // deck. Weight 0 leaves them out.
  if (entry.gangwayLength > 0)
    for (float z : {4.5f, -5.5f})
      submarine.bridges.emplace_back(skinnedPiece(
          scene, "Gangway", body.transform(), makeGangway(art.palette, entry.gangwayLength), art.materials.scenery,
          {-SubmarineShape::halfWidth + 0.4f, SubmarineShape::deckHeight, z}, 0));

  auto& sink = body.addComponent<PositionAnimation>();
  sink.space = PositionAnimation::Space::local;
  sink.fromPosition = Vec3{0, 0, 0};
  sink.toPosition = Vec3{0, -sinkDepth, 0};
  sink.duration = sink.durationBack = sinkSeconds;
  // With tangents 0 and 2 the curve is t squared. Half way, at 1.6 s, it gives 0.25, so the hull
  // is 2.25 of its 9 units down; at 2.4 s, when a won level shows its screen, about 5.
  sink.curve = AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 0}});  // slow to start, then under it goes
  submarine.positionAnimation = Ref<PositionAnimation>(sink);
  auto& tilt = body.addComponent<RotationAnimation>();
  tilt.space = RotationAnimation::Space::local;
  tilt.fromRotation = Vec3{0, 0, 0};
  tilt.toRotation = Vec3{diveTiltDegrees, 0, 0};
  // As long as the sink, so the bow goes on dipping until the hull has stopped.
  tilt.duration = tilt.durationBack = sinkSeconds;
  submarine.rotationAnimation = Ref<RotationAnimation>(tilt);

  SceneObject& foam = meshObject(scene, "Foam", &root.transform(), std::make_shared<Mesh>(makeHullFoam(1.6f)),
                                 {foamMaterial(foamColor, "submarine foam")});
  SceneObject& swell = meshObject(scene, "Swell", &root.transform(), std::make_shared<Mesh>(makeHullFoam(5)),
                                  {foamMaterial(swellColor, "submarine swell")});
  // Slightly below the foam, so that the two overlapping surfaces do not flicker in the same
  // plane.
  swell.transform().setLocalPosition({0, -0.03f, 0});
  for (SceneObject* o : {&foam, &swell}) o->getComponent<MeshRenderer>()->castShadows = false;
  // The foam is gone after 1.6 s, the moment diveRoutine stops the wash, while the wider swell
  // takes the whole descent to fade.
  submarine.foamAnimation = Ref<ShaderKeywordAnimation>(fadeOut(*foam.getComponent<MeshRenderer>(), foamColor, 1.6f));
  submarine.coastAnimation =
      Ref<ShaderKeywordAnimation>(fadeOut(*swell.getComponent<MeshRenderer>(), swellColor, sinkSeconds));
  submarine.particles.emplace_back(wash(scene, root.transform()));
  return submarine;
}

// Everything of an island that turns grey: its tiles with their scenery, and its airport.
GreyscaleAnimation& islandGrey(LevelBuild& build, SceneObject& islandObject, const SubmarineEntry::Island& island,
                               Airport& airport, std::vector<Ref<SceneObject>>& scenery) {
  // The island object's own position is the point the colour spreads from, so it has to be placed
  // where that should begin.
  auto& grey = islandObject.addComponent<GreyscaleAnimation>();
  grey.greyOrigin = Ref<SceneObject>(islandObject);
  grey.duration = grey.durationBack = 1.2f;
  grey.curve = grey.backCurve = AnimationCurve::linear();
  for (GridPoint point : island.tiles) {
    HexTile* tile = build.grid.tileAtPoint(point);
    if (!tile) continue;
    tile->object().addComponent<StaticBatch::Exclude>();  // its look changes: it must not join the map's draws
    // This takes in renderers at any depth under the tile, while the loop below lists only direct
    // children that carry a renderer themselves. That second list becomes the world's
    // disableObjects.
    for (MeshRenderer* r : tile->object().getComponentsInChildren<MeshRenderer>()) grey.renderers.emplace_back(r);
    Transform& t = tile->transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (t.child(i)->object().getComponent<MeshRenderer>()) scenery.emplace_back(t.child(i)->object());
  }
  for (MeshRenderer* r : airport.object().getComponentsInChildren<MeshRenderer>()) grey.renderers.emplace_back(r);
  // These materials are shared with the rest of the map. Each gets a clone for this island, so
  // that greying it leaves other tiles and airports in colour. Null ones are skipped.
  for (const std::shared_ptr<Material>& m :
       {build.art->materials.scenery, build.art->materials.runway, materialOf(airport.color)})
    if (m) grey.materialReplacements.push_back({m, m->clone(), nullptr});
  return grey;
}

// Builds one SubmarineWorld per island, in the entry's order. A submarine without islands gets no
// unlock component at all.
void buildIslands(const SubmarineEntry& entry, LevelBuild& build, SceneObject& owner) {
  if (entry.islands.empty()) return;
  Scene& scene = build.scene;
  auto& unlock = owner.addComponent<SubmarineLevelWorldsUnlock>();
  SoundEffectLibrary& sounds = SoundEffectLibrary::of(scene.engine());
  unlock.islandSoundPrototype = Template("Island sound", [](SceneObject& o) { o.addComponent<AudioEffect>(); });
  unlock.inactiveSound = sounds.named("island_inactive");
  unlock.activateSound = sounds.named("island_activate");
  const ContentCatalogue& catalogue = scene.engine().shared<SaveGameHandler>().catalogue();
  for (const SubmarineEntry::Island& island : entry.islands) {
    SubmarineLevelWorldsUnlock::SubmarineWorld world;
    world.worldInfo = catalogue.findRegion(island.region);
    // Only logged: the island is still built, with its badge and grey animation, and worldInfo
    // stays null.
    if (!world.worldInfo) Log::error("Island of region `" + island.region + "` not found");
    // The average of the tile positions: tiles at x 0 and x 4 give x 2. The division is sound
    // because parseIsland refuses an island without tiles.
    Vec3 middle{0, 0, 0};
    for (GridPoint p : island.tiles) middle += p.worldPoint();
    middle /= static_cast<float>(island.tiles.size());

    SceneObject& islandObject = scene.createObject("Island " + island.region);
    islandObject.transform().setPosition(middle + Vec3{0, -10, 0});  // the colour's origin, under the island
    // The airports must be built by now. The name was checked in parseIsland, so at() is expected
    // to find it.
    Airport& airport = *build.built.airports.at(island.airport);
    world.airport = Ref<Airport>(airport);
    // Also fills world.disableObjects through its last argument, so it has to run before world is
    // copied into the list below.
    world.unlockAnimation = Ref<GreyscaleAnimation>(islandGrey(build, islandObject, island, airport, world.disableObjects));

    SceneObject& badgePlace = scene.createObject("Badge place", &islandObject.transform());
    // A world position, set after parenting, so the height counts from the tiles and not from the
    // island object 10 units below them.
    badgePlace.transform().setPosition(middle + Vec3{0, SubmarineEntry::badgeHeight, 0});
    badgePlace.transform().setLocalScale(Vec3{SubmarineEntry::badgeScale});
    world.badge = Ref<SubmarineBossBadge>(buildBossBadge(scene, badgePlace.transform(), BossBadgeLook::forTheme(island.theme)));
    unlock.worlds.push_back(world);
    // The badge's face turned to the level's camera.
    build.whenBuilt([place = Ref<SceneObject>(badgePlace)](BuiltLevel& level) {
      // Runs once the level is built, when its camera can be asked for. The badge place is held by
      // a Ref and tested, in case it has gone by then.
      Camera* camera = level.camera.camera.get();
      if (!place || !camera) return;
      Vec3 toCamera = camera->transform().position() - place->transform().position();
      // A direction of almost no length gives no rotation to look along, so the badge then keeps
      // the one it has.
      if (math::magnitude(toCamera) > 1e-4f) place->transform().setRotation(math::lookRotation(toCamera, math::up));
    });
  }
  build.objects.pauseables.emplace_back(unlock);  // after the airports, which an unpause wakes first
}

void buildSubmarine(const SubmarineEntry& entry, LevelBuild& build) {
  // The hull comes first, because the unlock component is added to the submarine's own object.
  Submarine& submarine = buildHull(entry, build);
  buildIslands(entry, build, submarine.object());
}
}  // namespace

// Ties the "submarine" entries of a level to the two stages above: parseSubmarine makes the
// SubmarineEntry that buildSubmarine later receives.
LevelKind submarineKind() { return makeLevelKind<SubmarineEntry>("submarine", parseSubmarine, buildSubmarine); }
