#include "hq/hq_airplane_unlock_ui.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progress/airplane_info.h"
#include "progress/text_case.h"

void HQAirplaneUnlockUI::onStart() {
  Ref<HQAirplaneUnlockUI> self(this);
  if (Button* done = doneButton.get()) done->onClick.addListener([self] {
    if (HQAirplaneUnlockUI* ui = self.get())
      if (auto* listener = dynamic_cast<Callback*>(ui->callback.get())) listener->donePressed(*ui);
  });
}

void HQAirplaneUnlockUI::showForAirplane(const AirplaneInfo& airplane) {
  auto set = [](const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->setText(text);
  };
  set(airplaneNameLabel, upperCased(airplane.airplaneName));
  set(passengersLabel, "<mspace=24>" + std::to_string(airplane.capacity) + "<sprite=0>");
  set(speedLabel, "<mspace=24>" + std::to_string(airplane.speed) + "<sprite=1>");
  set(revenueLabel, "<mspace=24>" + std::to_string(airplane.revenue) + "<sprite=2>");
}
