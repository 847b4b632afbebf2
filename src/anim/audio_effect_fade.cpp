/*
 * Each fade stores its two end multipliers and begins a run, whose progress and done calls write
 * the multiplier to the effect that effect() finds.
 */
#include "anim/audio_effect_fade.h"

#include <algorithm>

#include "anim/audio_effect.h"
#include "engine/scene_object.h"

AudioEffect* AudioEffectFade::effect() {
  // Looked up again at each call while none is found, so an effect added later is still picked up.
  if (!audioEffect) audioEffect = object().getComponent<AudioEffect>();
  return audioEffect.get();
}

void AudioEffectFade::fadeVolumen(float from, float to) {
  fromValue = from;
  toValue = to;
  beginAnimation();
}

void AudioEffectFade::fadeTo(float to) {
  AudioEffect* e = effect();
  // With no effect the fade starts from 1.
  fadeVolumen(e ? e->volumeMultiplier() : 1, to);
}

void AudioEffectFade::fadeIn() { fadeTo(1); }

void AudioEffectFade::fadeIn(float seconds) {
  // The new duration stays in force for later fades that give none.
  duration = seconds;
  fadeTo(1);
}

void AudioEffectFade::fadeOut() { fadeTo(0); }

void AudioEffectFade::fadeOut(float seconds) {
  duration = seconds;
  fadeTo(0);
}

void AudioEffectFade::onAnimationProgress(float progress) {
  float p = std::clamp(progress, 0.0f, 1.0f);
  if (AudioEffect* e = effect()) e->setVolumeMultiplier(fromValue + (toValue - fromValue) * p);
}

void AudioEffectFade::onAnimationDone() {
  if (AudioEffect* e = effect()) e->setVolumeMultiplier(toValue);
}
