/*
 * Controls the world map: it chooses the region the camera starts on, shows the panel and level
 * buttons of the selected region, and leaves for other scenes behind a wipe. Selection changes
 * come from RegionSelect through didChangeRegion to showRegion, which starts the presentation
 * routine and then clears the last win from the save. Two public flags gate this flow:
 * enableLevelButtons for taps on levels, shouldChangeRegion for selection changes. Once a leave
 * routine has set leaving_, further requests for a level, the headquarters or the shop are
 * dropped.
 */
#include "worldmap/level_select_ui.h"

#include <algorithm>

#include "anim/audio_effect.h"
#include "anim/audio_effect_fade.h"
#include "camera/camera_panning.h"
#include "camera/camera_position.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "hud/floating_ui.h"
#include "hud/game_ui_coins_panel.h"
#include "interface/ui_event_system.h"
#include "interface/ui_wipe_transition.h"
#include "play/level_scene_args.h"
#include "play/scene_names.h"
#include "play/world_map_transition.h"
#include "progress/contract.h"
#include "progress/contracts_handler.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"
#include "progress/text_case.h"
#include "progress/world_info.h"
#include "worldmap/level_cube.h"
#include "worldmap/ui_hq_button.h"
#include "worldmap/ui_region_panel.h"
#include "worldmap/world_region.h"

SaveGame& LevelSelectUI::saveGame() const { return engine().shared<SaveGameHandler>().getSaveGame(); }

void LevelSelectUI::setInputBlocked(bool blocked) {
  if (UIEventSystem* events = eventSystem.get()) events->setBlocking(blocked);
}

void LevelSelectUI::setPanningEnabled(bool enabled) {
  if (CameraPosition* rig = camera.get())
    if (CameraPanning* pan = rig->panningComponent.get()) pan->userInteractionEnabled = enabled;
}

// Registered at creation, so that RegionSelect::onStart, which reports its selection to the
// observer, already finds this map.
void LevelSelectUI::onCreate() {
  if (RegionSelect* select = regionSelect.get()) select->observer = this;
}

// Unregisters only itself: an observer that has taken its place meanwhile stays registered.
void LevelSelectUI::onDestroy() {
  if (RegionSelect* select = regionSelect.get(); select && select->observer == this) select->observer = nullptr;
}

void LevelSelectUI::onStart() {
  Log::info("Entered level select");
  Engine& e = engine();
  SaveGame& save = saveGame();
  e.clock().setTimeScale(1);
  e.device().targetFrameRate = static_cast<int>(save.fpsSetting);
  showHQButton();
  // The badges of the special worlds take their state here once they are on the map.
  if (GameUICoinsPanel* coins = coinsPanel.get()) {
    coins->setTotal(save.coins);
    coins->setEarned(0);
    coins->setVisible(true, false);
  }
  if (AudioEffect* tune = music.get())
    if (AudioEffectFade* fade = tune->fadeEffect()) fade->fadeIn();
  if (CameraPosition* rig = camera.get())
    if (WorldRegion* focus = regionToFocus(save)) rig->panTo(cameraFocusPointForRegion(*focus), std::nullopt, true, false);
  std::string open;
  for (const Ref<WorldRegion>& ref : regions)
    if (WorldRegion* region = ref.get(); region && region->world) {
      bool available = region->world->regionAvailable(save);
      region->setAvailable(available);
      if (available) open += (open.empty() ? "" : ", ") + region->world->regionId;
    }
  Log::info("Regions open: " + open + " of " + std::to_string(regions.size()));

  WorldMapTransition& transition = e.shared<WorldMapTransition>();
  if (Text* shopTitle = shopWipeTitle.get()) shopTitle->object().setActive(transition.shopTitle);
  if (UIWipeTransition* wipe = wipeTransition.get()) {
    // An empty title stands for no title at all, so the wipe gets nullopt instead of an empty
    // text.
    std::optional<std::string> title =
        transition.title.empty() ? std::nullopt : std::optional<std::string>(transition.title);
    wipe->object().setActive(true);
    wipe->setCovering(title);
    wipe->wipeIn(title, transition.color);
  }
  // The hand-over is used up here. Without the reset, a scene that returns to the map without
  // filling it in would show the previous title and colour again.
  transition.title.clear();
  transition.shopTitle = false;
  transition.color = Color::black();
  if (UIContractsPanel* contracts = contractsPanel.get()) contracts->callbacks.addUnique(*this);
}

void LevelSelectUI::showHQButton() {
  if (UIHQButton* hq = HQButtonImage.get()) {
    hq->object().setActive(airportIsOpen());
    hq->setAirportLevel(saveGame().getAirportLevel());
  }
}

// Without an unlocking contract set in the handler, the airport counts as closed.
bool LevelSelectUI::airportIsOpen() const {
  const Contract* opens = ContractsHandler::of(engine()).unlocksAirportContract;
  return opens && opens->isContractCompleted(saveGame());
}

