#pragma once
// The world map's special worlds: the submarine region in the sea, which waits on the badge regions, and the
// underwater region its level opens. At the map's start it decides what stands there (nothing while no badge
// region is completed, the badges and the submarine once some are, the underwater region once the submarine
// level is won and presented); after a win it presents what the win earned: the camera flies to the submarine,
// the badges appear and the new one lights, and once enough are lit the submarine surfaces. What is still to be
// presented outlives the scene for the run (never the save file), so leaving the map first presents it later.
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"

class AquaWorldUnlockAnimation;
class LevelInfo;
class ParticleSystem;
class SaveGame;
class SubmarineWorldBadges;
class WorldInfo;
class WorldRegion;

// The presentations still due, for the whole run.
struct BadgePresentations : SharedAsset {
  const WorldInfo* shouldUnlockBadgesFromRegion = nullptr;  // a completed badge region whose badge is still to light
  bool shouldShowUnlockAnimationsForAllUnlockedBadges = false;  // present every earned badge at once
  bool shouldUnlockAquaRegion = false;                         // the underwater region is still to be presented
};

class LevelSelectBadgesController : public Component {
 public:
  Ref<SubmarineWorldBadges> badges;
  const LevelInfo* submarineLevel = nullptr;  // its win opens the underwater region
  Ref<WorldRegion> aquaRegion, submarineRegion;
  Ref<AquaWorldUnlockAnimation> aquaUnlock;
  // Rings and bubbles on the water over the sunken submarine.
  Ref<ParticleSystem> waterRingsParticles, waterBubblesParticles;

  // The map's start: what the special worlds show.
  void initializeBadgesState(SaveGame& saveGame);
  // A region was just completed: if it is a badge region, its badge waits to be presented.
  void setWaitingBadgeUnlock(SaveGame& saveGame, const WorldInfo* world);
  // Presents the waiting badge, or every earned one on the first start with badges.
  Routine unlockWaitingBadgeIfAny(SaveGame& saveGame);
  Routine unlockAnimationForAllUnlockedBadgesIfNeeded(SaveGame& saveGame);
  void setWaterParticlesActive(bool show);

  void onStart() override;

 private:
  BadgePresentations& pending();
  int badgesNeeded() const;
  bool submarineLevelJustWonFirstTime(const SaveGame& saveGame) const;
};
