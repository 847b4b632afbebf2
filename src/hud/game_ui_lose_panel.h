#pragma once
// An end panel of a level that was lost (a crash, the time ran out): retry, or back to the world map.
#include "engine/component.h"
#include "engine/object.h"

class GameUILosePanel : public Component {
 public:
  Ref<SceneObject> backButton;

  // The player may not leave the level (a tutorial).
  void lockIntoLevel();
};
