#pragma once
// Fades the volume multiplier of the AudioEffect on its object, linearly with the animation's progress (clamped),
// over `duration` seconds. A fade to 0 leaves the sound playing silently: it does not stop it.
#include "anim/animation_behaviour.h"

class AudioEffect;

class AudioEffectFade : public AnimationBehaviour {
 public:
  Ref<AudioEffect> audioEffect;  // none: the one on this object
  float fromValue = 0;
  float toValue = 1;

  // Fades from `from` to `to` (volume multipliers).
  void fadeVolumen(float from, float to);
  // From the current multiplier to `to`.
  void fadeTo(float to);
  void fadeIn();  // to 1
  void fadeIn(float seconds);
  void fadeOut();  // to 0
  void fadeOut(float seconds);

 protected:
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  AudioEffect* effect();
};
