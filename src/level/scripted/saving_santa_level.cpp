/*
 * Puts a last flight between winning and the win screen. On a win, endRoutine sends the sleigh
 * along its final route and follows it with the camera, while santaTriggered, called by the
 * trigger, swaps the mountain and sets off the blast. They meet in shared flags: setOff_ opens the
 * trigger, santaHasStarted lets the blast happen and santaHasCrashed ends the following. The win
 * screen comes after a hit and after a failed flight alike.
 */
#include "level/scripted/saving_santa_level.h"

#include "camera/camera_movement.h"
#include "camera/camera_shake.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/airplane_trigger.h"
#include "level/level_music.h"

void SavingSantaLevel::onStart() {
  if (LevelManager* manager = levelManager.get()) manager->callbacks.addUnique(*this);
  if (AirplaneTrigger* trigger = santaTrigger.get()) trigger->triggerEvent.addListener([this] { santaTriggered(); }, this);
  // Keeps the level's tune going through the last flight; showWin and onLevelLose switch this off
  // before playing their own.
  if (LevelMusic* tune = music.get()) tune->continueLevelMusicAfterGame = true;
}

void SavingSantaLevel::onLevelWin(LevelRating, LevelManager&, bool& shouldNotShowWinScreen) {
  shouldNotShowWinScreen = true;
  startRoutine(endRoutine());
}

void SavingSantaLevel::onLevelLose(LevelManager&, bool& shouldNotShowCrashScreen) {
  shouldNotShowCrashScreen = false;
  if (LevelMusic* tune = music.get()) {
    tune->continueLevelMusicAfterGame = false;
    tune->playLose();
  }
}

Routine SavingSantaLevel::endRoutine() {
  Ref<Airplane> sleigh = finalRoute.airplane;
  // Without an active sleigh the routine still goes on: the loop below gives up on its first pass
  // and the win screen shows.
  if (LevelManager* manager = levelManager.get(); manager && sleigh && sleigh->object().activeInHierarchy()) {
    Log::info("Christmas: " + sleigh->description() + " sets off for the mountain");
    sleigh->environmentCrashingEnabled = false;  // its last route is flown for it, over whatever stands there
    manager->setAirplaneRoute(finalRoute);
    sleigh->setPaused(false);  // the win paused everything
  }
  setOff_ = true;
  co_await wait(takeOffSeconds);
  santaHasStarted = true;
  // Replays an early hit. It must follow santaHasStarted, or the call would only note the hit
  // again.
  if (reachedEarly_) santaTriggered();
  // The time limit counts from the end of the take-off wait, not from the win.
  double started = engine().clock().time();
  while (!santaHasCrashed) {
    Airplane* flying = sleigh.get();
    if (!flying || !flying->object().activeInHierarchy() || engine().clock().time() - started > giveUpSeconds) {
      Log::info("Christmas: the sleigh never reached the mountain");
      break;
    }
    if (CameraMovement* camera = cameraMovement.get())
      camera->requestFocus(flying->transform().position(), *this, focusPriority);
    co_await endOfFrame();
  }
  if (santaHasCrashed) co_await wait(afterBlastSeconds);
  if (CameraMovement* camera = cameraMovement.get()) camera->unrequestFocus(*this);
  showWin();
}

void SavingSantaLevel::showWin() {
  Log::info("Christmas: the win screen shows");
  if (LevelManager* manager = levelManager.get()) manager->showWinScreen();
  if (LevelMusic* tune = music.get()) {
    tune->continueLevelMusicAfterGame = false;
    tune->playWin();
  }
}

void SavingSantaLevel::santaTriggered() {
  if (!setOff_ || santaHasCrashed) return;  // before the win the sleigh flies past the mountain like any airplane
  Airplane* sleigh = finalRoute.airplane.get();
  AirplaneTrigger* trigger = santaTrigger.get();
  Airplane* by = trigger ? trigger->triggeredAirplane.get() : nullptr;
  // When the trigger names no airplane, the sleigh is taken to be the one.
  if (!sleigh || (by && by != sleigh)) return;  // only the sleigh brings the mountain down
  if (!santaHasStarted) {
    // There before the camera follows: the blast waits for it rather than being missed.
    reachedEarly_ = true;
    return;
  }
  Log::info("Christmas: " + sleigh->description() + " hit the mountain");
  // Hiding the sleigh and setting santaHasCrashed happen in one call, so the following loop ends
  // on the flag and does not mistake the hidden sleigh for a failed flight.
  Vec3 at = sleigh->transform().position();
  sleigh->object().setActive(false);
  if (SceneObject* before = mountainBefore.get()) before->setActive(false);
  if (SceneObject* after = mountainAfter.get()) after->setActive(true);
  if (CameraShake* shake = cameraShake.get()) shake->beginAnimation();
  if (explosionPrefab) scene().instantiate(explosionPrefab, at, math::identity());
  santaHasCrashed = true;
}
