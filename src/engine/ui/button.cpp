/*
 * Works out one of three looks from the button's own flag, the canvas groups above it and the two
 * pointer flags held_ and inside_, then puts it on the target graphic. Methods that change a flag
 * do so before calling refreshLook, because the look is computed afresh from the flags. A click
 * has to start with pointerDown: while held_ is false, pointerInside returns at once and pointerUp
 * cannot fire onClick.
 */
#include "engine/ui/button.h"

#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

void Button::setInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  if (!interactable) held_ = inside_ = false;  // a press under way no longer counts
  refreshLook();
}

bool Button::isInteractableInHierarchy() const {
  return interactable_ && canvasGroupStateOf(object()).interactable;
}

Graphic* Button::targetGraphic() const {
  if (Graphic* g = targetGraphic_.get()) return g;
  return object().getComponent<Graphic>();
}

Button::State Button::state() const { return stateGiven(canvasGroupStateOf(object()).interactable); }

Button::State Button::stateGiven(bool groupsInteractable) const {
  if (!interactable_ || !groupsInteractable) return State::disabled;
  if (held_ && inside_) return State::pressed;
  return State::normal;
}

void Button::refreshLook() { refreshLook(canvasGroupStateOf(object()).interactable); }

void Button::refreshLook(bool groupsInteractable) {
  Graphic* target = targetGraphic();
  if (!target) return;
  State s = stateGiven(groupsInteractable);
  if (transition == Transition::colorTint) {
    target->setTint(s == State::pressed ? pressedColor : s == State::disabled ? disabledColor : normalColor);
  } else if (transition == Transition::spriteSwap) {
    auto* image = dynamic_cast<Image*>(target);
    if (!image) return;
    const std::shared_ptr<const Sprite>& wanted = s == State::pressed ? pressedSprite : s == State::disabled ? disabledSprite : nullptr;
    if (wanted) {
      // Only the first swap saves the sprite: going straight from pressed to disabled would
      // otherwise store pressedSprite as the normal one.
      if (!swapped_) normalSprite_ = image->sprite();
      swapped_ = true;
      image->setSprite(wanted);
    } else if (swapped_) {
      image->setSprite(normalSprite_);
      swapped_ = false;
    }
  }
}

void Button::pointerDown() {
  if (!isActiveAndEnabled() || !isInteractableInHierarchy()) return;
  held_ = inside_ = true;
  refreshLook();
}

void Button::pointerInside(bool inside) {
  if (!held_) return;
  inside_ = inside;
  refreshLook();
}

void Button::pointerUp(bool inside) {
  // Decided before the flags are cleared below; the listeners run last, so they find the button
  // already released.
  bool click = held_ && inside && isActiveAndEnabled() && isInteractableInHierarchy();
  held_ = inside_ = false;
  refreshLook();
  if (click) onClick.invoke();
}

void Button::onEnable() { refreshLook(); }

void Button::onDisable() {
  held_ = inside_ = false;
  refreshLook();
}
