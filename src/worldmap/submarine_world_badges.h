#pragma once
// The badges of the submarine region on the world map, one for each region the submarine waits on: grey until
// that region is completed, in colour after. A presentation flies the camera to the submarine region, lets every
// badge appear in turn, lights the new ones and, when asked, brings the submarine up; then the map is the
// player's again. Seconds are scaled game time.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class LevelSelectSubmarine;
class LevelSelectUI;
class ParticleSystem;
class RegionSelect;
class SaveGame;
class SubmarineBossBadge;
class WorldInfo;
class WorldRegion;

class SubmarineWorldBadges : public Component {
 public:
  struct BadgeInfo {
    Ref<SubmarineBossBadge> badge;
    const WorldInfo* world = nullptr;  // the region it stands for
  };

  std::vector<BadgeInfo> badges;
  Ref<WorldRegion> submarineRegion;
  Ref<LevelSelectUI> levelSelectUI;
  Ref<RegionSelect> regionSelect;
  Ref<LevelSelectSubmarine> submarine;
  Ref<ParticleSystem> waterRingsParticles, waterBubblesParticles;  // stop rising once it is up

  // The badge regions completed.
  int badgesObtained(const SaveGame& saveGame) const;
  void activateBadgesForCompletedWorlds(const SaveGame& saveGame);
  void hideAllBadges();
  void hideSubmarine();
  // The submarine stands over the water (it surfaced, or the map opened with it up).
  bool submarineIsUp() const;
  void setSubmarineUp(bool up);

  Routine showAllBadgesRoutine();
  Routine badgeUnlockRoutine(const WorldInfo* completedWorld, bool showSubmarine);
  Routine badgeUnlockRoutine(std::vector<Ref<SubmarineBossBadge>> lit, bool showSubmarine);
  Routine badgeUnlockRoutineForAllCompletedWorlds(const SaveGame& saveGame, bool showSubmarine);

  void onEnable() override;
};
