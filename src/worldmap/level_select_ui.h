#pragma once
// The world map's controller ("Level select"). The region under the middle of the screen is shown: its panel
// and its level buttons. When the map opens it presents the last win (new hats, levels and regions opened, the
// one-time explanations), and it leaves for a level, the airport headquarters or the shop, each behind the wipe.
// What a scene hands to the map (the wipe's title) and the region whose follow-ups still wait to be unlocked
// outlive the scene in run-wide assets.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_args.h"
#include "engine/template.h"
#include "play/android_button_handler.h"
#include "worldmap/region_select.h"
#include "worldmap/ui_contracts_panel.h"
#include "worldmap/ui_level_button.h"
#include "worldmap/ui_level_buttons_animation.h"

class AudioEffect;
class CameraPanning;
class CameraPosition;
class GameUICoinsPanel;
class LevelCube;
class LevelInfo;
class LevelSelectBadgesController;
class SaveGame;
class SceneObject;
class Text;
class UIEventSystem;
class UIHQButton;
class UIRegionPanel;
class UIWipeTransition;
class WorldInfo;
class WorldRegion;
struct Sprite;

// A completed region whose follow-up regions have not been unlocked yet: leaving the map before the unlock was
// presented shows it again the next time that region is shown in this run (a reset of the run forgets it).
struct LevelSelectPendingUnlock : RunWideValue<LevelSelectPendingUnlock> {
  const WorldInfo* shouldUnlockNewRegionsFromRegion = nullptr;
};

class LevelSelectUI : public Component,
                      public RegionSelect::Observer,
                      public UILevelButtonsAnimation::Callback,
                      public UILevelButton::Callback,
                      public UIContractsPanel::Callback,
                      public AndroidButtonHandler {
 public:
  using LevelCompletedInfo = UILevelButtonsAnimation::LevelCompletedInfo;

  Ref<CameraPosition> camera;
  Ref<UIWipeTransition> wipeTransition;
  Ref<AudioEffect> music;
  Ref<UIRegionPanel> regionPanel;
  Ref<UIEventSystem> eventSystem;
  Ref<GameUICoinsPanel> coinsPanel;
  Ref<UIContractsPanel> contractsPanel;
  Ref<UIHQButton> HQButtonImage;  // the button to the headquarters
  Ref<Text> shopWipeTitle;
  Template messagePrefab;            // the message box
  std::shared_ptr<const Sprite> propelhatImage;
  const LevelInfo* showHelpfulPointingFingerAfterLevel = nullptr;
  Ref<UILevelButtonsAnimation> levelButtons;
  std::vector<Ref<LevelCube>> levelCubes;
  std::vector<Ref<WorldRegion>> regions;
  Ref<WorldRegion> defaultFocusRegion;
  Ref<RegionSelect> regionSelect;
  Ref<WorldRegion> winterRegion, winterMetroRegion, armyRegion;  // special regions with a one-time unlock
  Ref<LevelSelectBadgesController> badgesController;           // the submarine and underwater regions
  Color settingsSectionColor = Color::hex(0x2d7dd2);              // the shop's wipe

  bool enableLevelButtons = true;  // level buttons react to taps
  bool shouldChangeRegion = true;  // a change of the selected region shows that region
  bool didPanToOpenLevel = false;  // the camera may no longer jump to a newly opened level

  void showRegion(WorldRegion* region);
  void showAndEnableLevelButtons();
  void removeAndDisableLevelButtons();
  void startLevel(LevelCube& cube);
  void goToHQ();
  void goToShop();
  WorldRegion* regionToFocus(const SaveGame& saveGame) const;
  Vec3 cameraFocusPointForRegion(const WorldRegion& region) const;
  WorldRegion* regionWithLevel(const LevelInfo* level) const;
  WorldRegion* findRegion(const WorldInfo* world) const;
  std::optional<LevelCompletedInfo> completedLevelInfo() const;
  // The headquarters open with the contract that unlocks them.
  bool airportIsOpen() const;
  // The headquarters button shows the airport at its level, once it is open.
  void showHQButton();
  bool isLeaving() const { return leaving_; }
  // While a presentation runs, the map takes no taps and no panning.
  void setInputBlocked(bool blocked);
  void setPanningEnabled(bool enabled);

  // RegionSelect::Observer
  void didChangeRegion(WorldRegion* region) override;
  // UILevelButtonsAnimation::Callback
  LevelRating ratingOfLevel(const LevelInfo* level) override;
  bool levelIsAvailable(const LevelInfo* level) override;
  bool isLevelDependent(const LevelInfo* level, const LevelInfo* onLevel) override;
  void didOpenLevel(UILevelButton& button) override;
  // UILevelButton::Callback
  void buttonOpened(UILevelButton& button) override;
  void buttonSelected(UILevelButton& button) override;
  // UIContractsPanel::Callback: the daily contract's card enters its level.
  void shouldGoToDailyLevel() override;
  // AndroidButtonHandler: the back key leaves the game.
  void onBackButton() override;
  int buttonPriority() const override { return 1; }

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  SaveGame& saveGame() const;
  void setRegionPanel(const WorldRegion& region);
  Routine showLevelsRoutine(Ref<WorldRegion> region);
  Routine checkForCompletedContractsRoutine();
  Routine unlockNewRegionsRoutine(std::vector<Ref<WorldRegion>> unlocks, Ref<WorldRegion> region);
  Routine unlockNewRegions(Ref<WorldRegion> region, std::vector<Ref<WorldRegion>> unlocks);
  Routine showUpgradeToWorld(Ref<WorldRegion> unlockRegion, Ref<WorldRegion> returnToRegion);
  Routine unlockRegionRoutine(Ref<WorldRegion> unlockedRegion, Ref<WorldRegion> returnToRegion);
  Routine levelEnterRoutine(const LevelInfo* level);
  Routine leaveRoutine(std::string sceneName, SceneArgs args, std::optional<std::string> title, Color color,
                       bool shopTitle, float pauseSeconds);

  bool leaving_ = false;
};
