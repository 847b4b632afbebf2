#pragma once
// "Level select" until the world map is built: the catalogue's regions with their levels as cards showing the
// hats earned; open levels start on a tap, locked ones show a lock. Winning or leaving a level comes back here,
// and the game opens here.
#include <string>

#include "engine/component.h"
#include "play/android_button_handler.h"
#include "play/scene_names.h"

class LevelInfo;
class Scene;
class UIWipeTransition;

class LevelList : public Component, public AndroidButtonHandler {
 public:
  static constexpr const char* sceneName = scenes::levelSelect;

  Ref<UIWipeTransition> wipeTransition;

  // Covers the screen and opens the level's scene.
  void enterLevel(const LevelInfo& level);

  void onStart() override;
  void onBackButton() override;  // leaves the game
  int buttonPriority() const override { return 1; }

 private:
  Routine enterRoutine(std::string levelName, std::string sceneName, std::string levelId);
  bool leaving_ = false;
};

void buildLevelListScene(Scene& scene);
