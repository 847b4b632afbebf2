#pragma once
// The world map's contracts panel and airport level bar made in code: the stack of cards, the airport's name and
// level in `corner`, and over the whole `canvas` the darkened background, the fanned-out cards and the level-up
// presentation (whose upgrade button calls `goToHQ`). Canvas units.
#include <functional>

#include "engine/object.h"

class CameraPanning;
class RectTransform;
class UIAirportLevel;
class UIContractsPanel;
class UIHQButton;

namespace worldmap {

struct ContractsPanel {
  UIContractsPanel* panel = nullptr;
  UIAirportLevel* airportLevel = nullptr;
};

ContractsPanel contractsPanel(RectTransform& corner, RectTransform& canvas, Ref<CameraPanning> panning,
                              std::function<void()> goToHQ);

// The picture of the headquarters button: the player's airport at its stage, drawn in the button's disc.
UIHQButton& hqButtonImage(RectTransform& button);

}  // namespace worldmap
