/*
 * Reads the intro's block from the level file and turns it into a wired IntroUI on the level
 * manager's object. parseIntro checks names and values first, so buildIntro can look the airplanes
 * and airports up by name. buildIntro picks the opening from the scene's arguments, hides the
 * airplanes that have to wait, makes the take-off trigger and the interface, and leaves the
 * camera, music and route drawing to a callback for when the level is built.
 */
#include "level/scripted/intro_kind.h"

#include <algorithm>

#include "engine/content_json.h"
#include "engine/physics/collider.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/airplane_trigger.h"
#include "level/gameplay_objects.h"
#include "level/hazards/hazard_parts.h"
#include "level/kinds/airplane_kind.h"
#include "level/kinds/airport_kind.h"
#include "level/level_builder.h"
#include "level/level_manager.h"
#include "level/scene_fields.h"
#include "level/scripted/intro_interface.h"
#include "level/scripted/lesson_fields.h"
#include "level/scripted/intro_ui.h"
#include "play/level_scene_args.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"
#include "routes/path_selection.h"

namespace {
// `freight` tells the name lookup which sort of airplane is wanted; parseIntro passes true for the
// black one only. "cameraFollow" and "announce" may be left out and are then 2 seconds and false.
IntroEntry::Flight readFlight(const JsonField& field, const LevelScene& scene, bool freight) {
  IntroEntry::Flight flight;
  const AirplaneEntry& airplane = readAirplaneName(field["airplane"], scene, freight);
  flight.airplane = airplane.name;
  if (airplane.dockedAt) field["airplane"].fail("the lesson brings it in: it must not stand docked at the start");
  if (airplane.initialRoute) field["airplane"].fail("the lesson gives it its route: it has no \"initialRoute\"");
  flight.target = readMapTile(field["target"], scene);
  flight.cameraFollow = field.getFloat("cameraFollow", flight.cameraFollow);
  flight.announce = field.getBool("announce", false);
  return flight;
}

IntroEntry parseIntro(const JsonField& entry, const LevelParse& context) {
  const LevelScene& scene = context.scene;
  // The entry being read is not in the scene yet, so finding one here means the block holds a
  // second.
  if (!scene.all<IntroEntry>().empty()) entry.fail("a level has one intro");
  IntroEntry intro;
  intro.red = readAirportName(entry["red"], scene);
  intro.blue = readAirportName(entry["blue"], scene);
  if (intro.red == intro.blue) entry["blue"].fail("must be another airport than \"red\"");
  intro.withBeginning = readFlight(entry["withBeginning"], scene, false);
  intro.withoutBeginning = readFlight(entry["withoutBeginning"], scene, false);
  intro.blackAirplane = readFlight(entry["blackAirplane"], scene, true);
  intro.secondAirplane = readFlight(entry["secondAirplane"], scene, false);
  JsonField trigger = entry["takeoffTrigger"];
  intro.takeoffTrigger = readGroundPoint(trigger, scene);
  intro.takeoffTriggerRadius = trigger.getFloat("radius", intro.takeoffTriggerRadius);
  // Negating the comparison refuses NaN as well as zero and negative radii.
  if (!(intro.takeoffTriggerRadius > 0)) trigger["radius"].fail("must be above 0");
  intro.logoVideo = entry["logoVideo"].asString();
  // The whole block and each of its two keys may be left out; "close" then stays 45 and "lesson"
  // 12.
  if (entry.has("focusZoom")) {
    JsonField zoom = entry["focusZoom"];
    intro.closeFocusZoom = zoom.getFloat("close", intro.closeFocusZoom);
    intro.lessonFocusZoom = zoom.getFloat("lesson", intro.lessonFocusZoom);
  }
  return intro;
}

// Turns names and grid points into the real airplane and tile, so both must be built before the
// intro is.
LevelManager::AirplaneRoute routeOf(const IntroEntry::Flight& flight, LevelBuild& build) {
  LevelManager::AirplaneRoute route;
  route.airplane = build.built.airplanes.at(flight.airplane);
  route.target = Ref<HexTile>(build.grid.tileAtPoint(flight.target));
  route.announceRoute = flight.announce;
  return route;
}

AirplaneTrigger& buildTakeoffTrigger(const IntroEntry& entry, LevelBuild& build) {
  SceneObject& o = build.scene.createObject("Take-off trigger");
  o.setLayer(layers::triggers);
  // The entry gives a point on the ground; raising it by the level's flight height puts the
  // sphere's middle where airplanes pass.
  o.transform().setPosition(entry.takeoffTrigger + math::up * build.description.flyHeight);
  auto& sphere = o.addComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = entry.takeoffTriggerRadius;
  auto& trigger = o.addComponent<AirplaneTrigger>();
  // No delay and no camera flash: the trigger only reports the pass, and the listener added in
  // IntroUI::onStart does the rest.
  trigger.triggerDelay = 0;
  trigger.flashCamera = false;
  build.objects.pauseables.emplace_back(trigger);
  return trigger;
}

void buildIntro(const IntroEntry& entry, LevelBuild& build) {
  const LevelSceneArgs* args = build.scene.args().get<LevelSceneArgs>();
  auto& intro = build.manager.object().addComponent<IntroUI>();
  // A scene loaded without arguments gets the full opening. This is set before the routes because
  // the choice of opening below depends on it.
  intro.skipBeginning = args && args->skipBeginning;
  intro.withBeginning = {routeOf(entry.withBeginning, build), entry.withBeginning.cameraFollow};
  intro.withoutBeginning = {routeOf(entry.withoutBeginning, build), entry.withoutBeginning.cameraFollow};
  intro.blackAirplaneRoute = routeOf(entry.blackAirplane, build);
  intro.secondAirplaneRoute = routeOf(entry.secondAirplane, build);
  intro.redAirport = build.built.airports.at(entry.red);
  intro.blueAirport = build.built.airports.at(entry.blue);
  intro.levelManager = Ref<LevelManager>(build.manager);
  intro.takeoffTrigger = Ref<AirplaneTrigger>(buildTakeoffTrigger(entry, build));
  // The lesson's close-ups go back to this zoom too, not just the logo sequence.
  intro.logoFocusZoom = entry.closeFocusZoom;
  intro.lessonFocusZoom = entry.lessonFocusZoom;

  // The opening: its yellow airplane flies in as a level's airplanes on initial routes do, the other stays away;
  // the black and the second airplane wait, hidden, until the lesson calls them.
  const IntroUI::Opening& opening = intro.skipBeginning ? intro.withoutBeginning : intro.withBeginning;
  const IntroUI::Opening& unused = intro.skipBeginning ? intro.withBeginning : intro.withoutBeginning;
  build.manager.initialFlightTargets.push_back(opening.yellowAirplaneRoute);
  for (const Ref<Airplane>& hidden :
       {unused.yellowAirplaneRoute.airplane, intro.blackAirplaneRoute.airplane, intro.secondAirplaneRoute.airplane})
    if (Airplane* airplane = hidden.get()) airplane->object().setActive(false);

  buildIntroInterface(intro, build.scene, entry.logoVideo);

  Ref<IntroUI> ref(intro);
  // The camera, music and route drawing are taken from the finished level, so their wiring waits
  // for this callback. The intro may be gone by then, which is why it is held by a Ref and
  // checked.
  build.whenBuilt([ref](BuiltLevel& level) {
    IntroUI* i = ref.get();
    if (!i) return;
    i->cameraMovement = level.camera.movement;
    i->music = level.music;
    i->pathSelection = level.routeDrawing.selection;
    i->planesManager = level.routeDrawing.planes;
    // The camera follows the arriving airplane, whatever the scene's own opening says.
    const IntroUI::Opening& opening = i->skipBeginning ? i->withoutBeginning : i->withBeginning;
    if (LevelManager* manager = level.manager.get()) {
      manager->initialCameraFocus = opening.yellowAirplaneRoute.airplane;
      manager->focusDuration = opening.cameraAirplaneFollow;
    }
  });
}
}  // namespace

LevelKind introKind() {
  LevelKind kind = makeLevelKind<IntroEntry>("intro", parseIntro, buildIntro);
  kind.scripted = true;
  return kind;
}
