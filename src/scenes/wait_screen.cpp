/*
 * Plays a start clip and moves on to the first scene. onStart hooks up the player's ended and
 * failed events before playing, and both lead to startGame, as does a missing player. The started_
 * flag lets just the first of these calls through.
 */
#include "scenes/wait_screen.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "engine/video/video_player.h"
#include "play/intro_start.h"
#include "play/scene_names.h"
#include "play/world_map_transition.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"

SaveGameHandler& WaitScreen::handler() {
  return saveGameHandler ? *saveGameHandler : engine().shared<SaveGameHandler>();
}

void WaitScreen::onStart() {
  VideoPlayer* player = breaker.get();
  // The listeners capture a Ref, so an event that comes after this component is gone is ignored.
  Ref<WaitScreen> self(this);
  if (player) {
    player->ended.addListener([self] {
      if (WaitScreen* w = self.get()) w->startGame();
    });
    player->failed.addListener([self](std::string reason) {
      Log::error("Couldn't play breaker: " + reason);
      if (WaitScreen* w = self.get()) w->startGame();
    });
  }
  // Settings are applied before the clip, so it already plays in the saved orientation and at the
  // saved frame rate.
  handler().getSaveGame().applyOrientationSetting();
  engine().device().targetFrameRate = static_cast<int>(handler().getSaveGame().fpsSetting);
  engine().device().neverSleep = true;
  if (!player) {
    startGame();
    return;
  }
  Log::info("Playing breaker: " + player->path);
  player->play();
  // Checked after play(): an unprepared player has no picture to show, and the image stays
  // disabled.
  if (Image* image = screen.get(); image && player->isPrepared()) {
    image->setSprite(player->sprite());
    image->setEnabled(true);
  }
}

void WaitScreen::startGame() {
  if (started_) return;
  started_ = true;
  if (introLevel && introLevel->getRating(handler().getSaveGame()) == LevelRating::none) {
    startIntro(engine());
    return;
  }
  // Set before the load, so the colour is already in place when the map scene starts.
  engine().shared<WorldMapTransition>().color = Color::white();
  engine().loadScene(scenes::levelSelect);
}

void buildWaitScene(Scene& scene) {
  SceneObject& cameraObject = scene.createObject("Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.addComponent<Camera>().backgroundColor = Color::black();  // the letterbox bars

  Canvas& canvas = createCanvas(scene, "Canvas", {1280, 720}, 0.5f);
  RectTransform& screenRect = createUIObject(scene, "Breaker", &canvas.rectTransform());
  screenRect.stretch();
  Image& image = screenRect.object().addComponent<Image>();
  image.setPreserveAspect(true);
  image.raycastTarget = false;
  image.setEnabled(false);  // until there is a picture to show
  VideoPlayer& player = screenRect.object().addComponent<VideoPlayer>();
  player.path = WaitScreen::clipPath;

  WaitScreen& wait = scene.createObject("Wait screen").addComponent<WaitScreen>();
  wait.breaker = &player;
  wait.screen = &image;
  wait.introLevel = scene.engine().shared<SaveGameHandler>().levelWithId(std::string(introLevelId));
}
