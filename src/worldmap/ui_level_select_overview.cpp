/*
 * Instantiates a panel for each active region that the save game has open, fills it from the
 * region's world and pins it to the region's label. spawnRegionUIs keeps what spawnRegionPanel
 * returns in `panels`, and removeAllPanels destroys from that list, so the two are meant to
 * alternate: a second spawn without a removal puts another set over the first. The clouds' faded
 * state follows the same pair of calls.
 */
#include "worldmap/ui_level_select_overview.h"

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "hud/floating_ui.h"
#include "progress/save_game_handler.h"
#include "progress/text_case.h"
#include "progress/world_info.h"
#include "worldmap/level_select_clouds.h"
#include "worldmap/level_select_ui.h"
#include "worldmap/ui_region_panel.h"
#include "worldmap/world_region.h"

void UILevelSelectOverview::spawnRegionUIs() {
  LevelSelectUI* map = levelSelectUI.get();
  if (!map) return;
  const SaveGame& saveGame = engine().shared<SaveGameHandler>().getSaveGame();
  for (const Ref<WorldRegion>& ref : map->regions) {
    WorldRegion* region = ref.get();
    if (!region || !region->world || !region->object().activeInHierarchy()) continue;
    if (!region->world->regionAvailable(saveGame)) continue;
    if (UIRegionPanel* panel = spawnRegionPanel(*region, saveGame)) panels.emplace_back(panel);
  }
  if (LevelSelectClouds* c = clouds.get()) c->setFaded(true);
}

UIRegionPanel* UILevelSelectOverview::spawnRegionPanel(WorldRegion& region, const SaveGame& saveGame) {
  Transform* parent = panelsParent ? &panelsParent->transform() : nullptr;
  SceneObject& o = scene().instantiate(regionPanelPrefab, parent);
  o.setActive(true);
  UIRegionPanel* panel = o.getComponent<UIRegionPanel>();
  if (!panel) return nullptr;
  const WorldInfo& world = *region.world;
  panel->setRegion(upperCased(world.regionName), world.starCount(), world.starsObtained(saveGame),
                   world.propelCount(saveGame), world.propellerObtained(saveGame), world.difficulty);
  if (FloatingUI* floating = o.getComponent<FloatingUI>()) {
    // The anchor goes in before the position is updated, so the panel is placed from this region's
    // label.
    floating->attachedTo = region.labelAttach;
    floating->updateCanvasPosition();
  }
  return panel;
}

void UILevelSelectOverview::removeAllPanels() {
  for (const Ref<UIRegionPanel>& panel : panels)
    if (UIRegionPanel* p = panel.get()) p->object().destroy();
  // Destroying the objects leaves their entries in the list; emptying it lets the next spawn start
  // from none.
  panels.clear();
  if (LevelSelectClouds* c = clouds.get()) c->setFaded(false);
}
