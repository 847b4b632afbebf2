/*
 * Keeps the intro's current step and answers the level's events, while the coroutines started from
 * onStart wait on that step. Drawn routes and landings arrive as callbacks and go through advance,
 * which moves state_ one step at a time. Other callbacks refuse routes the lesson can't use yet. A
 * loss stops the script and starts the crash routine in its place. The references must be wired
 * before onStart, which registers the callbacks and listeners through them.
 */
#include "level/scripted/intro_ui.h"

#include "anim/ui_alpha_animation.h"
#include "camera/camera_movement.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/video/video_player.h"
#include "interface/ui_focus_on.h"
#include "level/airplane.h"
#include "level/airplane_trigger.h"
#include "level/planes_manager.h"
#include "level/scripted/ui_drag_finger.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"

namespace {
// Used for the log; the "?" answers for a value that matches no case.
const char* stateName(IntroUI::State s) {
  switch (s) {
    case IntroUI::State::introLogosSequence: return "logo sequence";
    case IntroUI::State::didFirstLanding: return "landed in red";
    case IntroUI::State::didFirstDragRedToBlue: return "routed red to blue";
    case IntroUI::State::didLandInBlueAfterFirstDrag: return "landed in blue";
    case IntroUI::State::didSecondDragBlueToRed: return "routed blue to red";
    case IntroUI::State::didLandInRedSecondTime: return "landed in red again";
    case IntroUI::State::didThirdDragRedToBlue: return "routed red to blue again";
    case IntroUI::State::didDragAwayFromAirplaneToBlue: return "rerouted in mid-air to blue";
    case IntroUI::State::didLandSecondAirplane: return "second airplane landed in red";
    case IntroUI::State::didDragSecondAirplane: return "second airplane routed to blue";
    case IntroUI::State::didDragFirstAirplaneAfterSecondAirplaneApproaching: return "first airplane routed to red";
  }
  return "?";
}
}  // namespace

// Both openings are wired, each with its own airplane, so code that wants the one in play has to
// ask here.
Airplane* IntroUI::yellowAirplane() const {
  return (skipBeginning ? withoutBeginning : withBeginning).yellowAirplaneRoute.airplane.get();
}

LevelUI* IntroUI::ui() const {
  LevelManager* manager = levelManager.get();
  return manager ? manager->gameUI() : nullptr;
}

// Takes only the step directly after the current one. A repeated or early event is dropped, and no
// step can be jumped over, so the order of the enum is the order of the lesson.
void IntroUI::advance(State next) {
  if (static_cast<int>(state_) + 1 != static_cast<int>(next)) return;
  state_ = next;
  Log::info("Intro step " + std::to_string(static_cast<int>(next)) + ": " + stateName(next));
}

// The airport at the last point of the drawn path, or null when the path is empty or no airport is
// found there.
Airport* IntroUI::routeTarget(PathSelection& selection) const {
  PlanesManager* planes = planesManager.get();
  if (!planes || selection.path().empty()) return nullptr;
  return planes->selectedAirportForPoint(selection.path().back());
}

// Only the two steps that wait in an airport for a route are gated here; in the others drawing may
// always start.
bool IntroUI::shouldStartPath(PathSelection&, Vec3) {
  if (!isIn(State::didFirstLanding) && !isIn(State::didLandInBlueAfterFirstDrag)) return true;
  // Taking off half empty would teach the wrong thing; an airplane with more seats leaves once it has three.
  Airplane* yellow = yellowAirplane();
  return yellow && yellow->getPassengerCount() >= passengersToSetOff;
}

// Judges the finished route, where shouldStartPath judged its beginning. The passenger rule holds
// in every step here and for whichever airplane is moving, so one with too few aboard is refused
// even outside the two gated steps.
bool IntroUI::shouldAcceptPath(PathSelection& selection) {
  PlanesManager* planes = planesManager.get();
  Airplane* moving = planes ? planes->movingAirplane.get() : nullptr;
  if (!moving) return false;
  if (moving->getPassengerCount() < passengersToSetOff) {
    Log::info("Intro: route refused, " + moving->description() + " waits for " + std::to_string(passengersToSetOff) +
              " passengers");
    return false;
  }
  // The first two routes have to reach an airport, since a route ending elsewhere would send the
  // airplane off without moving the lesson on. Later routes may end anywhere.
  if ((isIn(State::didFirstLanding) || isIn(State::didLandInBlueAfterFirstDrag)) && !routeTarget(selection)) {
    Log::info("Intro: route refused, it must end at an airport");
    return false;
  }
  return true;
}

