/*
 * Shows the coin total with an earned amount beside it, slides the panel in and out, and counts
 * the earned coins over into the total. Both positions are anchored positions, and the distance to
 * the hidden one tells whether the panel is out. The counting routine writes through setTotal and
 * setEarned, so totalCoins follows what the label shows.
 */
#include "hud/game_ui_coins_panel.h"

#include <cstdlib>
#include <string>

#include "anim/audio_effect.h"
#include "anim/fast_spin.h"
#include "anim/ui_position_animation.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {
std::string digits(int value) { return "<mspace=18>" + std::to_string(value) + "</mspace>"; }
}  // namespace

RectTransform* GameUICoinsPanel::rect() const {
  if (RectTransform* r = rectTransform.get()) return r;
  return object().getComponent<RectTransform>();
}

void GameUICoinsPanel::onCreate() {
  if (Canvas* canvas = ensureRectTransform(object()).canvas()) {
    canvasTransform = &canvas->rectTransform();
    // The canvas is fitted before its width is read, so that update compares later widths with a
    // fitted one.
    canvas->fitToScreen();
    canvasWidth = canvas->rectTransform().size().x;
  }
}

void GameUICoinsPanel::update() {
  RectTransform* canvas = canvasTransform.get();
  if (!canvas) return;
  float width = canvas->size().x;
  if (width == canvasWidth) return;
  canvasWidth = width;
  // A new width can come with a new safe area, so a visible panel slides to its recalculated
  // place. One that is on its way out is left alone, or it would return.
  if (isVisible() && !isHiding()) setVisible(true, true);
}

bool GameUICoinsPanel::isHiding() const {
  UIPositionAnimation* a = positionAnimation.get();
  return a && a->isPlaying() && glm::length(Vec2{a->toPosition} - Vec2{hiddenPosition}) < 1;
}

void GameUICoinsPanel::setTotal(int total) {
  totalCoins = total;
  if (Text* label = totalLabel.get()) label->setText(digits(total));
}

void GameUICoinsPanel::setEarned(int earned) {
  // Zero hides both labels. The sign has a label of its own, so the amount is written without one.
  bool show = earned != 0;
  if (Text* plus = plusLabel.get()) {
    plus->object().setActive(show);
    if (show) plus->setText(earned < 0 ? "-" : "+");
  }
  if (Text* amount = earnedLabel.get()) {
    amount->object().setActive(show);
    if (show) amount->setText(digits(std::abs(earned)));
  }
}

void GameUICoinsPanel::setVisible(bool visible, bool animated) {
  UIPositionAnimation* a = positionAnimation.get();
  if (!a) return;
  a->toPosition = visible ? visiblePositionInSafeArea() : hiddenPosition;
  if (animated)
    a->beginAnimation();
  else
    a->invokeProgress(true, 1, false);
}

bool GameUICoinsPanel::isVisible() {
  RectTransform* r = rect();
  // More than 10 units from the hidden place counts as visible, so this is already true during
  // most of a slide.
  return r && glm::length(r->anchoredPosition() - Vec2{hiddenPosition}) > 10;
}

bool GameUICoinsPanel::isPortrait() const { return engine().device().isPortrait(); }

// The result is zero or negative and moves the panel down. With a screen height of 2400, a safe
// area up to 2300 and a canvas scale of 2, it is −50 canvas units.
float GameUICoinsPanel::safeAreaOffset() const {
  const Device& device = engine().device();
  float scale = 1;
  if (RectTransform* canvas = canvasTransform.get()) scale = canvas->transform().localScale().x;
  if (scale <= 0) scale = 1;
  return -(static_cast<float>(device.screenHeight) - device.safeArea.yMax()) / scale;
}

Vec3 GameUICoinsPanel::visiblePositionInSafeArea() const {
  if (!isPortrait()) return visiblePosition;
  return visiblePosition + Vec3{0, safeAreaOffset(), 0};
}

void GameUICoinsPanel::showAndCountEarning(std::optional<int> startTotal, int earned) {
  startRoutine(countUpEarnedPointsRoutine(startTotal, earned, true));
}

void GameUICoinsPanel::countEarning(std::optional<int> startTotal, int earned) {
  startRoutine(countUpEarnedPointsRoutine(startTotal, earned, false));
}

Routine GameUICoinsPanel::countUpEarnedPointsRoutine(std::optional<int> startTotal, int earned, bool show) {
  // The panel can be destroyed while the routine waits, so this reference is checked before
  // members are used again.
  Ref<GameUICoinsPanel> self(this);
  int total = startTotal.value_or(totalCoins);
  setTotal(total);
  setEarned(earned);
  if (show) {
    if (UIPositionAnimation* a = positionAnimation.get()) {
      a->toPosition = visiblePositionInSafeArea();
      a->resetAnimation(false);
      co_await a->animationRoutine();
    }
    co_await wait(0.5f);
    if (!self) co_return;
  }
  if (AudioEffect* player = soundPlayer.get()) {
    player->sound = coinsLoopSound;
    player->play();
  }
  int amount = std::abs(earned);
  int stepsThisFrame = 0;
  for (int i = 0; i <= amount; ++i) {
    // Each step moves one coin and keeps the sum constant. From 100 with 30 earned, step 10 shows
    // 110 and 20, and the last shows 130 with the earned labels hidden. A negative amount counts
    // the total down.
    int s = earned >= 0 ? i : -i;
    setEarned(earned - s);
    setTotal(total + s);
    if (FastSpin* spin = coinSpin.get()) spin->startSpinning();
    // At least one step a frame; a large amount is shown in about two seconds.
    ++stepsThisFrame;
    // At 0.02 seconds a frame and 450 coins the limit is 4.5, so five steps run per frame and the
    // count takes about 1.8 seconds.
    if (static_cast<float>(stepsThisFrame) > engine().clock().deltaTime() * static_cast<float>(amount) * 0.5f) {
      co_await endOfFrame();
      if (!self) co_return;
      stepsThisFrame = 0;
    }
  }
  if (AudioEffect* player = soundPlayer.get()) {
    player->stop();
    player->sound = coinsLoopEndSound;
    player->play();
  }
}

void GameUICoinsPanel::setVisiblePosition() {
  if (RectTransform* r = rect()) visiblePosition = {r->anchoredPosition().x, r->anchoredPosition().y, 0};
}

void GameUICoinsPanel::setHiddenPosition() {
  if (RectTransform* r = rect()) hiddenPosition = {r->anchoredPosition().x, r->anchoredPosition().y, 0};
}

// Puts back the stored position as it is, without the safe area offset that setVisible adds in
// portrait.
void GameUICoinsPanel::restoreVisiblePosition() {
  if (RectTransform* r = rect()) r->setAnchoredPosition(Vec2{visiblePosition});
}

void GameUICoinsPanel::restoreHiddenPosition() {
  if (RectTransform* r = rect()) r->setAnchoredPosition(Vec2{hiddenPosition});
}
