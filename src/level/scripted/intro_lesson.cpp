// The intro's routines: the opening with its logo sequence, the lesson step by step, and the crash that starts
// the scene again.
#include "anim/audio_effect.h"
#include "anim/ui_alpha_animation.h"
#include "camera/camera_movement.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "interface/ui_focus_on.h"
#include "level/airplane.h"
#include "level/airplane_trigger.h"
#include "level/level_music.h"
#include "level/scripted/intro_ui.h"
#include "level/scripted/tutorial_interface.h"
#include "level/scripted/ui_drag_finger.h"
#include "play/level_scene_args.h"
#include "progress/level_info.h"

using TimeControl = PathSelection::TimeControl;

// Runs the whole intro in order, the logo opening and then the lesson. After a crash the logo is
// left out and the routine just waits five seconds before the lesson.
Routine IntroUI::introRoutine() {
  if (!skipBeginning) {
    if (CameraMovement* camera = cameraMovement.get()) camera->focusZoom = logoFocusZoom;
    if (VideoPlayer* video = logoVideoPlayer.get()) {
      // The clip is started here for two frames and paused again, well before it is shown.
      // isPrepared is asked right after play(), so videoReady_ tells whether the clip was ready at
      // that moment, not two frames later.
      video->play();
      videoReady_ = video->isPrepared();
      co_await nextFrame();
      co_await nextFrame();
      video->pause();
    }
    co_await introStartRoutine();
  } else {
    co_await wait(5);
  }
  co_await introAnimationRoutine();
}

// Starts the "presents" label and the zoom-out side by side without awaiting them, then after five
// seconds plays the sound with either the clip or the written title. From the sound on, the clip's
// branch takes about 10 seconds (4 + 6) and the title's about 11 (1 + 4 + 6).
Routine IntroUI::introStartRoutine() {
  if (Image* image = logoVideoRenderer.get())
    if (VideoPlayer* video = logoVideoPlayer.get()) image->setSprite(video->sprite());
  startRoutine(showLabel(presentsLabel, 0, 4));
  startRoutine(cameraZoomOutRoutine());
  co_await wait(5);
  if (AudioEffect* sound = logoSound.get()) sound->play();
  // Five seconds have passed since the trial start in introRoutine, so a failure reported in that
  // time is already in videoError_.
  if (videoError_ || !videoReady_) {
    co_await showLabel(titleLabel, 1, 4);
    if (SceneObject* parent = logoVideoParent.get()) parent->setActive(false);
    co_await wait(6);
    co_return;
  }
  if (VideoPlayer* video = logoVideoPlayer.get()) video->play();
  // The picture appears once the clip plays, not on the frame it was prepared in.
  if (SceneObject* parent = logoVideoParent.get()) {
    parent->setActive(true);
    // At a thousandth of its size the card is active but practically invisible for the two frames
    // below.
    parent->transform().setLocalScale(Vec3{0.001f});
    co_await nextFrame();
    co_await nextFrame();
    parent->transform().setLocalScale(Vec3{1});
  }
  co_await wait(4);
  co_await wait(6);
}

// Moves focusZoom from the logo's value to the lesson's along cameraZoomOutCurve. Progress is
// clamped to 0..1 but the blend is not, so the curve itself may overshoot. The end is tested after
// the zoom is written, so the last pass leaves it at the curve's value for 1.
Routine IntroUI::cameraZoomOutRoutine() {
  double start = engine().clock().time();
  while (true) {
    float t = static_cast<float>((engine().clock().time() - start) / logoZoomOutSeconds);
    if (CameraMovement* camera = cameraMovement.get())
      camera->focusZoom = math::lerpUnclamped(logoFocusZoom, lessonFocusZoom, cameraZoomOutCurve.evaluate(math::clamp01(t)));
    if (t >= 1) co_return;
    co_await nextFrame();
  }
}

// A `hideAfter` of zero or less leaves the label up. The label is looked up again after the wait
// because it may be gone by then.
Routine IntroUI::showLabel(Ref<UIAlphaAnimation> label, float delay, float hideAfter) {
  if (delay > 0) co_await wait(delay);
  if (UIAlphaAnimation* fade = label.get()) tutorial::show(*fade);
  if (hideAfter <= 0) co_return;
  co_await wait(hideAfter);
  if (UIAlphaAnimation* fade = label.get()) tutorial::hide(*fade);
}

// Holds the script until the flag is cleared, then puts time back to normal whatever it was
// before. On a replay it returns without touching time at all, which is why callers that slowed
// the game beforehand set normal time themselves afterwards.
Routine IntroUI::waitForTapToContinue(TimeControl timeScale) {
  if (skipBeginning) co_return;  // played again after a crash: the player has read it all before
  waitingForTapToContinue_ = true;
  Log::info("Intro: tap to continue");
  if (Button* tap = tapToContinue.get()) tap->object().setActive(true);
  setTimeControl(timeScale);
  co_await waitUntil([this] { return !waitingForTapToContinue_; });
  setTimeControl(TimeControl::normal);
  if (Button* tap = tapToContinue.get()) tap->object().setActive(false);
}

