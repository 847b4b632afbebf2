/*
 * Steps a button's icon through the newly won hats and sends an icon flying for each one.
 * animateRating launches the icons one at a time, lets them hang briefly, then starts one
 * flyToSlot routine per icon with staggered delays. Those routines run on after animateRating has
 * ended, so a caller learns of arrivals through the counter they share.
 */
#include "worldmap/ui_level_button_rating_animation.h"

#include <cmath>

#include "anim/audio_effect.h"
#include "anim/position_animation.h"
#include "anim/scale_animation.h"
#include "engine/engine.h"
#include "engine/render/particles.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hud/floating_ui.h"
#include "hud/hat_theme.h"
#include "worldmap/ui_level_button.h"

Routine UILevelButtonRatingAnimation::animateRating(LevelRating from, LevelRating to, std::vector<Vec3> starPositions) {
  FloatingUI* floating = floatingUI.get();
  if (ParticleSystem* particles = starsParticles.get(); particles && floating && floating->attachedTo)
    particles->transform().setPosition(floating->attachedTo->transform().position() + Vec3{0, 4, 0});
  // Each run counts from zero, because the caller compares the count with the number of new hats.
  starsAnimated_ = 0;
  Random& random = engine().random();
  std::vector<Ref<PositionAnimation>> flying;
  // Step i awards hat i + 1: going from hat1 to hat3 runs i = 1 and 2 and shows hat2, then hat3.
  for (int i = static_cast<int>(from); i < static_cast<int>(to); ++i) {
    auto hat = static_cast<LevelRating>(i + 1);
    if (UILevelButton* button = levelButton.get()) button->setIcon(hat, true);
    if (ScaleAnimation* pop = popAnimation.get()) pop->beginAnimation();
    if (ParticleSystem* particles = starsParticles.get()) particles->play();
    if (AudioEffect* player = soundEffectPlayer.get(); player && hatTheme) {
      player->sound = hatTheme->soundForHat(hat);
      player->overridePitch = hatTheme->soundPitchForHat(hat);
      if (player->sound) player->play();
    }
    const Template& recipe = i == 3 ? floatingPropelhatPrefab : floatingStarPrefab;
    if (recipe) {
      SceneObject& icon = scene().instantiate(recipe, &transform());
      icon.setActive(true);
      icon.transform().rotate(Vec3{0, 0, 1}, static_cast<float>(random.range(0, 360)));
      icon.transform().setAsFirstSibling();
      if (auto* move = icon.getComponent<PositionAnimation>()) {
        // Each step turns a third of a circle (2.094 radians) further, give or take one radian, so
        // successive icons swing out in different directions, 100 units from the button.
        float a = random.range(-1.0f, 1.0f) + static_cast<float>(i) * 2.0943952f;
        move->space = PositionAnimation::Space::world;
        move->fromPosition = icon.transform().position();
        move->toPosition = move->fromPosition + Vec3{std::sin(a) * 100, std::cos(a) * 100, 0};
        move->beginAnimation();
        flying.emplace_back(move);
      }
    }
    co_await wait(0.3f);
  }
  co_await wait(0.6f);
  // The flights are started, not awaited, so they can overlap: the third icon sets off 0.6 seconds
  // after the first. An icon without a target flies to the button itself.
  for (size_t k = 0; k < flying.size(); ++k)
    startRoutine(flyToSlot(flying[k], 0.3f * static_cast<float>(k),
                           k < starPositions.size() ? starPositions[k] : transform().position()));
}

Routine UILevelButtonRatingAnimation::flyToSlot(Ref<PositionAnimation> icon, float delay, Vec3 target) {
  co_await wait(delay);
  if (PositionAnimation* move = icon.get()) {
    // Starting from the current position keeps the icon from jumping back before it flies.
    move->fromPosition = move->currentPosition();
    move->toPosition = target;
    move->resetAnimation(false);
    co_await move->animationRoutine();
  }
  if (PositionAnimation* move = icon.get()) move->object().destroy();
  // Counted even if the icon vanished on the way, so a caller waiting for this arrival is not held
  // up.
  ++starsAnimated_;
}
