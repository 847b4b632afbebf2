#pragma once
// The hangar's models and what the save game says of them: each model's state, and buying one (pay its price,
// own it, save, then the unlock show). A model is bought only once and only with coins enough for it, however
// often the button is pressed.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "hq/hq_airplane.h"

class AirplaneInfo;
class GameUICoinsPanel;
class HQAirplaneEquip;
class HQAirplaneHighlight;
class HQAirplaneUnlockAnimation;
class SaveGame;

class HQAirplaneStates : public Component {
 public:
  Ref<GameUICoinsPanel> coinsPanel;
  Ref<HQAirplaneUnlockAnimation> unlockAnimation;
  Ref<HQAirplaneEquip> airplaneEquip;
  Ref<HQAirplaneHighlight> airplaneHighlight;
  std::vector<Ref<HQAirplane>> airplanes;

  static HQAirplane::State stateOfAirplane(const HQAirplane& airplane, const SaveGame& saveGame);
  // Throws std::invalid_argument "Null airplane" for none.
  void purchaseAirplane(HQAirplane* airplane);
  // Throws std::out_of_range "Airplane not found: <name>" when no model shows it.
  HQAirplane& findAirplaneModel(const AirplaneInfo* forAirplane) const;

  void onStart() override;
};
