/*
 * Keeps the badges and the submarine of the map in step with the save game, and plays the
 * presentation in which new badges light up. Whether an object is active is itself the record of
 * what is shown; no separate flag is kept. Two of the unlock routines only choose which badges to
 * light and pass them to the third, which takes the map out of the player's hands, plays the scene
 * and hands it back. Those routines run over many frames, so objects needed after a wait are
 * looked up again through their Refs.
 */
#include "worldmap/submarine_world_badges.h"

#include "anim/greyscale_animation.h"
#include "camera/camera_position.h"
#include "engine/log.h"
#include "engine/render/particles.h"
#include "engine/scene_object.h"
#include "level/submarine/submarine_boss_badge.h"
#include "progress/world_info.h"
#include "worldmap/level_select_submarine.h"
#include "worldmap/level_select_ui.h"
#include "worldmap/region_select.h"
#include "worldmap/ui_region_panel.h"
#include "worldmap/world_region.h"

int SubmarineWorldBadges::badgesObtained(const SaveGame& saveGame) const {
  int obtained = 0;
  for (const BadgeInfo& info : badges)
    if (info.world && info.world->allLevelsCompleted(saveGame)) ++obtained;
  return obtained;
}

// Works in both directions: a badge whose region is not completed, or that has no region, is set
// back to grey.
void SubmarineWorldBadges::activateBadgesForCompletedWorlds(const SaveGame& saveGame) {
  for (const BadgeInfo& info : badges)
    if (SubmarineBossBadge* badge = info.badge.get()) badge->setActivated(info.world && info.world->allLevelsCompleted(saveGame));
}

// Each enabling greys every badge, so the colours have to be set again afterwards with
// activateBadgesForCompletedWorlds.
void SubmarineWorldBadges::onEnable() {
  for (const BadgeInfo& info : badges)
    if (SubmarineBossBadge* badge = info.badge.get()) badge->setActivated(false);
}

void SubmarineWorldBadges::hideAllBadges() {
  for (const BadgeInfo& info : badges)
    if (SubmarineBossBadge* badge = info.badge.get()) badge->object().setActive(false);
}

void SubmarineWorldBadges::hideSubmarine() { setSubmarineUp(false); }

// Asks for the submarine's own active flag, not the hierarchy's, so the answer stays true while
// the region above it is hidden.
bool SubmarineWorldBadges::submarineIsUp() const {
  LevelSelectSubmarine* boat = submarine.get();
  return boat && boat->object().activeSelf();
}

// Hiding the submarine leaves the region's colour alone; only bringing it up clears the grey.
void SubmarineWorldBadges::setSubmarineUp(bool up) {
  if (LevelSelectSubmarine* boat = submarine.get()) boat->object().setActive(up);
  // The region has no unlock of its own: it comes to colour with its submarine.
  if (WorldRegion* region = submarineRegion.get(); region && up)
    if (GreyscaleAnimation* grey = region->greyscaleAnimation.get()) grey->setGreyAmount(0);
}

// appear() is not awaited, so each badge starts 0.15 seconds after the one before, finished or
// not. Six badges take 6 * 0.15 + 1 = 1.9 seconds. `badges` must not gain or lose entries
// meanwhile, because the loop walks it across the waits.
Routine SubmarineWorldBadges::showAllBadgesRoutine() {
  for (const BadgeInfo& info : badges) {
    SubmarineBossBadge* badge = info.badge.get();
    if (!badge) continue;
    badge->object().setActive(true);
    badge->appear();
    co_await wait(0.15f);
  }
  co_await wait(1);
}

// When no badge stands for the region, nothing plays, and the submarine does not come up even if
// asked for.
Routine SubmarineWorldBadges::badgeUnlockRoutine(const WorldInfo* completedWorld, bool showSubmarine) {
  for (const BadgeInfo& info : badges)
    if (info.world == completedWorld && info.badge) {
      std::vector<Ref<SubmarineBossBadge>> one{info.badge};
      co_await badgeUnlockRoutine(std::move(one), showSubmarine);
    }
}

// Unlike the form for a single region, this one plays the whole presentation even when no region
// is completed, with an empty list to light.
Routine SubmarineWorldBadges::badgeUnlockRoutineForAllCompletedWorlds(const SaveGame& saveGame, bool showSubmarine) {
  std::vector<Ref<SubmarineBossBadge>> lit;
  for (const BadgeInfo& info : badges)
    if (info.badge && info.world && info.world->allLevelsCompleted(saveGame)) lit.push_back(info.badge);
  co_await badgeUnlockRoutine(lit, showSubmarine);
}

// The list is taken by value, so the routine owns it across its waits.
Routine SubmarineWorldBadges::badgeUnlockRoutine(std::vector<Ref<SubmarineBossBadge>> lit, bool showSubmarine) {
  for (const Ref<SubmarineBossBadge>& ref : lit)
    if (SubmarineBossBadge* badge = ref.get()) badge->setActivated(false);
  // Everything is hidden up front so that the badges can appear one by one. Those about to be lit
  // were greyed just before; the others come back in the colour they had.
  hideAllBadges();
  if (showSubmarine) hideSubmarine();
  LevelSelectUI* map = levelSelectUI.get();
  WorldRegion* region = submarineRegion.get();
  Log::info("Presenting " + std::to_string(lit.size()) + " badge" + (lit.size() == 1 ? "" : "s") +
            (showSubmarine ? ", then the submarine" : ""));
  if (map) {
    map->setInputBlocked(true);
    // RegionSelect goes on picking regions while the camera flies over them. The flag stays off
    // until the end, where the map is told once of the region finally selected.
    map->shouldChangeRegion = false;
    map->setPanningEnabled(false);
    if (UILevelButtonsAnimation* buttons = map->levelButtons.get()) buttons->hideLevels();
    if (UIRegionPanel* panel = map->regionPanel.get()) panel->setVisible(false, true);
    if (CameraPosition* rig = map->camera.get(); rig && region)
      rig->panTo(map->cameraFocusPointForRegion(*region), std::nullopt, true, true);
  }
  // The badges are children of this region, so they could not be seen if it stayed inactive.
  if (region) region->object().setActive(true);
  co_await wait(1);

  co_await showAllBadgesRoutine();
  for (const Ref<SubmarineBossBadge>& ref : lit)
    if (SubmarineBossBadge* badge = ref.get()) {
      Log::info("Badge lit: " + badge->object().name());
      co_await badge->activateRoutine();
    }
  if (showSubmarine) {
    setSubmarineUp(true);
    if (LevelSelectSubmarine* boat = submarine.get()) co_await boat->surfaceRoutine();
    for (const Ref<ParticleSystem>& system : {waterRingsParticles, waterBubblesParticles})
      if (ParticleSystem* particles = system.get()) particles->rateOverTime = 0;
    co_await wait(1);
  }

  // Looked up again because the map's interface may have gone during the waits; then there is
  // nothing to give back.
  map = levelSelectUI.get();
  if (!map) co_return;
  if (UIRegionPanel* panel = map->regionPanel.get()) panel->setVisible(true, true);
  if (CameraPosition* rig = map->camera.get()) rig->setFocus(static_cast<SceneObject*>(nullptr));
  // Raised before the call below, so that the map acts on the region reported there. Input and
  // panning come back last, when the map has settled.
  map->shouldChangeRegion = true;
  if (RegionSelect* select = regionSelect.get()) map->didChangeRegion(select->selectedRegion());
  map->setInputBlocked(false);
  map->setPanningEnabled(true);
}
