#pragma once
// The panel of the unlock show: the new model's name and values and a Done button that ends the show.
#include "engine/component.h"
#include "engine/object.h"

class AirplaneInfo;
class Button;
class Text;

class HQAirplaneUnlockUI : public Component {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    virtual void donePressed(HQAirplaneUnlockUI& ui) = 0;
  };

  Ref<Text> airplaneNameLabel, passengersLabel, speedLabel, revenueLabel;
  Ref<Button> doneButton;
  Ref<Component> callback;  // a HQAirplaneUnlockUI::Callback

  void showForAirplane(const AirplaneInfo& airplane);

  void onStart() override;
};
