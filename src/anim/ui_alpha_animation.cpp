/*
 * Fades a CanvasGroup. Progress, completion and immediate changes all end in setImmediately(), so
 * opacity and input handling cannot drift apart here.
 */
#include "anim/ui_alpha_animation.h"

#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"

// Looks for the assigned group, then one on this object, then adds one; the result is stored for
// later calls.
CanvasGroup& UIAlphaAnimation::group() {
  if (CanvasGroup* g = canvasGroup.get()) return *g;
  CanvasGroup* own = object().getComponent<CanvasGroup>();
  if (!own) own = &object().addComponent<CanvasGroup>();
  canvasGroup = own;
  return *own;
}

void UIAlphaAnimation::perform(float from, float to) {
  fromValue = from;
  toValue = to;
  beginAnimation();
}

Routine UIAlphaAnimation::performRoutine(float from, float to) {
  fromValue = from;
  toValue = to;
  return animationRoutine();
}

float UIAlphaAnimation::currentValue() { return group().alpha; }

void UIAlphaAnimation::setImmediately(float value) {
  CanvasGroup& g = group();
  g.alpha = value;
  g.interactable = value > 0.001f;
  g.blocksRaycasts = g.interactable;
}

// The immediate path uses opacity 1 or 0 whatever fromValue and toValue hold; the animated path
// runs between those two.
void UIAlphaAnimation::setVisible(bool visible, bool animated) {
  if (visible) {
    object().setActive(true);
    if (animated)
      beginAnimation();
    else
      setImmediately(1);
  } else if (animated) {
    beginAnimationBack();
  } else {
    // Applied before deactivation, so the group is left at 0 and without input.
    setImmediately(0);
    object().setActive(false);
  }
}

void UIAlphaAnimation::onAnimationProgress(float progress) { setImmediately(math::lerp(fromValue, toValue, progress)); }

void UIAlphaAnimation::onAnimationDone() { setImmediately(isPlayBack() ? fromValue : toValue); }
