/*
 * Reads and builds the level ending in which a sleigh flies at a mountain. Parsing checks the
 * entry against the scene read so far; building then places two versions of the mountain, a
 * trigger around them and the script that ties them together, and gives the sleigh its look. What
 * the finished level alone can supply, such as camera and music, reaches the script in a callback
 * once everything is built.
 */
#include "level/scripted/christmas_kind.h"

#include <algorithm>

#include "art/piece_models.h"
#include "engine/content_json.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/airplane_trigger.h"
#include "level/gameplay_objects.h"
#include "level/hazards/hazard_parts.h"
#include "level/kinds/airplane_kind.h"
#include "level/level_builder.h"
#include "level/level_manager.h"
#include "level/pieces/explosion_effect.h"
#include "level/planes_manager.h"
#include "level/scene_fields.h"
#include "level/scripted/saving_santa_level.h"
#include "level/templates/airplane_templates.h"
#include "level/templates/level_art.h"
#include "progress/save_game_handler.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"

namespace {
// The airplanes must already be in `context.scene`, because the sleigh is looked up among them by
// name; freight airplanes don't count, as the player cannot steer them.
ChristmasEntry parseChristmas(const JsonField& entry, const LevelParse& context) {
  if (!context.scene.all<ChristmasEntry>().empty()) entry.fail("a level has one Christmas ending");
  ChristmasEntry christmas;
  christmas.sleigh = entry["sleigh"].asString();
  std::vector<const AirplaneEntry*> airplanes = context.scene.all<AirplaneEntry>();
  if (std::none_of(airplanes.begin(), airplanes.end(),
                   [&](const AirplaneEntry* a) { return !a->freight && a->name == christmas.sleigh; }))
    entry["sleigh"].fail("names none of the player's airplanes ('" + christmas.sleigh + "')");
  christmas.finalTarget = readMapTile(entry["finalRoute"]["target"], context.scene);
  JsonField mountain = entry["mountain"];
  christmas.mountain = readGroundPoint(mountain, context.scene);
  christmas.mountainYaw = mountain.getFloat("yaw", 0);
  christmas.triggerRadius = entry.getFloat("triggerRadius", christmas.triggerRadius);
  // The trigger has to reach beyond the mountain's own collision circle, or the sleigh would meet
  // the obstacle before the trigger. An equal radius is refused, and the negated test refuses NaN
  // too. The message cuts the radius to its whole part and appends ".5", so the text must change
  // if the constant stops ending in .5.
  if (!(christmas.triggerRadius > ChristmasEntry::mountainRadius))
    entry["triggerRadius"].fail("must reach past the mountain's foot (above " +
                                std::to_string(static_cast<int>(ChristmasEntry::mountainRadius)) + ".5)");
  return christmas;
}

// Both mountains go through here, so they share position and yaw and one can replace the other in
// place.
SceneObject& mountainObject(LevelBuild& build, const ChristmasEntry& entry, const std::string& name, Mesh mesh) {
  SceneObject& o = build.scene.createObject(name);
  o.transform().setPositionAndRotation(entry.mountain, math::euler(0, entry.mountainYaw, 0));
  addHazardMesh(o, "Model", std::make_shared<Mesh>(std::move(mesh)), {build.art->materials.scenery});
  return o;
}

// The sleigh's blast: the level's explosion, three times the size, with the device's explosion pulse.
Template sleighExplosion(Template explosion) {
  // Captures the explosion by value, as the template may be built long after this call. The scale
  // is set on the root after the build, so it enlarges the whole effect and isn't overwritten by
  // it.
  return Template("Sleigh explosion", [explosion](SceneObject& root) {
    explosion.build(root);
    root.transform().setLocalScale(Vec3{3});
    root.addComponent<ExplosionEffect>();
  });
}

// Needs the airplanes and the grid to be built already, since it looks up the sleigh and the
// target tile directly.
void buildChristmas(const ChristmasEntry& entry, LevelBuild& build) {
  const Palette& palette = build.art->palette;
  SceneObject& before = mountainObject(build, entry, "Mountain", makeChristmasMountain(palette));
  SceneObject& after = mountainObject(build, entry, "Blasted mountain", makeBlastedMountain(palette));
  after.setActive(false);
  // One obstacle circle serves both mountains; it isn't tied to either object, so switching them
  // leaves it in place.
  build.objects.staticColliders.push_back({entry.mountain, ChristmasEntry::mountainRadius});

  SceneObject& triggerObject = build.scene.createObject("Mountain trigger");
  triggerObject.setLayer(layers::triggers);
  // Centring the sphere at flight height gives it its full radius where airplanes pass. Centred 6
  // units lower, a sphere of radius 10 would be only 8 wide from its axis at that height.
  triggerObject.transform().setPosition(entry.mountain + math::up * build.description.flyHeight);
  auto& sphere = triggerObject.addComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = entry.triggerRadius;
  auto& trigger = triggerObject.addComponent<AirplaneTrigger>();
  trigger.triggerDelay = 0;
  trigger.flashCamera = false;

  Airplane& sleigh = *build.built.airplanes.at(entry.sleigh);
  // The sleigh carries what the player's light airplane would: its seats, speed and coins.
  SaveGameHandler& saves = build.scene.engine().shared<SaveGameHandler>();
  // Seats, speed and coins come from the equipped light model, while the look replaces only the
  // meshes. Without a model the sleigh keeps the instance it has.
  if (const AirplaneInfo* model = PlanesManager::equippedModel(saves, Airplane::Kind::Light)) {
    AirplaneLook look;
    auto shape = std::make_shared<AirplaneModel>(makeSleigh(palette));
    look.model = shape;
    // Body and outline are copied into meshes of their own, and the seat cube is sized to the
    // sleigh's seats rather than the equipped model's.
    look.body = std::make_shared<Mesh>(shape->body);
    look.outline = std::make_shared<Mesh>(shape->outline);
    look.seatCube = std::make_shared<Mesh>(makePassengerCube(shape->seatSize));
    sleigh.overrideInstance = airplaneModelTemplate(*model, build.art, look);
  }

  auto& script = build.manager.object().addComponent<SavingSantaLevel>();
  script.levelManager = Ref<LevelManager>(build.manager);
  script.santaTrigger = Ref<AirplaneTrigger>(trigger);
  script.mountainBefore = Ref<SceneObject>(before);
  script.mountainAfter = Ref<SceneObject>(after);
  script.finalRoute.airplane = Ref<Airplane>(sleigh);
  // The parser has already made sure that this point is a tile of the map.
  script.finalRoute.target = Ref<HexTile>(build.grid.tileAtPoint(entry.finalTarget));
  Ref<SavingSantaLevel> ref(script);
  // Camera, music and explosion are taken from the finished level here. The callback holds a
  // `Ref`, not the script itself, and does nothing if the script is gone by then.
  build.whenBuilt([ref](BuiltLevel& level) {
    SavingSantaLevel* s = ref.get();
    if (!s) return;
    s->cameraMovement = level.camera.movement;
    s->cameraShake = level.camera.shake;
    s->music = level.music;
    s->explosionPrefab = sleighExplosion(level.explosion);
  });
}
}  // namespace

// Scene entries of kind "christmas" are handled by this pair of parser and builder.
LevelKind christmasKind() { return makeLevelKind<ChristmasEntry>("christmas", parseChristmas, buildChristmas); }
