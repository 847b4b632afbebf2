/*
 * Runs the shop scene: it switches between the two lists, answers the back key and leaves by one
 * of two routes. Section changes go through showSection, which folds the other list and fades the
 * background. Both exits set leaving_, which is not cleared again, so the first one wins; each
 * then runs a coroutine that ends by loading the next scene.
 */
#include "shop/shop_scene.h"

#include "anim/audio_effect.h"
#include "anim/audio_effect_fade.h"
#include "anim/background_color_animation.h"
#include "anim/scale_animation.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "interface/ui_wipe_transition.h"
#include "play/native_bridge.h"
#include "play/scene_names.h"
#include "play/world_map_transition.h"
#include "progress/save_game_handler.h"
#include "shop/shop_section.h"
#include "shop/shop_settings.h"

void ShopScene::onStart() {
  Log::info("Opening shop");
  // Overrides the player's chosen rate while the shop is open; leaveRoutine puts that choice back.
  engine().device().targetFrameRate = NativeBridge::proMotionSupport(engine()) ? 120 : 60;  // smoother scrolling
  Ref<ShopScene> self(this);
  if (Button* close = closeButton.get())
    close->onClick.addListener([self] {
      if (ShopScene* s = self.get()) s->goToLevelSelect();
    });
  showSettingsSection();
}

void ShopScene::showSection(ShopSection& section, std::optional<Color> color) {
  for (const Ref<ShopSection>* other : {&settingsSection, &languagesSection})
    if (ShopSection* s = other->get(); s && s != &section) s->animateOut();
  section.animateIn();
  if (!color) return;
  if (BackgroundColorAnimation* fade = colorAnimation.get()) {
    fade->toColor = *color;
    // Starts from the colour on screen, so a fade begun during another one does not jump.
    fade->useCurrentColor = true;
    fade->beginAnimation();
  }
}

void ShopScene::showSettingsSection() {
  if (ShopSection* s = settingsSection.get()) showSection(*s, settingsSectionColor);
}

void ShopScene::showLanguagesSection() {
  if (ShopSection* s = languagesSection.get()) showSection(*s, settingsSectionColor);
}

// Undoes one layer at a press: first an open dialog, then the languages list, then the shop
// itself. A languages list already on its way out no longer counts, so a second quick press leaves
// the shop.
void ShopScene::onBackButton() {
  if (leaving_) return;
  if (ShopSettings* s = settings.get(); s && s->closeDialog()) return;
  ShopSection* languages = languagesSection.get();
  if (languages && languages->object().activeInHierarchy() &&
      languages->animationState() != ShopSection::State::animatingOut) {
    showSettingsSection();
    return;
  }
  goToLevelSelect();
}

void ShopScene::goToLevelSelect() {
  if (leaving_) return;
  leaving_ = true;
  startRoutine(leaveRoutine());
}

void ShopScene::goToScene(const std::string& sceneName, SceneArgs args) {
  if (leaving_) return;
  leaving_ = true;
  startRoutine(goToSceneRoutine(sceneName, std::move(args)));
}

void ShopScene::fadeMusicOut() {
  // Neither the music nor its fade effect is required; without them the exit is silent about it
  // and goes on.
  if (AudioEffect* tune = music.get())
    if (AudioEffectFade* fade = tune->fadeEffect()) fade->fadeOut();
}

// Sections, music and close button go out together, but only the button's animation is waited for;
// without it the map loads at once.
Routine ShopScene::leaveRoutine() {
  for (const Ref<ShopSection>* section : {&settingsSection, &languagesSection})
    if (ShopSection* s = section->get()) s->animateOut();
  fadeMusicOut();
  if (ScaleAnimation* pop = closeButtonAnimation.get()) {
    pop->resetAnimation(true);
    co_await pop->animationRoutine();
  }
  // The shop's own pace ends with it: the game goes on at the player's frame rate.
  engine().device().targetFrameRate = static_cast<int>(engine().shared<SaveGameHandler>().getSaveGame().fpsSetting);
  // The map opens covered in the colour the shop ends on, so the change of scene does not show.
  WorldMapTransition& handOver = engine().shared<WorldMapTransition>();
  // Read at the end, so that a background still fading hands over the colour it has really
  // reached.
  if (Camera* c = camera.get()) handOver.color = c->backgroundColor;
  handOver.shopTitle = true;
  engine().loadScene(scenes::levelSelect);
}

// The name and arguments are taken by value: the coroutine runs on after goToScene has returned,
// when the caller's string may be gone.
Routine ShopScene::goToSceneRoutine(std::string sceneName, SceneArgs args) {
  fadeMusicOut();
  if (UIWipeTransition* wipe = transition.get()) {
    wipe->object().setActive(true);
    co_await wipe->wipeOutRoutine(std::nullopt, settingsSectionColor);
  }
  engine().loadScene(sceneName, std::move(args));
}
