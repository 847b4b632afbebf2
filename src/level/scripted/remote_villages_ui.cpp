/*
 * Runs the lesson as one long routine fed by callbacks. Landings and drawn routes move state_ on
 * or raise a flag; the routine looks at both once a frame while it waits and plays the panel that
 * is due, so the callbacks never open a panel themselves. playPanel wraps each set of steps: the
 * steps aim the camera, set the speed and wait, and playPanel undoes it all afterwards. The
 * references must be set before onStart, which registers the callbacks once and skips whatever is
 * null.
 */
#include "level/scripted/remote_villages_ui.h"

#include "anim/ui_alpha_animation.h"
#include "camera/camera_movement.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "level/airplane.h"
#include "level/level_manager.h"
#include "level/level_ui.h"
#include "level/scripted/tutorial_interface.h"

using TimeControl = PathSelection::TimeControl;

namespace {
const char* stateName(RemoteVillagesUI::State s) {
  switch (s) {
    case RemoteVillagesUI::State::intro: return "intro";
    case RemoteVillagesUI::State::landedFirst: return "landed first";
    case RemoteVillagesUI::State::didFlyToYellow: return "flew to yellow";
    case RemoteVillagesUI::State::didLandInYellow: return "landed in yellow";
    case RemoteVillagesUI::State::didLandBigAirplane: return "landed the big airplane";
  }
  return "?";
}
}  // namespace

// Takes one step at a time and ignores anything else: from landedFirst (1) it accepts
// didFlyToYellow (2) but not didLandInYellow (3), nor a repeat of 1.
void RemoteVillagesUI::advance(State next) {
  if (static_cast<int>(state_) + 1 != static_cast<int>(next)) return;
  state_ = next;
  Log::info("Freight tutorial step " + std::to_string(static_cast<int>(next)) + ": " + stateName(next));
}

// A null result also covers a missing planes manager. shouldAcceptPath never refuses a route
// because of a null target.
Airport* RemoteVillagesUI::routeTarget(PathSelection& selection) const {
  PlanesManager* planes = planesManager.get();
  if (!planes || selection.path().empty()) return nullptr;
  return planes->selectedAirportForPoint(selection.path().back());
}

// Each landing counts only in the state that expects it. The big airplane may land in red or
// yellow, but only after the small one has reached yellow; an earlier landing is not remembered.
void RemoteVillagesUI::didDockAirplane(Airport& airport, Airplane& airplane) {
  bool small = &airplane == smallAirplane.get(), big = &airplane == bigAirplane.get();
  if (small && &airport == redAirport.get() && state_ == State::intro) advance(State::landedFirst);
  if (small && &airport == yellowAirport.get() && state_ == State::didFlyToYellow) advance(State::didLandInYellow);
  bool watched = &airport == redAirport.get() || &airport == yellowAirport.get();
  if (big && watched && state_ == State::didLandInYellow) advance(State::didLandBigAirplane);
}

// Refuses routes by lesson state. A refusal only raises a flag or stores the airplane;
// lessonRoutine shows the matching panel later.
bool RemoteVillagesUI::shouldAcceptPath(PathSelection& selection) {
  Airport* target = routeTarget(selection);
  bool empty = selection.path().empty();
  switch (state_) {
    case State::landedFirst:
      if (empty) return false;
      // Only blue is refused here. A route to red or to no airport passes too and moves the state
      // on, after which the stricter case below judges the next route.
      if (target && target == blueAirport.get()) {
        Log::info("Freight tutorial: route to blue refused, the passengers are for yellow");
        showColorExplanation_ = true;
        return false;
      }
      advance(State::didFlyToYellow);
      return true;
    case State::didFlyToYellow:
      if (empty) return false;
      if (target && (target == blueAirport.get() || target == redAirport.get())) {
        Log::info("Freight tutorial: route refused, the passengers are for yellow");
        showColorExplanationAgain_ = true;
        return false;
      }
      return true;
    default: {
      PlanesManager* planes = planesManager.get();
      Airplane* moving = planes ? planes->movingAirplane.get() : nullptr;
      // Three on board may leave, two are refused. With no moving airplane there is nothing to
      // count, so the route passes.
      if (!moving || moving->getPassengerCount() >= fewestToSetOff) return true;
      Log::info("Freight tutorial: route refused, " + moving->description() + " has " +
                std::to_string(moving->getPassengerCount()) + " passengers on board");
      emptyAirplaneForWarning_ = Ref<Airplane>(*moving);
      return false;
    }
  }
}

