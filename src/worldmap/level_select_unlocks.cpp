// The world map presenting what the last win brought: the region's buttons with the new hats, the one-time
// explanations, and regions opened by the win, each unlocked with the camera flying to it and back.
#include "anim/greyscale_animation.h"
#include "camera/camera_focus.h"
#include "camera/camera_position.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "interface/ui_message.h"
#include "progress/level_info.h"
#include "progress/localizations_handler.h"
#include "progress/save_game_handler.h"
#include "progress/world_info.h"
#include "worldmap/level_select_badges.h"
#include "worldmap/level_select_ui.h"
#include "worldmap/ui_region_panel.h"
#include "worldmap/world_region.h"

// Presents a region in a fixed order: level buttons with the last win, completed contracts, a
// waiting badge, newly opened regions, then the propeller hat's explanation. The win has to be
// copied into completed before the first co_await, because showRegion clears it from the save as
// soon as this routine first waits.
Routine LevelSelectUI::showLevelsRoutine(Ref<WorldRegion> regionRef) {
  WorldRegion* region = regionRef.get();
  if (!region || !region->world) co_return;
  SaveGame& save = saveGame();
  const WorldInfo* world = region->world;
  LevelSelectPendingUnlock& pending = engine().shared<LevelSelectPendingUnlock>();

  std::vector<Ref<WorldRegion>> unlocks;
  // Either the region was completed just now, or an earlier visit ended before its unlocks were
  // presented.
  if (world->regionJustCompleted(save) || pending.shouldUnlockNewRegionsFromRegion == world) {
    if (LevelSelectBadgesController* badges = badgesController.get()) badges->setWaitingBadgeUnlock(save, world);
    // Collects the regions that depend on this world and can open now. They are prepared before
    // the buttons appear, well ahead of their own unlock animation.
    for (const Ref<WorldRegion>& ref : regions)
      if (WorldRegion* next = ref.get(); next && next->world && next->world->dependentRegion == world && next->canUnlock()) {
        unlocks.push_back(ref);
        next->prepareForUnlock();
      }
  }
  bool showDifficultyExplanation = false;
  if (world->difficulty != WorldInfo::Difficulty::easy && !save.didShowDifficultyExplanation) {
    // Saved before the explanation appears, so quitting while it is open does not bring it back.
    save.didShowDifficultyExplanation = true;
    save.save();
    showDifficultyExplanation = true;
  }
  bool propellerHatUnlocked = save.propelHatUnlocked();
  setRegionPanel(*region);
  std::optional<LevelCompletedInfo> completed = completedLevelInfo();
  // The finger appears only after the first win of that one level: a replay has a rating before it
  // other than none.
  bool pointingFinger = completed && completed->level == showHelpfulPointingFingerAfterLevel &&
                        completed->ratingBefore == LevelRating::none;
  if (completed)
    Log::info("Presenting the win of " + completed->level->levelId + ": hats " +
              std::to_string(static_cast<int>(completed->ratingBefore)) + " -> " +
              std::to_string(static_cast<int>(completed->ratingNow)));

  if (UILevelButtonsAnimation* buttons = levelButtons.get())
    co_await buttons->startLevelButtonsRoutine(region->levelCubes, completed, true, showDifficultyExplanation,
                                               pointingFinger);
  // The harder regions' explanation is read and closed before any contract card flies over it.
  if (showDifficultyExplanation)
    while (scene().findObjectOfType<UIMessage>()) co_await nextFrame();
  if (!unlocks.empty()) {
    // Blocked already during the contracts and the badge, so the player cannot wander off before
    // the unlocks; unlockNewRegions lets input go at its end.
    setInputBlocked(true);
    pending.shouldUnlockNewRegionsFromRegion = world;  // leaving now presents the unlock next time
  }
  didPanToOpenLevel = true;
  // buttonSelected ignores taps on levels while the contracts are being presented.
  enableLevelButtons = false;
  co_await checkForCompletedContractsRoutine();
  enableLevelButtons = true;
  if (LevelSelectBadgesController* badges = badgesController.get()) co_await badges->unlockWaitingBadgeIfAny(save);
  co_await unlockNewRegionsRoutine(unlocks, regionRef);

  if (propellerHatUnlocked && !save.didShowPropelhatExplanation) {
    LocalizationsHandler& texts = engine().shared<LocalizationsHandler>();
    UIMessage& message = UIMessage::prefabShowMessage(scene(), messagePrefab,
                                                      texts.translate("propellerhat explanation title").value_or(""),
                                                      texts.translate("propellerhat explanation message").value_or(""));
    message.showImage(propelhatImage);
    save.didShowPropelhatExplanation = true;
    save.save();
    Log::info("Explained the propeller hat");
  }
}

Routine LevelSelectUI::checkForCompletedContractsRoutine() {
  if (UIContractsPanel* contracts = contractsPanel.get()) co_await contracts->checkForCompletedContractsRoutine(0);
  showHQButton();  // a contract collected may have opened the airport or raised its level
}

