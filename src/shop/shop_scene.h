#pragma once
// "Shop", the settings scene: two lists (the settings and the languages), one shown at a time, the background
// fading to the settings grey. Leaving (the close button, the back key) goes to the world map, handing it the
// background's colour for its wipe; the credits and the intro, flown again, are behind a grey wipe. The back key in the languages returns to
// the settings.
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_args.h"
#include "play/android_button_handler.h"

class AudioEffect;
class BackgroundColorAnimation;
class Button;
class Camera;
class ScaleAnimation;
class Scene;
class ShopSection;
class ShopSettings;
class UIWipeTransition;

class ShopScene : public Component, public AndroidButtonHandler {
 public:
  // The grey of the settings, shared with the credits' wipes (40/255).
  static inline const Color settingsSectionColor{0.15686275f, 0.15686275f, 0.15686275f, 1};

  Ref<Button> closeButton;
  Ref<ScaleAnimation> closeButtonAnimation;
  Ref<UIWipeTransition> transition;
  Ref<BackgroundColorAnimation> colorAnimation;
  Ref<Camera> camera;
  Ref<AudioEffect> music;
  Ref<ShopSection> settingsSection, languagesSection;
  Ref<ShopSettings> settings;

  // That section slides in and every other out; with a colour, the background fades to it.
  void showSection(ShopSection& section, std::optional<Color> color);
  void showSettingsSection();
  void showLanguagesSection();
  void goToLevelSelect();
  // Fades the music, wipes out in the settings grey and loads the scene with `args`.
  void goToScene(const std::string& sceneName, SceneArgs args = {});
  bool isLeaving() const { return leaving_; }

  int buttonPriority() const override { return 1; }
  void onBackButton() override;
  void onStart() override;

 private:
  Routine leaveRoutine();
  Routine goToSceneRoutine(std::string sceneName, SceneArgs args);
  void fadeMusicOut();
  bool leaving_ = false;
};

void buildShopScene(Scene& scene);