// Clears the collision flag on every move of the route, whatever was found before.
void RemoteVillagesUI::pathMoved(PathSelection&, Vec3, bool& hasCollision) { hasCollision = false; }

void RemoteVillagesUI::freightAirplaneSelected(PlanesManager&) {
  // Logs only the touch that raises the flag; the flag then stays up until lessonRoutine reaches
  // the freight panel.
  if (!showFreightPlaneExplanation_) Log::info("Freight tutorial: the freight airplane touched");
  showFreightPlaneExplanation_ = true;
}

void RemoteVillagesUI::setTimeControl(TimeControl control) {
  if (PathSelection* drawing = pathSelection.get()) drawing->setTimeControl(control);
}

void RemoteVillagesUI::focusOn(Vec3 point) {
  if (CameraMovement* camera = cameraMovement.get()) camera->requestFocus(point, *this, focusPriority);
}

void RemoteVillagesUI::onStart() {
  // Blue is not watched, since no step of the lesson depends on a landing there.
  for (const Ref<Airport>& airport : {redAirport, yellowAirport})
    if (Airport* a = airport.get()) a->callbacks.addUnique(*this);
  if (PathSelection* drawing = pathSelection.get()) drawing->registerCallback(*this);
  if (PlanesManager* planes = planesManager.get()) planes->callbacks.addUnique(*this);
  Ref<RemoteVillagesUI> self(this);
  if (Button* tap = tapToContinue.get()) tap->onClick.addListener([self] {
    if (RemoteVillagesUI* lesson = self.get()) lesson->continueAfterTap();
  });
  // Keeps the camera moving at full speed while the panels slow the game.
  if (CameraMovement* camera = cameraMovement.get()) camera->setIgnoreTimeScale(true);
  startRoutine(lessonRoutine());
}

// The freight airplane keeps flying while its panel is open, so its focus point is renewed every
// frame; the other panels ask for theirs once.
void RemoteVillagesUI::update() {
  if (!keepFocusOnFreightPlane_) return;
  if (Airplane* freight = freightAirplane.get()) focusOn(freight->transform().position());
}

Routine RemoteVillagesUI::lessonRoutine() {
  // Drawing stays off until the first colour panel closes, because playPanel turns it back on at
  // its end.
  if (PathSelection* drawing = pathSelection.get()) drawing->setEnabled(false);
  while (state_ < State::landedFirst) co_await nextFrame();
  if (CameraMovement* camera = cameraMovement.get()) camera->focusZoom = focusZoom;

  // The colour lesson, again in full or as a reminder each time a route goes to the wrong airport.
  while (true) {
    // This flag starts out true, so the full explanation plays once before any route has been
    // refused.
    if (showColorExplanation_) {
      co_await playPanel(colorExplanation, colorExplanationSteps());
      showColorExplanation_ = false;
    } else if (showColorExplanationAgain_) {
      co_await playPanel(colorExplanationAgain, colorReminderSteps());
      showColorExplanationAgain_ = false;
    } else {
      break;
    }
    // Wakes for the landing in yellow or for a refusal. The flags are tested again at the top, so
    // a panel still due plays before the loop ends.
    while (state_ < State::didLandInYellow && !showColorExplanation_ && !showColorExplanationAgain_)
      co_await nextFrame();
  }

  while (state_ < State::didLandBigAirplane) {
    if (Ref<Airplane> empty = emptyAirplaneForWarning_) {
      co_await playPanel(emptyAirplaneWarning, emptyAirplaneSteps(empty));
      // Cleared only after the panel, so one refusal shows one warning; the next refusal sets it
      // again.
      emptyAirplaneForWarning_ = Ref<Airplane>();
    } else {
      co_await nextFrame();
    }
  }
  co_await playPanel(checkmarkExplanation, checkmarkSteps());

  // Touching the freight airplane earlier leaves its explanation due until now.
  while (!showFreightPlaneExplanation_) co_await nextFrame();
  showFreightPlaneExplanation_ = false;
  co_await playPanel(freightPlaneExplanation, freightSteps());
  Log::info("Freight tutorial: the lesson is over");
}

