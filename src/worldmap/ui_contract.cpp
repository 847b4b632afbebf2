/*
 * Writes a contract into the parts of one card, and moves, fades and tints the card when told to.
 * The card does not remember its contract, so showContract has to run again whenever the progress
 * changes. A press is only passed on to `callback`, which decides what it means. Parts that are
 * not set are skipped, except those of the status title.
 */
#include "worldmap/ui_contract.h"

#include <stdexcept>

#include "anim/ui_alpha_animation.h"
#include "anim/ui_position_animation.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "progress/contract.h"
#include "progress/contracts_handler.h"
#include "progress/localizations_handler.h"
#include "progress/save_game_handler.h"
#include "progress/text_case.h"

void UIContract::onStart() {
  // The listener holds a Ref, not `this`, so a press after the card is gone does nothing.
  // `callback` is read at the press, so it may be set after this has run; a component that is not
  // a Callback is ignored.
  Ref<UIContract> self(this);
  if (Button* b = button.get()) b->onClick.addListener([self] {
    if (UIContract* card = self.get())
      if (auto* listener = dynamic_cast<Callback*>(card->callback.get())) listener->onPress(*card);
  });
}

void UIContract::showContract(const Contract* contract, ContractsHandler& contracts, std::optional<int> percent,
                              bool markAsCompleted) {
  object().setActive(contract != nullptr);
  if (!contract) return;
  LocalizationsHandler& texts = engine().shared<LocalizationsHandler>();
  if (Text* t = titleLabel.get()) {
    // Back to full size before measuring, or the shrinking done for an earlier, longer name would
    // carry over to this one.
    t->setFontSize(titleFontSize);
    t->setText(contract->localizedName(texts));
    // A name 250 wide in a room of 200 goes from 17 to 17 * 200 / 250 = 13.6. A room of 0 is left
    // alone, as it would shrink the text to nothing.
    float width = t->preferredSize().x, room = t->rectTransform().size().x;
    if (width > room && room > 0) t->setFontSize(titleFontSize * room / width);
  }
  std::string goal = contract->goalDescription(texts);
  if (Text* t = descriptionLabel.get()) t->setText(goal);
  if (Text* t = descriptionLabel2.get()) t->setText(goal);
  if (Image* i = icon.get()) i->setSprite(engine().shared<UiAssets>().icons()->sprite(contracts.iconFor(*contract)));
  // The completed text takes precedence over the points, and a contract worth no points leaves the
  // label empty.
  std::string points;
  if (markAsCompleted)
    points = texts.translate("level select contract completed").value_or("");
  else if (contract->points > 0)
    points = "+" + std::to_string(contract->points);
  if (Text* t = pointsLabel.get()) t->setText(points);
  if (SceneObject* bar = barMaskObject.get()) bar->setActive(percent.has_value());
  // A daily contract that is fulfilled but not yet collected loses the button too, not just one
  // marked as completed.
  if (SceneObject* play = playButton.get())
    play->setActive(contract->goal.category == Contract::Category::completeLevelDaily && !markAsCompleted &&
                    !contract->isContractFulfilled(engine().shared<SaveGameHandler>().getSaveGame()));
  if (percent)
    if (RectTransform* fill = barFillRect.get()) {
      RectTransform* back = barBackRect.get();
      // With a back 300 wide, 40 percent gives a fill of 120; without a back the fill gets no size
      // at all.
      Vec2 size = back ? back->size() : Vec2{0, 0};
      // The whole back is a full bar: a count past its target fills no more.
      fill->setSizeDelta({size.x * math::clamp01(static_cast<float>(*percent) / 100), size.y});
    }
}

void UIContract::setVisible(bool visible, bool animated) {
  // Recorded before the check below, so toggleVisible goes on alternating even on a card that has
  // no animation.
  isVisible = visible;
  UIPositionAnimation* move = positionAnimation.get();
  if (!move) return;
  move->toPosition.x = visible ? visiblePosition : hiddenPosition;
  if (animated)
    move->beginAnimation();
  else
    move->invokeProgress(true, visible ? 1.0f : 0.0f, false);
}

// Only x changes, so the card keeps its height and can slide back in level.
void UIContract::moveOffscreen() {
  if (RectTransform* rect = rectTransform.get()) rect->setAnchoredPosition({offscreenPosition, rect->anchoredPosition().y});
}

// Both parts are checked before anything changes, so a throw leaves the card as it was. Fading
// from the current value lets a fade that is cut short turn round without a jump.
void UIContract::setStatusTitleVisible(bool visible, const std::string& status) {
  UIAlphaAnimation* fade = statusTitleFade.get();
  if (!fade) throw std::logic_error("Null statusTitleFade");
  Text* label = statusTitleLabel.get();
  if (!label) throw std::logic_error("Null statusTitleLabel");
  if (visible) {
    label->setText(upperCased(status));
    fade->object().setActive(true);
    fade->perform(fade->currentValue(), 1);
  } else {
    fade->perform(fade->currentValue(), 0);
  }
}

void UIContract::setStyle(bool iconVisible, float tint) {
  if (Image* i = icon.get()) i->object().setActive(iconVisible);
  // `tint` is the depth in the stack, a tenth of the brightness for each step: 0 keeps the colour,
  // 1 gives 0.9 of it, 3 gives 0.7. The alpha stays 1, so cards below do not shine through.
  float k = 1 - tint / 10;
  if (Image* b = background.get()) b->setColor({defaultColor.r * k, defaultColor.g * k, defaultColor.b * k, 1});
}
