/*
 * Colours the region's title and scales it through a run: beginning sets the completed colour and
 * plays the sound, each progress step sets the scale, and the end puts it back to 1.
 */
#include "worldmap/ui_region_title_animation.h"

#include <cmath>

#include "anim/audio_effect.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"

void UIRegionTitleAnimation::set(bool completed) {
  if (Text* title = titleLabel.get()) title->setColor(completed ? completedTitleColor : titleColor);
}

void UIRegionTitleAnimation::setSwell(float progress) {
  if (Text* title = titleLabel.get()) {
    // Half a sine wave: with swell 0.18 the scale is 1 at progress 0, 1.18 at 0.5 and 1 again at
    // the end.
    float s = 1 + swell * std::sin(math::clamp01(progress) * math::pi);
    title->transform().setLocalScale({s, s, 1});
  }
}

void UIRegionTitleAnimation::onAnimationBegin() {
  set(true);
  if (AudioEffect* player = soundEffectsPlayer.get(); player && soundEffect) {
    player->sound = soundEffect;
    player->overridePitch = 0;
    player->play();
  }
}

void UIRegionTitleAnimation::onAnimationProgress(float progress) { setSwell(progress); }

void UIRegionTitleAnimation::onAnimationDone() { setSwell(0); }
