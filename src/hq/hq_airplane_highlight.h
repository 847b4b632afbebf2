#pragma once
// Marks the models in the middle of the screen and fills the information panels for them: every frame the ray
// through the screen centre meets the ground, and the first model of a list within markerRegionSize (along z)
// of that point + 2 is marked. In landscape, and on a tablet, a light and a heavy model are marked, each with its
// own panel; on a phone held upright one model is, in the middle panel, which shows the equipped pair together
// when one of them is marked. A model on its way to or from a display place is never marked.
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "hq/hq_airplane_info_ui.h"

class HQAirplane;
class HQAirplaneEquip;
class HQAirplaneStates;
class SaveGame;

class HQAirplaneHighlight : public Component, public HQAirplaneInfoUI::Callback {
 public:
  Ref<HQAirplaneEquip> equip;
  Ref<HQAirplaneStates> states;
  float markerRegionSize = 3;
  Ref<HQAirplaneInfoUI> smallAirplaneUI, bigAirplaneUI, middleAirplaneUI;
  std::vector<Ref<HQAirplane>> airplanes;  // in scene order
  std::vector<Ref<HQAirplane>> smallAirplanes, bigAirplanes;
  Plane groundPlane{math::up, Vec3{0, 0, 0}};

  HQAirplane* markedSmallAirplane() const { return markedSmall_.get(); }
  HQAirplane* markedBigAirplane() const { return markedBig_.get(); }
  HQAirplane* markedMiddleAirplane() const { return markedMiddle_.get(); }
  void setMarkedSmallAirplane(HQAirplane* airplane);
  void setMarkedBigAirplane(HQAirplane* airplane);
  void setMarkedMiddleAirplane(HQAirplane* airplane);

  HQAirplaneInfoUI::Info infoAboutAirplane(const HQAirplane& airplane, const SaveGame& saveGame) const;
  // Clears the marks: the next frame sets them again and rebuilds the panels.
  void updateInfoUI();
  bool isPortrait() const;
  bool isIpad() const;
  static HQAirplane* closestAirplane(const std::vector<Ref<HQAirplane>>& airplanes, float z, float maxDistance);

  void equipPressed(HQAirplaneInfoUI& infoUI) override;
  void purchasePressed(HQAirplaneInfoUI& infoUI) override;

  void onStart() override;
  void update() override;

 private:
  void setAirplaneSelected(HQAirplane* airplane, HQAirplane* secondarySelection, HQAirplane* deselectAirplane,
                           HQAirplaneInfoUI* ui);
  Ref<HQAirplane> markedSmall_, markedBig_, markedMiddle_;
};