Routine LevelSelectUI::unlockNewRegionsRoutine(std::vector<Ref<WorldRegion>> unlocks, Ref<WorldRegion> region) {
  SaveGame& save = saveGame();
  if (!unlocks.empty()) {
    // Cleared only now, so leaving the map during the contracts or the badge still keeps the
    // unlock for the next time.
    engine().shared<LevelSelectPendingUnlock>().shouldUnlockNewRegionsFromRegion = nullptr;
    co_await unlockNewRegions(region, unlocks);
  }
  // The special worlds' one-time presentations; each flag is set once its step has run.
  struct Upgrade {
    // A pointer to member lets one loop read and set a different flag of the save for each special
    // world.
    bool SaveGame::*displayed;
    Ref<WorldRegion> world;
  };
  for (Upgrade upgrade : {Upgrade{&SaveGame::upgradeXmasWorldDisplayed, winterRegion},
                          Upgrade{&SaveGame::upgradeWinterMetroWorldDisplayed, winterMetroRegion},
                          Upgrade{&SaveGame::upgradeArmyWorldDisplayed, armyRegion}}) {
    if (save.*upgrade.displayed) continue;
    // Returns at once for a region that is missing or not available, and the flag below is set in
    // that case too.
    co_await showUpgradeToWorld(upgrade.world, region);
    save.*upgrade.displayed = true;
    // Writing through the member pointer does not mark the save as changed, so this does;
    // saveIfNeeded after the loop then covers all three flags.
    save.setNeedsSave();
  }
  save.saveIfNeeded();
}

Routine LevelSelectUI::unlockNewRegions(Ref<WorldRegion> region, std::vector<Ref<WorldRegion>> unlocks) {
  setInputBlocked(true);
  co_await wait(0.2f);
  if (WorldRegion* r = region.get(); r && r->world && r->world->allStarsCollected(saveGame())) co_await wait(1);
  // Only the last unlock gets a region to return to. With two unlocks, the first gets an empty
  // reference and the camera goes straight on to the second, which then flies back.
  for (size_t i = 0; i < unlocks.size(); ++i)
    co_await unlockRegionRoutine(unlocks[i], i + 1 == unlocks.size() ? region : Ref<WorldRegion>());
  setInputBlocked(false);
}

Routine LevelSelectUI::showUpgradeToWorld(Ref<WorldRegion> unlockRegion, Ref<WorldRegion> returnToRegion) {
  WorldRegion* special = unlockRegion.get();
  if (!special || !special->world || !special->world->regionAvailable(saveGame())) co_return;
  setInputBlocked(true);
  co_await wait(1.5f);
  co_await unlockRegionRoutine(unlockRegion, returnToRegion);
  setInputBlocked(false);
}

// Flies to the region, plays its unlock and shows its buttons, then flies back if a return region
// is given. An empty unlocked reference ends it before input, panning or selection is touched.
Routine LevelSelectUI::unlockRegionRoutine(Ref<WorldRegion> unlockedRef, Ref<WorldRegion> returnToRegion) {
  WorldRegion* unlocked = unlockedRef.get();
  if (!unlocked) co_return;
  Log::info("Region unlocked: " + (unlocked->world ? unlocked->world->regionId : unlocked->object().name()));
  setInputBlocked(true);
  // The flight carries other regions through the middle of the screen, and RegionSelect reports
  // each change. With the flag on, showRegion would start presenting them in the midst of the
  // unlock.
  shouldChangeRegion = false;
  setPanningEnabled(false);
  if (UILevelButtonsAnimation* buttons = levelButtons.get()) buttons->hideLevels();
  if (UIRegionPanel* panel = regionPanel.get()) panel->setVisible(false, true);
  if (CameraPosition* rig = camera.get()) rig->panTo(cameraFocusPointForRegion(*unlocked), std::nullopt, true, true);
  unlocked->object().setActive(true);
  co_await unlocked->unlockAnimationRoutine();

  // Read again from the reference, because the region may have gone away during the animation; the
  // earlier pointer is not used past that wait.
  if (WorldRegion* r = unlockedRef.get()) {
    setRegionPanel(*r);
    if (UIRegionPanel* panel = regionPanel.get()) panel->setVisible(true, true);
    if (UILevelButtonsAnimation* buttons = levelButtons.get())
      co_await buttons->startLevelButtonsRoutine(r->levelCubes, std::nullopt, false, false, false);
  }
  setInputBlocked(true);  // the buttons let input go at their end; the presentation is not over yet
  co_await wait(0.5f);
  CameraPosition* rig = camera.get();
  if (rig && rig->focusComponent) rig->setFocus(static_cast<SceneObject*>(nullptr));
  // Turned on before the flight back, so the return region gets its panel and buttons once it
  // becomes the selected one.
  shouldChangeRegion = true;
  if (WorldRegion* back = returnToRegion.get()) {
    if (rig) rig->panTo(cameraFocusPointForRegion(*back), std::nullopt, true, true);
    co_await wait(0.5f);
  }
  setPanningEnabled(true);
  setInputBlocked(false);
}
