#pragma once
// The zoomed-out world map's panels: one region panel over every open region (its name, difficulty and stars),
// with the clouds faded behind them.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/template.h"

class LevelSelectClouds;
class LevelSelectUI;
class RectTransform;
class SaveGame;
class UIRegionPanel;
class WorldRegion;

class UILevelSelectOverview : public Component {
 public:
  Ref<LevelSelectUI> levelSelectUI;
  Template regionPanelPrefab;  // a UIRegionPanel with a FloatingUI
  Ref<RectTransform> panelsParent;
  Ref<LevelSelectClouds> clouds;
  std::vector<Ref<UIRegionPanel>> panels;

  void spawnRegionUIs();
  UIRegionPanel* spawnRegionPanel(WorldRegion& region, const SaveGame& saveGame);
  void removeAllPanels();
};
