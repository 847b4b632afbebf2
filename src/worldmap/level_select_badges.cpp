#include "worldmap/level_select_badges.h"

#include "engine/log.h"
#include "engine/render/particles.h"
#include "engine/scene_object.h"
#include "progress/level_info.h"
#include "progress/save_game.h"
#include "progress/world_info.h"
#include "worldmap/aqua_world_unlock_animation.h"
#include "worldmap/submarine_world_badges.h"
#include "worldmap/world_region.h"

BadgePresentations& LevelSelectBadgesController::pending() { return engine().shared<BadgePresentations>(); }

int LevelSelectBadgesController::badgesNeeded() const {
  WorldRegion* submarine = submarineRegion.get();
  return submarine && submarine->world ? submarine->world->numberOfDependentRegionsNeeded : 0;
}

bool LevelSelectBadgesController::submarineLevelJustWonFirstTime(const SaveGame& saveGame) const {
  return submarineLevel && saveGame.recentlyCompletedLevel == submarineLevel &&
         saveGame.recentlyCompletedLevelRatingBefore == LevelRating::none;
}

void LevelSelectBadgesController::onStart() {
  Ref<LevelSelectBadgesController> self(this);
  if (AquaWorldUnlockAnimation* aqua = aquaUnlock.get())
    aqua->onUnlock.addListener([self] {
      if (LevelSelectBadgesController* c = self.get()) c->pending().shouldUnlockAquaRegion = false;
    }, this);
}

void LevelSelectBadgesController::setWaterParticlesActive(bool show) {
  for (const Ref<ParticleSystem>& system : {waterRingsParticles, waterBubblesParticles})
    if (ParticleSystem* particles = system.get()) particles->object().setActive(show);
}

void LevelSelectBadgesController::initializeBadgesState(SaveGame& saveGame) {
  SubmarineWorldBadges* shown = badges.get();
  int obtained = shown ? shown->badgesObtained(saveGame) : 0;
  auto setRegionShown = [](const Ref<WorldRegion>& region, bool show) {
    if (WorldRegion* r = region.get()) r->object().setActive(show);
  };
  Log::info("Badges obtained: " + std::to_string(obtained) + " of " + std::to_string(badgesNeeded()) + " needed");
  if (obtained == 0) {
    setRegionShown(submarineRegion, false);
    setRegionShown(aquaRegion, false);
    setWaterParticlesActive(true);
    if (shown) {
      shown->hideAllBadges();
      shown->hideSubmarine();
    }
    if (!saveGame.upgradeDidUnlockBadges) {
      saveGame.upgradeDidUnlockBadges = true;
      saveGame.setNeedsSave();
      saveGame.saveIfNeeded();
    }
    return;
  }
  if (submarineLevel && submarineLevel->getRating(saveGame) != LevelRating::none) {
    if (!pending().shouldUnlockAquaRegion && !submarineLevelJustWonFirstTime(saveGame)) {
      // Presented before: the underwater region stands open, the submarine is gone.
      setRegionShown(submarineRegion, false);
      if (shown) shown->hideAllBadges();
      setRegionShown(aquaRegion, true);
      if (AquaWorldUnlockAnimation* aqua = aquaUnlock.get()) aqua->unlock();
      setWaterParticlesActive(false);
      return;
    }
    setRegionShown(aquaRegion, false);
    if (saveGame.recentlyCompletedLevel == submarineLevel) {
      pending().shouldUnlockAquaRegion = true;
      if (WorldRegion* submarine = submarineRegion.get()) saveGame.setFocusedRegion(submarine->world);
      saveGame.saveIfNeeded();
    }
  } else {
    setRegionShown(aquaRegion, false);
  }
  if (saveGame.upgradeDidUnlockBadges) {
    if (obtained >= badgesNeeded()) setWaterParticlesActive(false);
    if (shown) {
      shown->activateBadgesForCompletedWorlds(saveGame);
      // Up once enough badges are lit, and only then: it surfaced in the presentation of the badge that did it.
      shown->setSubmarineUp(obtained >= badgesNeeded());
    }
    return;
  }
  // The first start with badges for a player who had completed badge regions before: every earned one is
  // presented at once.
  pending().shouldShowUnlockAnimationsForAllUnlockedBadges = true;
  if (shown) {
    shown->hideAllBadges();
    shown->hideSubmarine();
  }
  setWaterParticlesActive(true);
  saveGame.upgradeDidUnlockBadges = true;
  saveGame.setNeedsSave();
  saveGame.saveIfNeeded();
}

void LevelSelectBadgesController::setWaitingBadgeUnlock(SaveGame& saveGame, const WorldInfo* world) {
  WorldRegion* submarine = submarineRegion.get();
  if (!submarine || !submarine->world || !world) return;
  const auto& dependents = submarine->world->dependentRegions;
  if (std::find(dependents.begin(), dependents.end(), world) == dependents.end()) return;
  pending().shouldUnlockBadgesFromRegion = world;
  SubmarineWorldBadges* shown = badges.get();
  if (!shown) return;
  shown->hideAllBadges();
  // This badge is the one that brings the submarine up: it stays under until its presentation.
  if (shown->badgesObtained(saveGame) == badgesNeeded()) shown->hideSubmarine();
}

Routine LevelSelectBadgesController::unlockWaitingBadgeIfAny(SaveGame& saveGame) {
  if (submarineLevel && submarineLevel->getRating(saveGame) != LevelRating::none) co_return;
  BadgePresentations& due = pending();
  if (due.shouldShowUnlockAnimationsForAllUnlockedBadges) {
    due.shouldShowUnlockAnimationsForAllUnlockedBadges = false;
    // Every earned badge is presented now, the one the last win earned among them: not again on a later visit.
    due.shouldUnlockBadgesFromRegion = nullptr;
    co_await unlockAnimationForAllUnlockedBadgesIfNeeded(saveGame);
    co_return;
  }
  const WorldInfo* world = due.shouldUnlockBadgesFromRegion;
  SubmarineWorldBadges* shown = badges.get();
  if (!world || !shown) co_return;
  // Surfacing is due when the submarine is still under with enough badges lit: with three badge regions and
  // two needed, the third completed after an all-at-once presentation that hid it must still bring it up.
  int obtained = shown->badgesObtained(saveGame);
  co_await shown->badgeUnlockRoutine(world, obtained >= badgesNeeded() && !shown->submarineIsUp());
  pending().shouldUnlockBadgesFromRegion = nullptr;
}

Routine LevelSelectBadgesController::unlockAnimationForAllUnlockedBadgesIfNeeded(SaveGame& saveGame) {
  BadgePresentations& due = pending();
  if (due.shouldUnlockAquaRegion) {
    due.shouldUnlockAquaRegion = false;
    if (AquaWorldUnlockAnimation* aqua = aquaUnlock.get()) co_await aqua->unlockRoutine();
    co_return;
  }
  SubmarineWorldBadges* shown = badges.get();
  int obtained = shown ? shown->badgesObtained(saveGame) : 0;
  if (obtained == 0 || !shown) co_return;
  // Every badge at once, for a player who had completed badge regions before there were badges: enough of them
  // (two of three, or all three) bring the submarine up.
  co_await shown->badgeUnlockRoutineForAllCompletedWorlds(saveGame, obtained >= badgesNeeded());
}
