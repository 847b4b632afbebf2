/*
 * Turns a fill and a total into a mask width and a count text. Direct changes and the animation
 * both go through setFilledProgress, and initialFill is the resting value from which the next
 * animation starts. Set the total before the fill: setTotal refreshes only the label, not the
 * mask's width.
 */
#include "interface/ui_fill_bar.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progress/localizations_handler.h"

// The size is kept once parentRect has been read, so a later resize is not followed. While
// parentRect is empty the answer is zero and the next call tries again.
Vec2 UIFillBar::getInitialSize() {
  if (!initialSize)
    if (RectTransform* r = parentRect.get()) initialSize = r->size();
  return initialSize.value_or(Vec2{0, 0});
}

void UIFillBar::setTotal(int value) {
  total = value;
  updateLabel(initialFill);
}

void UIFillBar::setFilled(int filled) {
  setFilledProgress(static_cast<float>(filled));
  initialFill = filled;
}

void UIFillBar::setFilledProgress(float filled) {
  Vec2 size = getInitialSize();
  // No total, no fill: a bar at the top level must not divide by zero.
  float share = total > 0 ? math::clamp01(filled / static_cast<float>(total)) : 0;
  // On a bar 400 wide, 30 of 120 gives a mask 100 wide. A fill of 150 is held at the full 400,
  // though the label still reads 150/120.
  if (RectTransform* mask = maskRect.get()) mask->setSizeDelta({size.x * share, size.y});
  updateLabel(static_cast<int>(std::trunc(filled)));
}

void UIFillBar::updateLabel(int filled) {
  std::string text = "<mspace=9>" + std::to_string(filled) + "/" + std::to_string(total);
  if (Text* label = filledOfTotalLabel.get()) label->setText(text);
  if (Text* label = filledOfTotalLabel2.get()) label->setText(text);
}

void UIFillBar::setLevel(int level) {
  // Without a translation the title is the bare level number.
  std::string title = engine()
                          .shared<LocalizationsHandler>()
                          .translate("airport level number", "number", std::to_string(level))
                          .value_or(std::to_string(level));
  if (Text* label = titleLabel.get()) label->setText(title);
  if (Text* label = titleLabel2.get()) label->setText(title);
}

void UIFillBar::setFillVisible(bool visible) {
  for (Text* label : {filledOfTotalLabel.get(), filledOfTotalLabel2.get()})
    if (label) label->object().setActive(visible);
  if (RectTransform* mask = maskRect.get()) mask->object().setActive(visible);
}

void UIFillBar::onAnimationBegin() {
  // The time grows with the distance: from 20 to 70 of 100 with a multiplier of 2 takes one
  // second. The absolute value keeps it positive when the bar empties.
  duration = total > 0 ? std::fabs(durationMultiply * static_cast<float>(targetFill - initialFill) / total) : 0;
}

void UIFillBar::onAnimationProgress(float progress) {
  setFilledProgress(math::lerpUnclamped(static_cast<float>(initialFill), static_cast<float>(targetFill), progress));
}

void UIFillBar::onAnimationDone() {
  setFilledProgress(static_cast<float>(targetFill));
  // Moved on only now, because onAnimationProgress interpolates from initialFill throughout the
  // run.
  initialFill = targetFill;
}