// Overwrites the flag on each move, so whatever was found under the path is not reported as a
// collision during the intro.
void IntroUI::pathMoved(PathSelection&, Vec3, bool& hasCollision) { hasCollision = false; }

// The step and the airport at the route's end decide together. The branches exclude each other, so
// one route moves the lesson by one step at most; a route to neither airport changes nothing.
void IntroUI::pathEnded(PathSelection& selection) {
  Airport* target = routeTarget(selection);
  if (!target) return;
  bool toBlue = target == blueAirport.get(), toRed = target == redAirport.get();
  if (toBlue && isIn(State::didFirstLanding)) advance(State::didFirstDragRedToBlue);
  else if (toRed && isIn(State::didLandInBlueAfterFirstDrag)) advance(State::didSecondDragBlueToRed);
  else if (toBlue && isIn(State::didLandInRedSecondTime)) advance(State::didThirdDragRedToBlue);
  // The reroute counts only once the black airplane is out and the yellow one past the take-off trigger: a second
  // route to blue drawn before that would skip the lesson it is for.
  else if (toBlue && isIn(State::didThirdDragRedToBlue) && takeoffTriggered_) advance(State::didDragAwayFromAirplaneToBlue);
  else if (toBlue && isIn(State::didLandSecondAirplane)) advance(State::didDragSecondAirplane);
  else if (toRed && isIn(State::didDragSecondAirplane)) advance(State::didDragFirstAirplaneAfterSecondAirplaneApproaching);
}

// Counterpart of pathEnded for landings: the same airport means different things in different
// steps. Red, for instance, counts as the first landing, the second landing or the second
// airplane's arrival.
void IntroUI::didDockAirplane(Airport& airport, Airplane& airplane) {
  bool atRed = &airport == redAirport.get(), atBlue = &airport == blueAirport.get();
  if (atRed && isIn(State::introLogosSequence)) {
    advance(State::didFirstLanding);
    airplane.setOverrideSpeed(0);  // it glided in under the logo; from here it flies at its model's speed
  }
  else if (atBlue && isIn(State::didFirstDragRedToBlue)) advance(State::didLandInBlueAfterFirstDrag);
  else if (atRed && isIn(State::didSecondDragBlueToRed)) advance(State::didLandInRedSecondTime);
  else if (atRed && isIn(State::didDragAwayFromAirplaneToBlue) && &airplane == secondAirplaneRoute.airplane.get())
    advance(State::didLandSecondAirplane);
}

void IntroUI::onLevelWin(LevelRating, LevelManager&, bool& shouldNotShowWinScreen) { shouldNotShowWinScreen = false; }

// Time goes back to normal first, because the loss may come in a slowed step. The script is
// stopped before crashRoutine starts, or it would go on changing time and explanations under the
// white cover.
void IntroUI::onLevelLose(LevelManager&, bool& shouldNotShowCrashScreen) {
  setTimeControl(PathSelection::TimeControl::normal);
  if (script_) stopRoutine(script_);
  shouldNotShowCrashScreen = true;
  engine().noteRunGoesOn();  // the intro starts again: the run is not over
  startRoutine(crashRoutine());
}

void IntroUI::setTimeControl(PathSelection::TimeControl control) {
  if (PathSelection* drawing = pathSelection.get()) drawing->setTimeControl(control);
}

// Aims at where the airplane is at this moment. The request is made in the intro's name, which is
// what dropFocus uses to withdraw it, and the camera ignores the time scale so that it still moves
// at full pace in slow motion.
void IntroUI::focusOnYellowAirplane() {
  CameraMovement* camera = cameraMovement.get();
  Airplane* yellow = yellowAirplane();
  if (!camera || !yellow) return;
  camera->requestFocus(yellow->transform().position(), *this, focusPriority);
  camera->setIgnoreTimeScale(true);
}

void IntroUI::dropFocus() {
  if (CameraMovement* camera = cameraMovement.get()) camera->unrequestFocus(*this);
}

