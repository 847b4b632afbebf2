/*
 * Opens and folds the cells of one list with a small stagger; `state_` keeps a repeated call from
 * restarting the animation under way, and a delayed routine switches the section off unless it has
 * been sent in again by then.
 */
#include "shop/shop_section.h"

#include "anim/ui_alpha_animation.h"
#include "engine/scene_object.h"
#include "engine/ui/scroll_rect.h"
#include "shop/shop_purchase_cell.h"

void ShopSection::onEnable() {
  for (const Ref<ShopPurchaseCell>& cell : cells)
    if (ShopPurchaseCell* c = cell.get()) c->fold();
}

void ShopSection::animateIn() {
  if (state_ == State::animatingIn) return;
  stopRoutine(deactivation_);
  // Must come before the cells are animated: a section that has been out is inactive.
  object().setActive(true);
  if (ScrollRect* scroll = scrollRect.get()) scroll->setScrollPosition(0);
  state_ = State::animatingIn;
  if (UIAlphaAnimation* fade = scrollBarFade.get()) fade->beginAnimation();
  for (size_t i = 0; i < cells.size(); ++i)
    if (ShopPurchaseCell* cell = cells[i].get()) cell->animateIn(0.2f + 0.01f * static_cast<float>(i), true);
}

void ShopSection::animateOut() {
  if (!object().activeInHierarchy() || state_ == State::animatingOut) return;
  state_ = State::animatingOut;
  if (UIAlphaAnimation* fade = scrollBarFade.get()) fade->beginAnimationBack();
  for (size_t i = 0; i < cells.size(); ++i)
    if (ShopPurchaseCell* cell = cells[i].get()) cell->animateOut(0.01f * static_cast<float>(i));
  // With the nine settings cells the last fold starts at 0.08 s and the section goes inactive at 9
  // × 0.1 + 0.2 = 1.1 s.
  deactivation_ = startRoutine(deactivateAfter(static_cast<float>(cells.size()) * 0.1f + 0.2f));
}

Routine ShopSection::deactivateAfter(float seconds) {
  co_await waitReal(seconds);
  if (state_ == State::animatingOut) object().setActive(false);
}