// Does nothing when no daily contract is current or when its goal names no level.
void LevelSelectUI::shouldGoToDailyLevel() {
  if (leaving_) return;
  if (const Contract* daily = ContractsHandler::of(engine()).currentDailyContract(saveGame()))
    if (daily->goal.targetLevel) startRoutine(levelEnterRoutine(daily->goal.targetLevel));
}

WorldRegion* LevelSelectUI::findRegion(const WorldInfo* world) const {
  for (const Ref<WorldRegion>& ref : regions)
    if (WorldRegion* region = ref.get(); region && region->world == world) return region;
  return nullptr;
}

WorldRegion* LevelSelectUI::regionWithLevel(const LevelInfo* level) const {
  for (const Ref<WorldRegion>& ref : regions)
    if (WorldRegion* region = ref.get(); region && region->containsLevel(level)) return region;
  return nullptr;
}

// Tries three candidates in order: the region of the level just won, if it is available; the
// region that startLevel stored in the save; the default region. The result is null when even the
// default is not set, and onStart then leaves the camera where it is.
WorldRegion* LevelSelectUI::regionToFocus(const SaveGame& save) const {
  if (save.recentlyCompletedLevel)
    if (WorldRegion* region = regionWithLevel(save.recentlyCompletedLevel);
        region && region->world && region->world->regionAvailable(save))
      return region;
  if (save.focusedRegion)
    if (WorldRegion* region = findRegion(save.focusedRegion)) return region;
  return defaultFocusRegion.get();
}

// Moves the aim 6 units past the region's centre along the viewing direction. The camera's tilt is
// taken out first, so the distance on the ground is the same for any slanted view: a forward of
// (0, -0.8, 0.6) flattens to (0, 0, 1), and a centre of (10, 0, 20) gives (10, 0, 26).
Vec3 LevelSelectUI::cameraFocusPointForRegion(const WorldRegion& region) const {
  Vec3 forward = camera ? camera->transform().forward() : math::forward;
  Vec3 flat = math::normalized(Vec3{forward.x, 0, forward.z});
  return region.calculateCenterPoint() + flat * 6.0f;
}

// Pairs the rating stored from before the win with the rating the save gives now, so the
// presentation can tell which hats are new. Once the recently completed level has been reset, this
// returns nullopt.
std::optional<LevelSelectUI::LevelCompletedInfo> LevelSelectUI::completedLevelInfo() const {
  const SaveGame& save = saveGame();
  if (!save.recentlyCompletedLevel) return std::nullopt;
  return LevelCompletedInfo{save.recentlyCompletedLevel, save.recentlyCompletedLevelRatingBefore,
                            save.recentlyCompletedLevel->getRating(save)};
}

// A change that arrives while the flag is off is dropped, not queued.
void LevelSelectUI::didChangeRegion(WorldRegion* region) {
  if (shouldChangeRegion) showRegion(region);
}

void LevelSelectUI::setRegionPanel(const WorldRegion& region) {
  UIRegionPanel* panel = regionPanel.get();
  if (!panel || !region.world) return;
  const WorldInfo& world = *region.world;
  const SaveGame& save = saveGame();
  panel->setRegion(upperCased(world.regionName), world.starCount(), world.starsObtained(save), world.propelCount(save),
                   world.propellerObtained(save), world.difficulty);
}

void LevelSelectUI::showRegion(WorldRegion* region) {
  if (UILevelButtonsAnimation* buttons = levelButtons.get()) {
    buttons->callback = this;
    buttons->levelButtonCallback = this;
    buttons->hideLevels();
  }
  UIRegionPanel* panel = regionPanel.get();
  // With no region to show, this returns before the last win is cleared, so the win is still there
  // for the next region.
  if (!region || !region->world) {
    if (panel) panel->setVisible(false, true);
    return;
  }
  SaveGame& save = saveGame();
  if (region->world->regionAvailable(save)) {
    Log::info("Region shown: " + region->world->regionId + " (" + region->world->regionName + ")");
    // The routine runs up to its first wait within this call, so setRegionPanel has already filled
    // the panel when it is made visible below.
    startRoutine(showLevelsRoutine(Ref<WorldRegion>(region)));
  } else {
    Log::info("Region shown: " + region->world->regionId + " (locked)");
    // A locked region gives away neither its name nor its counts or difficulty.
    if (panel) panel->setRegion("???", 0, 0, 0, 0, std::nullopt);
  }
  if (panel) panel->setVisible(true, true);
  // The routine's first step has read the last win already: it is presented once.
  save.resetRecentlyCompletedLevel();
  save.saveIfNeeded();
}

// Shows the selected region explicitly: changes made while the flag was off were dropped, and
// RegionSelect does not report the same region a second time. The flags go up first so that the
// new buttons react to taps.
void LevelSelectUI::showAndEnableLevelButtons() {
  enableLevelButtons = true;
  shouldChangeRegion = true;
  if (RegionSelect* select = regionSelect.get())
    if (WorldRegion* region = select->selectedRegion()) showRegion(region);
}

