#pragma once
// The region title's flourish when the last star of a region is filled: the title takes its completed colour,
// a sound plays and the title swells and settles over the run. `set` gives the title its plain or completed
// colour without the flourish.
#include <memory>

#include "anim/animation_behaviour.h"
#include "engine/math.h"
#include "engine/object.h"

class AudioEffect;
class SoundEffect;
class Text;

class UIRegionTitleAnimation : public AnimationBehaviour {
 public:
  Ref<AudioEffect> soundEffectsPlayer;
  std::shared_ptr<SoundEffect> soundEffect;
  Ref<Text> titleLabel, regionLabel;
  Color titleColor = Color::white(), regionColor = Color::white();
  Color completedTitleColor = Color::hex(0xffd23f), completedRegionColor = Color::white();
  float swell = 0.18f;  // the title's extra scale at the height of the flourish

  void set(bool completed);

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  void setSwell(float progress);
};
