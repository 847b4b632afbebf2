#pragma once
// Fades an element group (CanvasGroup) between two opacities, clamped to the values' span. Every opacity it
// applies also decides whether the group takes input: only a group that can be seen (alpha > 0.001) is
// interactable and blocks touches, so a faded-out panel never swallows taps meant for the world.
#include "anim/animation_behaviour.h"
#include "engine/object.h"

class CanvasGroup;

class UIAlphaAnimation : public AnimationBehaviour {
 public:
  Ref<CanvasGroup> canvasGroup;  // none: the group on this object (one is added when there is none)
  float fromValue = 0;
  float toValue = 1;

  // Stores the opacities and begins a forward run.
  void perform(float from, float to);
  // Stores them now; the routine is one run in the direction last set.
  Routine performRoutine(float from, float to);
  void performBack() { beginAnimationBack(); }
  float currentValue();
  void setImmediately(float value);
  // Animated: shows by a forward run from an active object; hides by a backward run (the object stays active
  // unless onBackCompletion says otherwise). At once: the end opacity, and the object (de)activated.
  void setVisible(bool visible, bool animated);

 protected:
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  CanvasGroup& group();
};