// RegionSelect goes on tracking the region under the middle of the screen; its reports are just
// ignored until showAndEnableLevelButtons.
void LevelSelectUI::removeAndDisableLevelButtons() {
  if (UILevelButtonsAnimation* buttons = levelButtons.get()) buttons->hideLevels();
  if (UIRegionPanel* panel = regionPanel.get()) panel->setVisible(false, true);
  enableLevelButtons = false;
  shouldChangeRegion = false;
}

LevelRating LevelSelectUI::ratingOfLevel(const LevelInfo* level) { return saveGame().getLevelRating(level); }

bool LevelSelectUI::levelIsAvailable(const LevelInfo* level) { return level && level->isAvailable(saveGame()); }

// Looks at direct dependencies only: if C lists B and B lists A, C depends on B here but not on A.
bool LevelSelectUI::isLevelDependent(const LevelInfo* level, const LevelInfo* onLevel) {
  return level && onLevel &&
         std::find(level->dependencies.begin(), level->dependencies.end(), onLevel) != level->dependencies.end();
}

void LevelSelectUI::didOpenLevel(UILevelButton& button) {
  // showLevelsRoutine sets this flag once its buttons have been presented; levels opened after
  // that leave the camera alone.
  if (didPanToOpenLevel) return;
  CameraPosition* rig = camera.get();
  FloatingUI* floating = button.floatingUI.get();
  SceneObject* cube = floating ? floating->attachedTo.get() : nullptr;
  if (!rig || !cube) return;
  Vec3 at = cube->transform().position();
  // A region fits on the screen: the camera goes after the opened level only when the level lies outside the
  // clear middle, where the region panel, the corner buttons or the screen's edge would hide its button.
  if (Camera* view = rig->object().getComponent<Camera>()) {
    Vec3 seen = view->worldToViewportPoint(at);
    // Depth must be positive because a point behind the camera can still project to coordinates
    // inside the limits. A cube seen at (0.5, 0.5) leaves the camera still, while one at (0.5,
    // 0.85) is past the 0.8 limit and makes it pan.
    if (seen.z > 0 && seen.x > 0.1f && seen.x < 0.9f && seen.y > 0.1f && seen.y < 0.8f) return;
  }
  rig->panTo(at, std::nullopt, true, true);
}

void LevelSelectUI::buttonOpened(UILevelButton& button) {
  button.transform().setAsLastSibling();  // in front of the other buttons
  if (UILevelButtonsAnimation* buttons = levelButtons.get()) buttons->closeLevelInfos(&button);
}

// The button knows its level but not its cube, so the cube is found by comparing levels. A level
// without a cube in the list is ignored.
void LevelSelectUI::buttonSelected(UILevelButton& button) {
  if (!enableLevelButtons) return;
  for (const Ref<LevelCube>& ref : levelCubes)
    if (LevelCube* cube = ref.get(); cube && cube->level == button.level()) {
      Log::info("Level button tapped: " + cube->level->levelId);
      startLevel(*cube);
      return;
    }
}

void LevelSelectUI::startLevel(LevelCube& cube) {
  if (leaving_) return;
  SaveGame& save = saveGame();
  WorldRegion* region = regionWithLevel(cube.level);
  // Stored before leaving, so that regionToFocus can bring the camera back to this region when the
  // level ends without a win. A level that belongs to no region clears the stored one.
  save.setFocusedRegion(region ? region->world : nullptr);
  save.saveIfNeeded();
  startRoutine(levelEnterRoutine(cube.level));
}

// The level must not be null, since its fields are read at once; shouldGoToDailyLevel checks this
// before starting the routine.
Routine LevelSelectUI::levelEnterRoutine(const LevelInfo* level) {
  co_await leaveRoutine(level->sceneName, LevelSceneArgs::of(level->levelId), upperCased(level->levelName),
                        Color::black(), false, 0.2f);
}

void LevelSelectUI::goToHQ() {
  if (!leaving_) startRoutine(leaveRoutine(scenes::airport, {}, std::nullopt, Color::black(), false, 0));
}

void LevelSelectUI::goToShop() {
  if (!leaving_) startRoutine(leaveRoutine(scenes::shop, {}, std::nullopt, settingsSectionColor, true, 0));
}

Routine LevelSelectUI::leaveRoutine(std::string sceneName, SceneArgs args, std::optional<std::string> title,
                                    Color color, bool shopTitle, float pauseSeconds) {
  // Set before the first wait, so a second tap during the wipe finds it and starts no other leave.
  leaving_ = true;
  if (AudioEffect* tune = music.get())
    if (AudioEffectFade* fade = tune->fadeEffect()) fade->fadeOut();
  if (Text* shop = shopWipeTitle.get()) shop->object().setActive(shopTitle);
  if (UIWipeTransition* wipe = wipeTransition.get()) {
    wipe->object().setActive(true);
    co_await wipe->wipeOutRoutine(title, color);
  }
  if (pauseSeconds > 0) co_await wait(pauseSeconds);  // a level's name stays a moment on the covered screen
  // Comes after the awaited wipe, so the change of scene happens behind the covered screen.
  // Without a wipe the scene loads as soon as the pause, if there is one, is over.
  engine().loadScene(sceneName, std::move(args));
}

void LevelSelectUI::onBackButton() { engine().requestQuit(); }
