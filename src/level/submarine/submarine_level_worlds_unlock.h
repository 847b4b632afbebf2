#pragma once
// The submarine level's islands, one for each region the submarine waits on. When the level has begun every
// island is grey with its airport shut; then, one after the other, each island's badge pops up: an island whose
// region is completed lights up (colour, its airport opens and ten passengers arrive), the others stay grey
// with a dull sound. At the end the badges pop away. A pause holds the show, and the shut airports stay shut
// through it (the registry's pause wakes every airport it ends). Scaled seconds.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "play/pauseable.h"

class Airport;
class GreyscaleAnimation;
class SaveGameHandler;
class SceneObject;
class SoundEffect;
class SubmarineBossBadge;
class WorldInfo;

class SubmarineLevelWorldsUnlock : public Component, public Pauseable {
 public:
  struct SubmarineWorld {
    const WorldInfo* worldInfo = nullptr;  // the region the island stands for
    Ref<GreyscaleAnimation> unlockAnimation;
    std::vector<Ref<SceneObject>> disableObjects;  // shown only once the island is lit
    Ref<Airport> airport;
    Ref<SubmarineBossBadge> badge;
  };
  static constexpr int arrivingPassengers = 10;
  static constexpr float arrivalSeconds = 0.02f;  // between two of them

  SaveGameHandler* saveGameHandler = nullptr;  // none: the engine's shared one
  Template islandSoundPrototype;               // an AudioEffect at its root, made for each island's sound
  std::shared_ptr<SoundEffect> inactiveSound;
  std::shared_ptr<SoundEffect> activateSound;
  std::vector<SubmarineWorld> worlds;
  bool shouldUnlock = true;  // the islands' show is still to start (after the first frame)

  void unlockAllWorlds();
  // Every island grey, its badge invisible, its airport shut and empty.
  void prepareWorlds();
  void prepareWorld(SubmarineWorld& world);
  Routine unlockWorld(size_t index);

  // Registered with the level after the airports, so an unpause comes here after it woke them.
  void setPaused(bool paused) override;
  void lateUpdate() override;

 private:
  Routine unlockAllWorldsRoutine();
  void playIslandSound(bool unlocked);
  bool paused_ = false;
  std::vector<bool> shut_;  // by world: its airport was shut and has not opened since
};
