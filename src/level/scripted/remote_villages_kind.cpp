/*
 * Turns the tutorial's block into a running lesson in two steps. Parsing resolves the names
 * against the scene, so the airports and airplanes must have been read before this block, and it
 * rejects levels in which the lesson could get stuck. Building adds the lesson component to the
 * level manager's object, makes its panels and swaps the names for the built objects. The camera,
 * route drawing and the planes manager reach the lesson last, through a callback for when the
 * level is built.
 */
#include "level/scripted/remote_villages_kind.h"

#include <set>

#include "anim/ui_alpha_animation.h"
#include "engine/content_json.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "level/kinds/airplane_kind.h"
#include "level/kinds/airport_kind.h"
#include "level/level_builder.h"
#include "level/level_manager.h"
#include "level/scripted/lesson_fields.h"
#include "level/scripted/remote_villages_ui.h"
#include "interface/widgets.h"
#include "level/scripted/tutorial_interface.h"

namespace {
FreightTutorialEntry parseFreightTutorial(const JsonField& entry, const LevelParse& context) {
  const LevelScene& scene = context.scene;
  if (!scene.all<FreightTutorialEntry>().empty()) entry.fail("a level has one freight tutorial");
  FreightTutorialEntry lesson;
  lesson.red = readAirportName(entry["red"], scene);
  lesson.yellow = readAirportName(entry["yellow"], scene);
  lesson.blue = readAirportName(entry["blue"], scene);
  // A set drops repeated names, so red "A", yellow "B" and blue "A" leave two entries and fail.
  if (std::set<std::string>{lesson.red, lesson.yellow, lesson.blue}.size() != 3)
    entry.fail("\"red\", \"yellow\" and \"blue\" must be three airports");
  lesson.smallAirplane = readAirplaneName(entry["smallAirplane"], scene, false).name;
  lesson.bigAirplane = readAirplaneName(entry["bigAirplane"], scene, false).name;
  // Only these two need comparing: the freight airplane is read with the opposite freight flag, so
  // it cannot share an entry with either.
  if (lesson.smallAirplane == lesson.bigAirplane) entry["bigAirplane"].fail("must be another airplane");
  lesson.freightAirplane = readAirplaneName(entry["freightAirplane"], scene, true).name;
  lesson.focusZoom = entry.getFloat("focusZoom", lesson.focusZoom);
  // Checks every airport of the level, not just the lesson's three, because the lesson refuses
  // underfilled airplanes wherever they stand. A spawnLimit of 2 fails and 3 passes; the negated
  // rate test also turns away a NaN.
  for (const AirportEntry* airport : scene.all<AirportEntry>())
    if (airport->spawnLimit < RemoteVillagesUI::fewestToSetOff || !airport->spawnPassengers ||
        airport->spawnColors.empty() || !(airport->spawnRate > 0))
      entry.fail("airport '" + airport->name + "' must keep spawning until " +
                 std::to_string(RemoteVillagesUI::fewestToSetOff) +
                 " passengers wait (an airplane leaves with no fewer once yellow is reached)");
  return lesson;
}

void buildFreightTutorial(const FreightTutorialEntry& entry, LevelBuild& build) {
  auto& lesson = build.manager.object().addComponent<RemoteVillagesUI>();
  lesson.levelManager = Ref<LevelManager>(build.manager);
  // These lookups rely on parsing having matched every name to an entry of the scene.
  lesson.redAirport = build.built.airports.at(entry.red);
  lesson.yellowAirport = build.built.airports.at(entry.yellow);
  lesson.blueAirport = build.built.airports.at(entry.blue);
  lesson.smallAirplane = build.built.airplanes.at(entry.smallAirplane);
  lesson.bigAirplane = build.built.airplanes.at(entry.bigAirplane);
  lesson.freightAirplane = build.built.airplanes.at(entry.freightAirplane);
  lesson.focusZoom = entry.focusZoom;

  RectTransform& screen = tutorial::overlay(build.scene, "Freight tutorial interface");
  RectTransform& safe = widgets::safeArea(screen, "Safe area");
  lesson.colorExplanation = tutorial::explanation(safe, "Colours", "freight tutorial colors");
  lesson.colorExplanationAgain = tutorial::explanation(safe, "Colour reminder", "freight tutorial colors again");
  lesson.checkmarkExplanation = tutorial::explanation(safe, "Checkmark", "freight tutorial checkmark");
  lesson.freightPlaneExplanation = tutorial::explanation(safe, "Freight airplane", "freight tutorial freight airplane");
  lesson.emptyAirplaneWarning = tutorial::explanation(safe, "Empty airplane", "freight tutorial empty airplane");
  lesson.tapToContinue = tutorial::tapToContinue(screen);
  screen.object().setActive(true);

  // The callback runs later and may outlast the lesson, so it holds a Ref and checks it instead of
  // capturing the local reference.
  Ref<RemoteVillagesUI> ref(lesson);
  build.whenBuilt([ref](BuiltLevel& level) {
    RemoteVillagesUI* l = ref.get();
    if (!l) return;
    l->cameraMovement = level.camera.movement;
    l->pathSelection = level.routeDrawing.selection;
    l->planesManager = level.routeDrawing.planes;
  });
}
}  // namespace

LevelKind freightTutorialKind() {
  LevelKind kind = makeLevelKind<FreightTutorialEntry>("freightTutorial", parseFreightTutorial, buildFreightTutorial);
  kind.scripted = true;
  return kind;
}