// The steps need not restore camera or speed themselves, as this does it for them once they
// finish.
Routine RemoteVillagesUI::playPanel(Ref<UIAlphaAnimation> panel, Routine body) {
  LevelManager* manager = levelManager.get();
  if (LevelUI* ui = manager ? manager->gameUI() : nullptr) ui->setPauseButtonVisible(false);
  if (PathSelection* drawing = pathSelection.get()) drawing->setEnabled(false);
  if (UIAlphaAnimation* fade = panel.get()) {
    Log::info("Freight tutorial: showing " + fade->object().name());
    tutorial::show(*fade);
  }
  co_await body;
  if (CameraMovement* camera = cameraMovement.get()) camera->unrequestFocus(*this);
  setTimeControl(TimeControl::normal);
  if (UIAlphaAnimation* fade = panel.get()) tutorial::hide(*fade);
  if (PathSelection* drawing = pathSelection.get()) drawing->setEnabled(true);
  // Fetched again because the steps span many frames, in which the manager may have gone.
  manager = levelManager.get();
  if (LevelUI* ui = manager ? manager->gameUI() : nullptr) ui->setPauseButtonVisible(true);
}

// The tap button appears after 0.5 + 2 + 2 = 4.5 real seconds, the game slowing in two stages on
// the way.
Routine RemoteVillagesUI::colorExplanationSteps() {
  co_await waitReal(0.5f);
  if (Airplane* small = smallAirplane.get()) focusOn(small->transform().position());
  setTimeControl(TimeControl::aBitSlow);
  co_await waitReal(2);
  setTimeControl(TimeControl::slow);
  if (Airport* yellow = yellowAirport.get()) focusOn(yellow->transform().position());
  co_await waitReal(2);
  co_await waitForTapToContinue();
}

// Closes by itself after two seconds, with no tap needed.
Routine RemoteVillagesUI::colorReminderSteps() {
  if (Airport* yellow = yellowAirport.get()) focusOn(yellow->transform().position());
  setTimeControl(TimeControl::aBitSlow);
  co_await waitReal(2);
}

Routine RemoteVillagesUI::checkmarkSteps() {
  co_await waitReal(0.5f);
  if (Airplane* big = bigAirplane.get()) focusOn(big->transform().position());
  setTimeControl(TimeControl::aBitSlow);
  co_await waitReal(2);
  co_await waitForTapToContinue();
}

Routine RemoteVillagesUI::freightSteps() {
  co_await waitReal(0.5f);
  if (Airplane* freight = freightAirplane.get()) focusOn(freight->transform().position());
  setTimeControl(TimeControl::slow);
  keepFocusOnFreightPlane_ = true;
  co_await waitReal(2);
  co_await waitForTapToContinue();
  // Must be cleared before playPanel releases the camera, or update would request the focus again
  // on the next frame.
  keepFocusOnFreightPlane_ = false;
}

Routine RemoteVillagesUI::emptyAirplaneSteps(Ref<Airplane> airplane) {
  if (Airplane* a = airplane.get()) focusOn(a->transform().position());
  setTimeControl(TimeControl::aBitSlow);
  co_await waitReal(1);
  setTimeControl(TimeControl::slow);
  co_await waitForTapToContinue();
}

Routine RemoteVillagesUI::waitForTapToContinue() {
  // Set on entry, so a tap from before this wait cannot end it.
  waitingForTapToContinue_ = true;
  Log::info("Freight tutorial: tap to continue");
  if (Button* tap = tapToContinue.get()) tap->object().setActive(true);
  while (waitingForTapToContinue_) co_await nextFrame();
  if (Button* tap = tapToContinue.get()) tap->object().setActive(false);
}