// Needs the finger and both ends, otherwise nothing is shown. The path is set before the finger
// becomes active, so it doesn't appear on an old one when it is used a second time.
void IntroUI::showFinger(UIDragFinger* finger, SceneObject* from, SceneObject* to) {
  if (!finger || !from || !to) return;
  finger->setPath(*from, *to);
  finger->object().setActive(true);
  if (UIAlphaAnimation* fade = finger->fade.get()) fade->beginAnimation();
}

// A finger that was never shown is left alone instead of fading out from nothing.
void IntroUI::hideFinger(UIDragFinger* finger) {
  if (!finger || !finger->object().activeSelf()) return;
  if (UIAlphaAnimation* fade = finger->fade.get()) fade->beginAnimationBack();
}

// The flag lets only the first press through, so leaving is not asked for twice.
void IntroUI::skip() {
  if (leaving_) return;
  leaving_ = true;
  Log::info("Intro skipped");
  if (LevelUI* interface = ui()) interface->goToLevelSelect();
}

void IntroUI::onStart() {
  // The listeners below hold this Ref rather than `this`, so one that fires after the intro is
  // gone finds null and does nothing.
  Ref<IntroUI> self(this);
  Log::info(skipBeginning ? "Intro again, without the logo sequence" : "Intro with the logo sequence");
  if (LevelManager* manager = levelManager.get()) {
    manager->stopTimeCountdown = true;
    manager->callbacks.addUnique(*this);
  }
  // The passenger and time panels come back one by one in introAnimationRoutine, each with the
  // explanation that belongs to it.
  if (LevelUI* interface = ui()) {
    interface->setIntroVisible(false);
    interface->setPauseButtonVisible(false);
    interface->setTimeVisible(false);
    interface->setPassengersVisible(false);
    interface->lockIntoLevel();
  }
  for (const Ref<Airport>& airport : {redAirport, blueAirport})
    if (Airport* a = airport.get()) a->callbacks.addUnique(*this);
  if (PathSelection* drawing = pathSelection.get()) drawing->registerCallback(*this);

  for (const LevelManager::AirplaneRoute* hidden : {&blackAirplaneRoute, &secondAirplaneRoute})
    if (Airplane* airplane = hidden->airplane.get()) airplane->object().setActive(false);
  if (AirplaneTrigger* trigger = takeoffTrigger.get()) {
    // Switched on again by the script after the third route; the listener can be added while it is
    // off.
    trigger->object().setActive(false);
    trigger->triggerEvent.addListener([self] {
      IntroUI* intro = self.get();
      AirplaneTrigger* t = intro ? intro->takeoffTrigger.get() : nullptr;
      // Only the yellow airplane on its way out counts, not the black one crossing.
      if (!t || t->triggeredAirplane.get() != intro->yellowAirplane() || intro->takeoffTriggered_) return;
      intro->takeoffTriggered_ = true;
      Log::info("Intro: the yellow airplane passed the take-off trigger");
    }, this);
  }

  if (VideoPlayer* video = logoVideoPlayer.get()) {
    video->ended.addListener([self] {
      if (IntroUI* intro = self.get())
        if (SceneObject* parent = intro->logoVideoParent.get()) parent->setActive(false);
    }, this);
    video->failed.addListener([self](std::string reason) {
      Log::warning("Couldn't play the intro's logo: " + reason);
      if (IntroUI* intro = self.get()) intro->videoError_ = true;
    }, this);
  }

  if (PathSelection* drawing = pathSelection.get()) drawing->setEnabled(false);
  if (UIAlphaAnimation* white = whiteFadePanel.get()) {
    white->object().setActive(true);
    white->beginAnimationBack();
  }
  if (Button* tap = tapToContinue.get()) tap->onClick.addListener([self] {
    if (IntroUI* intro = self.get()) intro->continueAfterTap();
  });
  if (Button* skipping = skipButton.get()) {
    skipping->onClick.addListener([self] {
      if (IntroUI* intro = self.get()) intro->skip();
    });
    // Flown again from the shop, the lesson may be left; a new player's first run goes through it.
    const LevelInfo* level = levelManager ? levelManager->levelInfo() : nullptr;
    SaveGame& save = engine().shared<SaveGameHandler>().getSaveGame();
    skipping->object().setActive(level && level->getRating(save) != LevelRating::none);
  }
  // Comes last, so the routine finds the callbacks registered, the video's listeners in place and
  // the waiting airplanes hidden.
  script_ = startRoutine(introRoutine());
}

