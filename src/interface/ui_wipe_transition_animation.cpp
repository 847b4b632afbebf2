/*
 * Passes each step of the animation to the graphic, which moves, and to the transition on its
 * object or above, which fades its title.
 */
#include "interface/ui_wipe_transition_animation.h"

#include "engine/scene_object.h"
#include "interface/ui_wipe_transition.h"
#include "interface/ui_wipe_transition_graphic.h"

void UIWipeTransitionAnimation::show(float progress) {
  if (UIWipeTransitionGraphic* g = graphic.get()) g->setProgress(progress);
  if (UIWipeTransition* transition = object().getComponentInParent<UIWipeTransition>())
    transition->showProgress(progress);
}

void UIWipeTransitionAnimation::onAnimationBegin() {
  SceneObject* front = &object();
  // The whole transition moves to the front, so its title comes along with the cover.
  if (UIWipeTransition* transition = object().getComponentInParent<UIWipeTransition>()) front = &transition->object();
  front->transform().setAsLastSibling();
  show(0);
}

void UIWipeTransitionAnimation::onAnimationProgress(float progress) { show(progress); }

// Sets the exact end value, since the last progress step need not land on it.
void UIWipeTransitionAnimation::onAnimationDone() { show(isPlayBack() ? 0.0f : 1.0f); }
