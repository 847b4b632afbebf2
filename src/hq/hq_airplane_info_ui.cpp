#include "hq/hq_airplane_info_ui.h"

#include "anim/ui_alpha_animation.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "interface/floating_ui.h"
#include "progress/localizations_handler.h"
#include "progress/text_case.h"

namespace {
std::string values(int value, int sprite) {
  return "<mspace=24>" + std::to_string(value) + "<sprite=" + std::to_string(sprite) + ">";
}
void setText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->setText(text);
}
void setShown(const Ref<Text>& label, bool shown) {
  if (Text* t = label.get()) t->object().setActive(shown);
}
void setAlignment(const Ref<Text>& label, TextAlignment alignment) {
  if (Text* t = label.get()) t->setAlignment(alignment);
}
}  // namespace

void HQAirplaneInfoUI::onStart() {
  if (FloatingUI* floating = floatingUI.get()) floating->setEnabled(attachesToAirplane);
  setInfo(std::nullopt, std::nullopt, false);
  Ref<HQAirplaneInfoUI> self(this);
  if (Button* b = equipButton.get()) b->onClick.addListener([self] {
    if (HQAirplaneInfoUI* ui = self.get()) ui->tell(true);
  });
  if (Button* b = purchaseButton.get()) b->onClick.addListener([self] {
    if (HQAirplaneInfoUI* ui = self.get()) {
      if (SceneObject* finger = ui->helpfulPointingPurchaseFinger.get()) finger->setActive(false);
      ui->tell(false);
    }
  });
  if (Button* b = moneyPurchaseButton.get()) b->onClick.addListener([self] {
    if (HQAirplaneInfoUI* ui = self.get()) ui->tell(false);
  });
  if (SceneObject* finger = helpfulPointingPurchaseFinger.get()) finger->setActive(false);
}

void HQAirplaneInfoUI::tell(bool equip) {
  auto* listener = dynamic_cast<Callback*>(callback.get());
  if (!listener) return;
  if (equip)
    listener->equipPressed(*this);
  else
    listener->purchasePressed(*this);
}

void HQAirplaneInfoUI::showHelpfulPointingPurchaseFinger() {
  if (SceneObject* finger = helpfulPointingPurchaseFinger.get()) finger->setActive(true);
}

void HQAirplaneInfoUI::setInfo(std::optional<Info> info, std::optional<Info> info2, bool animated) {
  stopRoutine(fade_);
  showing_ = info.has_value();
  UIAlphaAnimation* fade = fadeAnimation.get();
  if (animated && isActiveAndEnabled()) {
    fade_ = startRoutine(fadeRoutine(std::move(info), std::move(info2)));
    return;
  }
  if (!animated && fade) fade->setImmediately(info ? 1.0f : 0.0f);
  applyInfoUI(info, info2);
}

Routine HQAirplaneInfoUI::fadeRoutine(std::optional<Info> info, std::optional<Info> info2) {
  UIAlphaAnimation* fade = fadeAnimation.get();
  if (fade) {
    fade->resetAnimation(false);
    co_await fade->performRoutine(fade->currentValue(), 0);
  }
  if (!info) co_return;
  applyInfoUI(info, info2);
  if ((fade = fadeAnimation.get())) {
    fade->resetAnimation(false);
    co_await fade->performRoutine(0, 1);
  }
}

void HQAirplaneInfoUI::applyInfoUI(const std::optional<Info>& info, const std::optional<Info>& info2) {
  if (!info) return;
  if (FloatingUI* floating = floatingUI.get()) floating->attachedTo = info->attachedTo;
  setText(airplaneTitle, upperCased(info->airplaneName));
  if (info2) {
    currentSelectionNames = "info1: " + info->airplaneName + ", info2: " + info2->airplaneName;
    setText(capacityLabel2, values(info->capacity, 0));
    setText(speedLabel2, values(info->speed, 1));
    setText(revenueLabel2, values(info->revenue, 2));
  } else {
    currentSelectionNames = "info: " + info->airplaneName;
    setText(capacityLabel, values(info->capacity, 0));
    setText(speedLabel, values(info->speed, 1));
    setText(revenueLabel, values(info->revenue, 2));
  }
  if (isMiddle) {
    bool pair = info2.has_value();
    setShown(airplaneTitle2, pair);
    for (const Ref<Text>* label : {&capacityLabel2, &speedLabel2, &revenueLabel2}) setShown(*label, pair);
    for (const Ref<Text>* title : {&capacityTitleLabel, &speedTitleLabel, &revenueTitleLabel})
      setAlignment(*title, pair ? TextAlignment::center : TextAlignment::left);
    if (pair) {
      setText(airplaneTitle2, upperCased(info2->airplaneName));
      setText(capacityLabel, values(info2->capacity, 0));
      setText(speedLabel, values(info2->speed, 1));
      setText(revenueLabel, values(info2->revenue, 2));
    }
    setAlignment(airplaneTitle, pair ? TextAlignment::left : TextAlignment::center);
    setAlignment(airplaneTitle2, TextAlignment::right);
    for (const Ref<Text>* title : {&airplaneTitle, &airplaneTitle2})
      if (Text* t = title->get()) t->setFontSize(pair ? 28.0f : 36.0f);
  }

  LocalizationsHandler& texts = engine().shared<LocalizationsHandler>();
  auto show = [](const Ref<Button>& button, bool shown) {
    if (Button* b = button.get()) b->object().setActive(shown);
  };
  if (info->purchased) {
    if (SceneObject* p = priceParent.get()) p->setActive(false);
    show(purchaseButton, false);
    show(moneyPurchaseButton, false);
    bool equippable = info->equippable == EquipStatus::equippable;
    show(equipButton, equippable);
    if (SceneObject* label = equippedLabel.get()) label->setActive(!equippable);
    if (equippable) {
      if (Button* b = equipButton.get()) b->setInteractable(true);
      setText(equipButtonTitle, texts.translate("airport airplane equip button").value_or("Equip"));
    }
  } else {
    setText(priceLabel, "<mspace=15>" + std::to_string(info->price) + "</mspace><sprite=2>");
    if (SceneObject* p = priceParent.get()) p->setActive(true);
    show(purchaseButton, true);
    show(moneyPurchaseButton, false);
    if (Button* b = purchaseButton.get()) b->setInteractable(info->purchaseAvailable);
    setText(purchaseButtonTitle, texts.translate("airport airplane purchase button").value_or("Buy"));
    show(equipButton, false);
    if (SceneObject* label = equippedLabel.get()) label->setActive(false);
  }
}
