/*
 * Drives one list cell: it writes the labels, passes clicks on and runs the fold animation. The
 * setters skip parts that are not set, so one class serves cells with different labels. running_
 * holds the current animation; fold, animateIn and animateOut each stop it first, so two never
 * fight over the scale.
 */
#include "shop/shop_purchase_cell.h"

#include "anim/scale_animation.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progress/localizations_handler.h"

namespace {
// The width stays at 1 and the height goes to 0, so a cell closes like a blind.
const Vec3 flat{1, 0, 0};
const Vec3 open{1, 1, 1};
}  // namespace

LocalizationsHandler& ShopPurchaseCell::handler() {
  return localizationsHandler ? *localizationsHandler : engine().shared<LocalizationsHandler>();
}

std::string ShopPurchaseCell::translated(const std::string& key) { return handler().translate(key).value_or(key); }

void ShopPurchaseCell::setTitle(bool waiting, const std::string& title) {
  if (Text* t = titleLabel.get()) t->setText(waiting ? translated("purchasing wait") : title);
}

void ShopPurchaseCell::setDescription(const std::string& text) {
  if (Text* t = descriptionLabel.get()) t->setText(text);
}

// The price text is used for Display::price alone and ignored in the other two states.
void ShopPurchaseCell::setPrice(Display display, const std::string& price) {
  Text* t = priceLabel.get();
  if (!t) return;
  switch (display) {
    case Display::price: t->setText(price); break;
    case Display::waiting: t->setText(translated("purchasing wait")); break;
    case Display::purchased: t->setText(translated("purchasing done")); break;
  }
}

void ShopPurchaseCell::setButtonEnabled(bool enabled) {
  if (Button* b = button.get()) b->setInteractable(enabled);
}

void ShopPurchaseCell::setFreeCoinsPanelEnabled(bool enabled) {
  if (SceneObject* panel = freeCoinsPanel.get()) panel->setActive(enabled);
}

void ShopPurchaseCell::setCallback(Callback* callback) {
  callback_ = callback;
  // A null callback casts to null and clears the owner too, which disconnects the cell.
  auto* owner = dynamic_cast<Component*>(callback);
  callbackOwner_ = owner ? Ref<Component>(*owner) : Ref<Component>();
}

void ShopPurchaseCell::onStart() {
  // The callback is looked up at the click, so setCallback may be called before or after onStart.
  Ref<ShopPurchaseCell> self(this);
  if (Button* b = button.get())
    b->onClick.addListener([self] {
      ShopPurchaseCell* cell = self.get();
      if (cell && cell->callback_ && cell->callbackOwner_) cell->callback_->cellPressed(*cell);
    });
}

void ShopPurchaseCell::fold() {
  // A pending animateIn would otherwise open the cell again after its delay.
  stopRoutine(running_);
  transform().setLocalScale(flat);
}

void ShopPurchaseCell::animateIn(float delay, bool fromCurrentScale) {
  stopRoutine(running_);
  running_ = startRoutine(animateInRoutine(delay, fromCurrentScale));
}

void ShopPurchaseCell::animateOut(float delay) {
  stopRoutine(running_);
  running_ = startRoutine(animateOutRoutine(delay));
}

Routine ShopPurchaseCell::animateInRoutine(float delay, bool fromCurrentScale) {
  // Flattened before the delay, so cells opening one after another stay hidden until their turn.
  if (!fromCurrentScale) transform().setLocalScale(flat);
  co_await waitReal(delay);
  ScaleAnimation* scale = scaleAnimation.get();
  if (!scale) {
    transform().setLocalScale(open);
    co_return;
  }
  scale->duration = scaleInSeconds;
  scale->resetAnimation(false);
  // Starts from the scale of this moment: a cell caught at a height of 0.4 grows from 0.4 to 1.
  co_await scale->performRoutine(transform().localScale(), open);
}

Routine ShopPurchaseCell::animateOutRoutine(float delay) {
  // The cell keeps its scale during the delay; without an animation it then goes flat in one step.
  co_await waitReal(delay);
  ScaleAnimation* scale = scaleAnimation.get();
  if (!scale) {
    transform().setLocalScale(flat);
    co_return;
  }
  scale->durationBack = scaleOutSeconds;
  // Backwards from where it is now to flat.
  scale->resetAnimation(true);
  co_await scale->performRoutine(flat, transform().localScale());
}
