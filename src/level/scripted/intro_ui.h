#pragma once
// The intro tutorial: the first level a new player flies, as a script over an ordinary level. A yellow airplane
// arrives at the red airport under a logo sequence; then the player learns to draw a route to the blue airport,
// what delivering, winning and losing are, to redraw a route in mid-air round a black airplane, and to keep two
// airplanes apart. Events of the level move `state` on (it only grows); the lesson routine waits on it, shows the
// explanations, fingers and highlights, slows the game while the player has to act and waits for a tap to go
// on. A crash fades to white and starts the scene again without the logo sequence, the music going on where it
// was. Waits marked real are real seconds, the others scaled game seconds.
#include <string>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "level/airport.h"
#include "level/level_manager.h"
#include "routes/path_selection.h"

class AirplaneTrigger;
class AudioEffect;
class Button;
class CameraMovement;
class Image;
class LevelMusic;
class PlanesManager;
class SceneObject;
class UIAlphaAnimation;
class UIDragFinger;
class UIFocusOn;
class VideoPlayer;

class IntroUI : public Component,
                public PathSelection::Callback,
                public Airport::Callback,
                public LevelManager::Callback {
 public:
  enum class State {
    introLogosSequence = 0,
    didFirstLanding = 1,
    didFirstDragRedToBlue = 2,
    didLandInBlueAfterFirstDrag = 3,
    didSecondDragBlueToRed = 4,
    didLandInRedSecondTime = 5,
    didThirdDragRedToBlue = 6,
    didDragAwayFromAirplaneToBlue = 7,
    didLandSecondAirplane = 8,
    didDragSecondAirplane = 9,
    didDragFirstAirplaneAfterSecondAirplaneApproaching = 10,
  };

  // One way the level opens: the yellow airplane that arrives, its route to the red airport and how long the
  // camera follows it.
  struct Opening {
    LevelManager::AirplaneRoute yellowAirplaneRoute;
    float cameraAirplaneFollow = 2;  // seconds
  };

  static constexpr int passengersToSetOff = 3;  // the yellow airplane leaves an airport only this full
  static constexpr int focusPriority = 1;

  bool skipBeginning = false;  // the short opening: no logo sequence (after a crash)
  Opening withBeginning, withoutBeginning;
  // Camera distances in along the view: close on the airplane at first, then out to the lesson's view.
  float logoFocusZoom = 45, lessonFocusZoom = 12;
  float logoZoomOutSeconds = 15;
  AnimationCurve cameraZoomOutCurve = AnimationCurve::easeInOut();

  Ref<UIAlphaAnimation> presentsLabel, titleLabel, whiteFadePanel;
  Ref<UIDragFinger> dragFingerFade, dragFinger2Fade, dragFinger3Fade;
  Ref<UIAlphaAnimation> passengerPickupExplanation, passengerDeliverExplanation, dragLineExplanation,
      winConditionExplanation, loseConditionExplanation, checkmarkExplanation, secondAirplaneExplanation,
      dontCrashExplanation, dragMidairExplanation;
  Ref<Button> tapToContinue;
  Ref<Button> skipButton;  // shown when the intro has been won before: the player may leave it
  Ref<UIFocusOn> focusOn;

  Ref<VideoPlayer> logoVideoPlayer;
  Ref<SceneObject> logoVideoParent;
  Ref<Image> logoVideoRenderer;
  Ref<AudioEffect> logoSound;

  Ref<PathSelection> pathSelection;
  Ref<LevelManager> levelManager;
  Ref<PlanesManager> planesManager;
  Ref<AirplaneTrigger> takeoffTrigger;  // on the way out of the red airport
  Ref<LevelMusic> music;
  Ref<CameraMovement> cameraMovement;
  Ref<Airport> blueAirport, redAirport;
  LevelManager::AirplaneRoute secondAirplaneRoute, blackAirplaneRoute;

  State state() const { return state_; }
  Airplane* yellowAirplane() const;
  bool isWaitingForTapToContinue() const { return waitingForTapToContinue_; }
  // Ends the wait for a tap (the tap-to-continue cover does this).
  void continueAfterTap() { waitingForTapToContinue_ = false; }
  // Leaves the intro for the world map (the skip button).
  void skip();

  // PathSelection::Callback
  bool shouldStartPath(PathSelection& selection, Vec3 point) override;
  bool shouldAcceptPath(PathSelection& selection) override;
  void pathMoved(PathSelection& selection, Vec3 endPoint, bool& hasCollision) override;
  void pathEnded(PathSelection& selection) override;
  // Airport::Callback
  void didDockAirplane(Airport& airport, Airplane& airplane) override;
  // LevelManager::Callback
  void onLevelWin(LevelRating rating, LevelManager& manager, bool& shouldNotShowWinScreen) override;
  void onLevelLose(LevelManager& manager, bool& shouldNotShowCrashScreen) override;

  void onStart() override;

 private:
  // Moves on to `next` when the state is the one before it; logs the step.
  void advance(State next);
  bool isIn(State s) const { return state_ == s; }
  bool atLeast(State s) const { return state_ >= s; }
  // The airport the drawn route's last point selects, or none for an empty route.
  Airport* routeTarget(PathSelection& selection) const;
  LevelUI* ui() const;
  void setTimeControl(PathSelection::TimeControl control);
  void focusOnYellowAirplane();
  void dropFocus();
  void showFinger(UIDragFinger* finger, SceneObject* from, SceneObject* to);
  void hideFinger(UIDragFinger* finger);

  Routine introRoutine();
  Routine introStartRoutine();
  Routine introAnimationRoutine();
  Routine cameraZoomOutRoutine();
  Routine showLabel(Ref<UIAlphaAnimation> label, float delay, float hideAfter);
  Routine waitForTapToContinue(PathSelection::TimeControl timeScale);
  Routine crashRoutine();

  State state_ = State::introLogosSequence;
  RoutineHandle script_;
  bool videoReady_ = false, videoError_ = false;
  bool takeoffTriggered_ = false;
  bool waitingForTapToContinue_ = false;
  bool leaving_ = false;
};
