#pragma once
// "Wait", the scene a run opens on: it applies the saved orientation and frame rate, plays the start clip full
// screen (letterboxed to the clip's shape), then chooses the first scene: the intro while the intro level has no
// rating in the save game, else the world map, which wipes in white. A clip that cannot play is logged and skipped
// at once.
#include "engine/component.h"
#include "engine/object.h"

class Image;
class LevelInfo;
class SaveGameHandler;
class Scene;
class VideoPlayer;

class WaitScreen : public Component {
 public:
  static constexpr const char* clipPath = "video/breaker.ogv";

  Ref<VideoPlayer> breaker;                     // the start clip
  Ref<Image> screen;                            // shows the clip's picture
  SaveGameHandler* saveGameHandler = nullptr;  // none: the engine's shared one
  const LevelInfo* introLevel = nullptr;        // none: there is no intro to play

  void onStart() override;
  // Loads the first scene (once).
  void startGame();

 private:
  SaveGameHandler& handler();
  bool started_ = false;
};

void buildWaitScene(Scene& scene);