namespace {
void show(const Ref<UIAlphaAnimation>& label) {
  if (UIAlphaAnimation* fade = label.get()) tutorial::show(*fade);
}
void hide(const Ref<UIAlphaAnimation>& label) {
  if (UIAlphaAnimation* fade = label.get()) tutorial::hide(*fade);
}
// A missing airport or airplane gives null, which showFinger takes as a reason to show nothing.
SceneObject* objectOf(const Ref<Airport>& airport) { return airport ? &airport->object() : nullptr; }
SceneObject* objectOf(Airplane* airplane) { return airplane ? &airplane->object() : nullptr; }
}  // namespace

// The lesson itself. This routine shows, hides and slows things, while the player's routes and
// landings move state_ on through pathEnded and didDockAirplane. Its waits use atLeast rather than
// isIn, so a step the player has already passed doesn't hold the script up.
Routine IntroUI::introAnimationRoutine() {
  Airplane* second = secondAirplaneRoute.airplane.get();
  show(passengerPickupExplanation);

  co_await waitUntil([this] { return atLeast(State::didFirstLanding); });
  if (CameraMovement* camera = cameraMovement.get()) {
    camera->portraitFocusZoomMultiplier = 2;
    camera->focusZoom = logoFocusZoom;
  }
  focusOnYellowAirplane();
  setTimeControl(TimeControl::aBitSlow);
  co_await waitReal(3);
  co_await waitForTapToContinue(TimeControl::verySlow);

  setTimeControl(TimeControl::normal);
  hide(passengerPickupExplanation);
  dropFocus();
  co_await waitReal(1);

  show(dragLineExplanation);
  showFinger(dragFingerFade.get(), objectOf(yellowAirplane()), objectOf(blueAirport));
  setTimeControl(TimeControl::normal);
  // Drawing has been off since onStart; only now can the player route an airplane.
  if (PathSelection* drawing = pathSelection.get()) drawing->setEnabled(true);
  co_await waitUntil([this] { return atLeast(State::didFirstDragRedToBlue); });
  hide(dragLineExplanation);
  hideFinger(dragFingerFade.get());

  co_await waitUntil([this] { return atLeast(State::didLandInBlueAfterFirstDrag); });
  focusOnYellowAirplane();
  if (CameraMovement* camera = cameraMovement.get()) camera->focusZoom = logoFocusZoom;
  setTimeControl(TimeControl::aBitSlow);
  // Unlike show(), this fade is awaited, so the four seconds below count from its end.
  if (UIAlphaAnimation* fade = passengerDeliverExplanation.get()) {
    fade->object().setActive(true);
    fade->resetAnimation(false);
    co_await fade->performRoutine(fade->fromValue, fade->toValue);
  }
  co_await waitReal(4);
  co_await waitForTapToContinue(TimeControl::verySlow);

  setTimeControl(TimeControl::normal);
  hide(passengerDeliverExplanation);
  dropFocus();
  co_await waitReal(0.5f);

  show(winConditionExplanation);
  co_await wait(1);
  if (LevelUI* interface = ui()) {
    interface->setPassengersVisible(true);
    interface->popPassengersPanel();
    if (UIFocusOn* focus = focusOn.get())
      if (RectTransform* panel = interface->passengersPanelRect()) focus->focusOnUI(*panel, 0);
  }
  co_await wait(0.3f);
  co_await waitForTapToContinue(TimeControl::verySlow);

  if (LevelUI* interface = ui())
    if (UIFocusOn* focus = focusOn.get())
      if (RectTransform* panel = interface->timePanelRect()) focus->focusOnUI(*panel, 0.5f);
  hide(winConditionExplanation);
  co_await wait(0.2f);

  // onStart stopped the countdown; it runs from here on, as the panel that shows it appears.
  if (LevelManager* manager = levelManager.get()) manager->stopTimeCountdown = false;
  if (LevelUI* interface = ui()) {
    interface->setTimeVisible(true);
    interface->popTimePanel();
  }
  show(loseConditionExplanation);
  co_await wait(0.3f);
  co_await waitForTapToContinue(TimeControl::aBitSlow);

  hide(loseConditionExplanation);
  if (UIFocusOn* focus = focusOn.get()) focus->unfocus();

  double lessonShown = engine().clock().time();
  bool fingerShown = false;
  co_await waitUntil([&] {
    // The finger comes up once at most, after 0.1 seconds and only while the route back to red is
    // still undrawn. A player who was quicker never sees it, hence the check before it is hidden.
    if (isIn(State::didLandInBlueAfterFirstDrag) && !fingerShown && engine().clock().time() - lessonShown > 0.1) {
      fingerShown = true;
      showFinger(dragFinger2Fade.get(), objectOf(yellowAirplane()), objectOf(redAirport));
    }
    return atLeast(State::didSecondDragBlueToRed);
  });
  if (fingerShown) hideFinger(dragFinger2Fade.get());

  co_await waitUntil([this] { return atLeast(State::didLandInRedSecondTime); });
  show(checkmarkExplanation);
  setTimeControl(TimeControl::aBitSlow);
  if (UIFocusOn* focus = focusOn.get())
    if (Airplane* yellow = yellowAirplane()) focus->focusOnObject(yellow->object());
  co_await waitReal(4);
  co_await waitForTapToContinue(TimeControl::slow);
  hide(checkmarkExplanation);
  setTimeControl(TimeControl::normal);
  if (UIFocusOn* focus = focusOn.get()) focus->unfocus();

  co_await waitUntil([this] { return atLeast(State::didThirdDragRedToBlue); });
  if (Airplane* black = blackAirplaneRoute.airplane.get()) {
    black->object().setActive(true);
    if (LevelManager* manager = levelManager.get()) manager->setAirplaneRoute(blackAirplaneRoute);
  }
  // Off until now, so the yellow airplane's earlier flights can't set takeoffTriggered_, which
  // pathEnded asks for before it counts the reroute.
  if (AirplaneTrigger* trigger = takeoffTrigger.get()) trigger->object().setActive(true);

  co_await waitUntil([this] { return takeoffTriggered_; });
  setTimeControl(TimeControl::slow);
  show(dontCrashExplanation);
  co_await waitReal(2);
  // No hide() follows for this label: its animation is run here and awaited, and the next
  // explanation appears only once it is done.
  if (UIAlphaAnimation* fade = dontCrashExplanation.get()) {
    fade->resetAnimation(true);
    co_await fade->animationRoutine();
  }

  show(dragMidairExplanation);
  showFinger(dragFinger3Fade.get(), objectOf(yellowAirplane()), objectOf(blueAirport));
  double waitFrom = engine().clock().unscaledTime();
  co_await waitUntil([&] {
    // The game is slow already, so the two seconds are counted in unscaled time; after them it
    // slows further until the reroute is drawn.
    if (engine().clock().unscaledTime() - waitFrom > 2) setTimeControl(TimeControl::verySlow);
    return atLeast(State::didDragAwayFromAirplaneToBlue);
  });
  hide(dragMidairExplanation);
  hideFinger(dragFinger3Fade.get());
  setTimeControl(TimeControl::normal);
  co_await wait(4);

  if (second) {
    second->object().setActive(true);
    if (LevelManager* manager = levelManager.get()) manager->setAirplaneRoute(secondAirplaneRoute);
  }
  co_await wait(1);
  show(secondAirplaneExplanation);
  if (UIFocusOn* focus = focusOn.get())
    if (second) focus->focusOnObject(second->object());
  co_await wait(2);
  co_await waitForTapToContinue(TimeControl::slow);
  setTimeControl(TimeControl::normal);
  if (UIFocusOn* focus = focusOn.get()) focus->unfocus();
  hide(secondAirplaneExplanation);

  co_await waitUntil([this] { return atLeast(State::didLandSecondAirplane); });
  co_await wait(2);
  showFinger(dragFingerFade.get(), objectOf(second), objectOf(blueAirport));

  std::optional<double> blueFreeSince;
  co_await waitUntil([&] {
    Airport* blue = blueAirport.get();
    // Keeps the first moment blue stood empty and never clears it, so a later docking doesn't
    // restart the count. If blue is first free at 40.0, time slows once the clock passes 42.0,
    // unless the second airplane has its route by then.
    if (!blueFreeSince && blue && !blue->dockedPlane()) blueFreeSince = engine().clock().time();
    if (blueFreeSince && engine().clock().time() - *blueFreeSince > 2) setTimeControl(TimeControl::slow);
    return atLeast(State::didDragSecondAirplane);
  });
  setTimeControl(TimeControl::normal);
  hideFinger(dragFingerFade.get());
  co_await wait(2);

  Airport* blue = blueAirport.get();
  // The last step sends an airplane out of blue. With none docked there the script ends here, in
  // normal time.
  if (!blue || !blue->dockedPlane()) co_return;
  showFinger(dragFinger2Fade.get(), objectOf(blue->dockedPlane()), objectOf(redAirport));
  setTimeControl(TimeControl::slow);
  co_await waitUntil([this] { return atLeast(State::didDragFirstAirplaneAfterSecondAirplaneApproaching); });
  hideFinger(dragFinger2Fade.get());
  setTimeControl(TimeControl::normal);
}

// Takes over from the stopped script after a loss. The scene is loaded last, once the cover is
// white and the music's position is stored; the true asks for the opening without the logo.
// Without level info the id passed on is an empty string.
Routine IntroUI::crashRoutine() {
  co_await wait(2);
  if (UIAlphaAnimation* white = whiteFadePanel.get()) {
    white->object().setActive(true);
    white->resetAnimation(false);
    co_await white->animationRoutine();
  }
  if (LevelMusic* tune = music.get()) tune->storeMusicPosition();
  LevelManager* manager = levelManager.get();
  const LevelInfo* level = manager ? manager->levelInfo() : nullptr;
  engine().loadScene(scene().name(), LevelSceneArgs::of(level ? level->levelId : std::string(), true));
}
