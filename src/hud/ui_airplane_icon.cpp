/*
 * Sets up an airplane's icon before it is seen, and later plays its animations backwards to remove
 * it.
 */
#include "hud/ui_airplane_icon.h"

#include "anim/scale_animation.h"
#include "anim/ui_rotate_animation.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "interface/floating_ui.h"

void UIAirplaneIcon::show(std::shared_ptr<const Sprite> icon, SceneObject& attachTo) {
  // Set before animateOut() can run, because the end of the backward scale animation is what
  // removes the icon.
  if (ScaleAnimation* scale = scaleAnimation.get())
    scale->onBackCompletion = AnimationBehaviour::CompletionAction::destroy;
  if (FloatingUI* floating = floatingUI.get()) {
    floating->attachedTo = attachTo;
    floating->updateCanvasPosition();  // in place from the first frame it is seen
  }
  if (Image* i = image.get()) i->setSprite(std::move(icon));
  // Activated last, when position and picture are already set.
  object().setActive(true);
}

void UIAirplaneIcon::animateOut() {
  if (ScaleAnimation* scale = scaleAnimation.get()) scale->beginAnimationBack();
  if (UIRotateAnimation* rotate = rotateAnimation.get()) rotate->beginAnimationBack();
}

SceneObject* UIAirplaneIcon::attachedTo() const {
  FloatingUI* floating = floatingUI.get();
  return floating ? floating->attachedTo.get() : nullptr;
}
