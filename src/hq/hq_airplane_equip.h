#pragma once
// The equipped pair: the light and the heavy model the save game has selected stand on the two display places.
// Equipping another model of a class sends the old one back to its place in the row, moves the new one out,
// pans the camera to it and saves the choice at once: the next level flies it.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

class AirplaneInfo;
class CameraPosition;
class HQAirplane;

class HQAirplaneEquip : public Component {
 public:
  Ref<CameraPosition> camera;
  Ref<SceneObject> smallSelectionParent, bigSelectionParent;  // the display places, light and heavy
  std::vector<Ref<HQAirplane>> airplanes;

  HQAirplane* smallEquipped() const { return smallEquipped_.get(); }
  HQAirplane* bigEquipped() const { return bigEquipped_.get(); }
  void setSmallEquipped(HQAirplane* airplane, bool animated = true);
  void setBigEquipped(HQAirplane* airplane, bool animated = true);
  void equipAirplane(HQAirplane& airplane);
  // Throws std::out_of_range "Airplane not found: <name> (id: <id>)" when no model has its id.
  HQAirplane& findAirplaneModel(const AirplaneInfo* forAirplane) const;

  void onStart() override;

 private:
  // Throws std::invalid_argument "Equipping null airplane" for none.
  void showEquippedAirplane(HQAirplane* airplane, SceneObject* place, HQAirplane* unequipAirplane, bool animated);
  Ref<HQAirplane> smallEquipped_, bigEquipped_;
};
