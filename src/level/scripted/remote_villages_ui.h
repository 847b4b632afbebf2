#pragma once
// The freight tutorial: a script over an ordinary level that teaches passenger colours, setting off full and
// freight airplanes. It watches the red and yellow airports, route drawing and the planes manager; a small
// airplane's landings and the player's routes move `state` on (it only grows), and the lesson's vetoes refuse
// routes that would teach the wrong thing: first the blue airport, then the red or blue one, and from the small
// airplane's landing in yellow on any airplane setting off with two passengers or fewer. Each explanation panel
// stops route drawing, hides the pause button, slows the game, points the camera at its subject and, where the
// lesson needs it, waits for a tap before it gives everything back. Its waits are real seconds.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "level/airport.h"
#include "level/planes_manager.h"
#include "routes/path_selection.h"

class Airplane;
class Button;
class CameraMovement;
class LevelManager;
class UIAlphaAnimation;

class RemoteVillagesUI : public Component,
                         public Airport::Callback,
                         public PathSelection::Callback,
                         public PlanesManager::Callback {
 public:
  enum class State { intro = 0, landedFirst = 1, didFlyToYellow = 2, didLandInYellow = 3, didLandBigAirplane = 4 };

  static constexpr int focusPriority = 1;
  static constexpr int fewestToSetOff = 3;  // an airplane with fewer on board is sent back once yellow is reached

  Ref<CameraMovement> cameraMovement;
  Ref<PathSelection> pathSelection;
  Ref<PlanesManager> planesManager;
  Ref<LevelManager> levelManager;
  Ref<UIAlphaAnimation> colorExplanation, colorExplanationAgain, checkmarkExplanation, freightPlaneExplanation,
      emptyAirplaneWarning;
  Ref<Button> tapToContinue;
  Ref<Airplane> smallAirplane, bigAirplane, freightAirplane;
  Ref<Airport> redAirport, yellowAirport, blueAirport;
  float focusZoom = 30;  // camera distance in along the view while the lesson points at things

  State state() const { return state_; }
  bool isWaitingForTapToContinue() const { return waitingForTapToContinue_; }
  void continueAfterTap() { waitingForTapToContinue_ = false; }

  // Airport::Callback
  void didDockAirplane(Airport& airport, Airplane& airplane) override;
  // PathSelection::Callback
  bool shouldAcceptPath(PathSelection& selection) override;
  void pathMoved(PathSelection& selection, Vec3 endPoint, bool& hasCollision) override;
  // PlanesManager::Callback
  void freightAirplaneSelected(PlanesManager& planesManager) override;

  void onStart() override;
  void update() override;

 private:
  void advance(State next);
  // The airport the drawn route's last point selects, or none for an empty route.
  Airport* routeTarget(PathSelection& selection) const;
  void setTimeControl(PathSelection::TimeControl control);
  void focusOn(Vec3 point);

  Routine lessonRoutine();
  // A panel: the common opening and closing around `body`.
  Routine playPanel(Ref<UIAlphaAnimation> panel, Routine body);
  Routine colorExplanationSteps();
  Routine colorReminderSteps();
  Routine checkmarkSteps();
  Routine freightSteps();
  Routine emptyAirplaneSteps(Ref<Airplane> airplane);
  Routine waitForTapToContinue();

  State state_ = State::intro;
  bool waitingForTapToContinue_ = false;
  bool showColorExplanation_ = true;
  bool showColorExplanationAgain_ = false;
  bool keepFocusOnFreightPlane_ = false;
  bool showFreightPlaneExplanation_ = false;
  Ref<Airplane> emptyAirplaneForWarning_;
};
