#pragma once
// The Christmas level's ending. When the level is won the win screen waits: the sleigh (one of the player's
// airplanes) flies a last route under the camera's eye, into the mountain, where it explodes and the mountain is
// left blasted; four seconds later the win screen shows with the winning jingle. A sleigh that never reaches the
// mountain (crashed elsewhere, or still flying after `giveUpSeconds`) ends it all the same. Lost, the level ends
// as any other. Lives on the level controller's object; scaled seconds.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "level/level_manager.h"

class AirplaneTrigger;
class CameraMovement;
class CameraShake;
class LevelMusic;
class SceneObject;

class SavingSantaLevel : public Component, public LevelManager::Callback {
 public:
  static constexpr int focusPriority = 1000;
  static constexpr float takeOffSeconds = 3;     // before the camera follows the sleigh
  static constexpr float afterBlastSeconds = 4;  // the blast and the mountain before the win screen
  static constexpr float giveUpSeconds = 20;     // a sleigh that has not reached the mountain by then never will

  Ref<CameraMovement> cameraMovement;
  Ref<CameraShake> cameraShake;
  Ref<AirplaneTrigger> santaTrigger;  // at the mountain
  Template explosionPrefab;
  Ref<LevelMusic> music;
  LevelManager::AirplaneRoute finalRoute;  // the sleigh and where it heads
  Ref<SceneObject> mountainBefore, mountainAfter;
  Ref<LevelManager> levelManager;
  bool santaHasStarted = false;
  bool santaHasCrashed = false;

  // LevelManager::Callback
  void onLevelWin(LevelRating rating, LevelManager& manager, bool& shouldNotShowWinScreen) override;
  void onLevelLose(LevelManager& manager, bool& shouldNotShowCrashScreen) override;

  void onStart() override;

 private:
  Routine endRoutine();
  void santaTriggered();
  void showWin();

  bool setOff_ = false;        // the last route has begun
  bool reachedEarly_ = false;  // the sleigh reached the mountain before the camera followed it
};
