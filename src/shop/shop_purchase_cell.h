#pragma once
// One cell of a shop list: a button with a title, a description, a value (a price, or a setting's state) and a
// scale animation that folds the cell flat and opens it again as its section slides in and out. Seconds are real.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class Button;
class ScaleAnimation;
class SceneObject;
class Text;
class LocalizationsHandler;

class ShopPurchaseCell : public Component {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    virtual void cellPressed(ShopPurchaseCell& cell) = 0;
  };
  enum class Display { price = 0, waiting = 1, purchased = 2 };

  static constexpr float scaleInSeconds = 0.2f;
  static constexpr float scaleOutSeconds = 0.1f;

  LocalizationsHandler* localizationsHandler = nullptr;  // none: the run's
  Ref<Text> priceLabel;
  Ref<Text> titleLabel;  // rich text
  Ref<Button> button;
  Ref<ScaleAnimation> scaleAnimation;
  Ref<SceneObject> freeCoinsPanel;
  Ref<Text> descriptionLabel;
  int languageCode = 10;  // the language a language cell stands for

  // Told when the button is clicked; a component, told only while it lives.
  void setCallback(Callback* callback);

  // The title, or the translation of "purchasing wait" while waiting.
  void setTitle(bool waiting, const std::string& title);
  void setDescription(const std::string& text);
  // The given price, or the translation of "purchasing wait" or "purchasing done".
  void setPrice(Display display, const std::string& price);
  void setButtonEnabled(bool enabled);
  void setFreeCoinsPanelEnabled(bool enabled);

  // Flat at once (as a section is enabled, ready to open).
  void fold();
  // Opens after `delay` seconds, from flat or from where it is.
  void animateIn(float delay, bool fromCurrentScale);
  // Folds flat after `delay` seconds.
  void animateOut(float delay);

  void onStart() override;

 private:
  Routine animateInRoutine(float delay, bool fromCurrentScale);
  Routine animateOutRoutine(float delay);
  LocalizationsHandler& handler();
  std::string translated(const std::string& key);

  RoutineHandle running_;
  Callback* callback_ = nullptr;
  Ref<Component> callbackOwner_;
};
