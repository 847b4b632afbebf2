#pragma once
// A panel with a model's name, capacity, speed and revenue and its purchase or equip button, floating over the
// model (or fixed in the middle of a phone held upright, where it can show the equipped pair side by side). A
// change of models fades it out, fills it in and fades it back.
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class Button;
class FloatingUI;
class Text;
class UIAlphaAnimation;

class HQAirplaneInfoUI : public Component {
 public:
  enum class EquipStatus { equipped = 0, equippable = 1, hide = 2 };

  // What a panel shows of one model.
  struct Info {
    Ref<SceneObject> attachedTo;
    EquipStatus equippable = EquipStatus::hide;
    std::string airplaneName;
    int capacity = 0, speed = 0, revenue = 0;
    bool purchased = false;
    int price = 0;
    bool purchaseAvailable = false;
  };

  class Callback {
   public:
    virtual ~Callback() = default;
    virtual void equipPressed(HQAirplaneInfoUI& infoUI) = 0;
    virtual void purchasePressed(HQAirplaneInfoUI& infoUI) = 0;
  };

  bool attachesToAirplane = true;
  bool isMiddle = false;
  Ref<Text> airplaneTitle, airplaneTitle2;
  Ref<Text> capacityLabel, speedLabel, revenueLabel, capacityLabel2, speedLabel2, revenueLabel2;
  Ref<Text> priceLabel, capacityTitleLabel, speedTitleLabel, revenueTitleLabel;
  Ref<FloatingUI> floatingUI;
  Ref<UIAlphaAnimation> fadeAnimation;
  Ref<SceneObject> priceParent, helpfulPointingPurchaseFinger;
  Ref<SceneObject> equippedLabel;  // says so where an owned model has no equip button
  Ref<Button> equipButton, purchaseButton, moneyPurchaseButton;
  Ref<Text> equipButtonTitle, purchaseButtonTitle, moneyPurchaseButtonPrice;
  std::string currentSelectionNames;  // for log messages
  Ref<Component> callback;            // a HQAirplaneInfoUI::Callback

  void setInfo(std::optional<Info> info, std::optional<Info> info2, bool animated);
  void applyInfoUI(const std::optional<Info>& info, const std::optional<Info>& info2);
  void showHelpfulPointingPurchaseFinger();
  // The names shown, for tests and the log.
  bool isShowing() const { return showing_; }

  void onStart() override;

 private:
  Routine fadeRoutine(std::optional<Info> info, std::optional<Info> info2);
  void tell(bool equip);
  RoutineHandle fade_;
  bool showing_ = false;
};
