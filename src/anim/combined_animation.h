#pragma once
// Plays several animations as one: its own clock and curve drive them, each over its share [startTime, endTime]
// of the combined progress, eased again by its own curve. The parts' clocks, completion actions and their
// listeners' progress and done calls are not used; their listeners do hear each beginning.
#include <vector>

#include "anim/animation_behaviour.h"
#include "engine/object.h"

class CombinedAnimation : public AnimationBehaviour {
 public:
  struct AnimationReference {
    Ref<AnimationBehaviour> animation;
    bool enabled = true;  // false: left out
    float startTime = 0;  // share of the combined progress, 0..1
    float endTime = 1;
  };

  std::vector<AnimationReference> animations;

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;
};
