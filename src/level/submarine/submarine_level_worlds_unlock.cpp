/*
 * Plays the islands' show as one routine. lateUpdate starts it, prepareWorlds puts the islands
 * into their grey state, then a loop takes them in list order and awaits unlockWorld for a
 * completed region, so one island finishes before the next begins. paused_ is polled between the
 * waits to hold the show, and shut_ remembers which airports an unpause has to disable again.
 */
#include "level/submarine/submarine_level_worlds_unlock.h"

#include "anim/audio_effect.h"
#include "anim/greyscale_animation.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "level/airport.h"
#include "level/submarine/submarine_boss_badge.h"
#include "progress/save_game_handler.h"
#include "progress/world_info.h"

void SubmarineLevelWorldsUnlock::lateUpdate() {
  if (!shouldUnlock) return;
  // Cleared before the start, so the next frame's call returns at once and no second show runs
  // over the same worlds.
  shouldUnlock = false;
  unlockAllWorlds();
}

void SubmarineLevelWorldsUnlock::unlockAllWorlds() { startRoutine(unlockAllWorldsRoutine()); }

void SubmarineLevelWorldsUnlock::prepareWorlds() {
  for (SubmarineWorld& world : worlds) prepareWorld(world);
  shut_.assign(worlds.size(), true);
}

void SubmarineLevelWorldsUnlock::setPaused(bool paused) {
  paused_ = paused;
  if (paused) return;
  // Disables again the airports whose island is not lit yet. Until prepareWorlds has run, shut_ is
  // empty and the loop does nothing.
  for (size_t i = 0; i < shut_.size() && i < worlds.size(); ++i)
    if (Airport* airport = worlds[i].airport.get(); airport && shut_[i]) airport->setEnabled(false);
}

void SubmarineLevelWorldsUnlock::prepareWorld(SubmarineWorld& world) {
  if (SubmarineBossBadge* badge = world.badge.get()) badge->prepare();
  if (Airport* airport = world.airport.get()) {
    airport->clearPassengers();
    airport->spawnPassengers = false;
    airport->setEnabled(false);
  }
  if (GreyscaleAnimation* grey = world.unlockAnimation.get()) grey->setGreyAmount(1);
  for (const Ref<SceneObject>& o : world.disableObjects)
    if (o) o->setActive(false);
}

Routine SubmarineLevelWorldsUnlock::unlockAllWorldsRoutine() {
  SaveGameHandler& saves = saveGameHandler ? *saveGameHandler : engine().shared<SaveGameHandler>();
  prepareWorlds();
  co_await wait(1);
  for (size_t i = 0; i < worlds.size(); ++i) {
    while (paused_) co_await nextFrame();
    bool unlocked = worlds[i].worldInfo && worlds[i].worldInfo->allLevelsCompleted(saves.getSaveGame());
    Log::info(std::string("Island of ") + (worlds[i].worldInfo ? worlds[i].worldInfo->regionId : "no region") +
              (unlocked ? " lights up" : " stays grey"));
    if (SubmarineBossBadge* badge = worlds[i].badge.get()) badge->play(unlocked);
    playIslandSound(unlocked);
    if (unlocked) {
      co_await unlockWorld(i);
    } else {
      GreyscaleAnimation* grey = worlds[i].unlockAnimation.get();
      // Half the fade time plus 0.2 s: a durationBack of 1 gives 0.7 s, and a world without an
      // animation waits 0.2 s.
      co_await wait((grey ? grey->durationBack : 0) / 2 + 0.2f);
    }
  }
  co_await wait(1);
  for (SubmarineWorld& world : worlds) {
    co_await wait(0.05f);
    if (SubmarineBossBadge* badge = world.badge.get()) badge->dismiss();
  }
}

Routine SubmarineLevelWorldsUnlock::unlockWorld(size_t index) {
  if (index >= worlds.size()) co_return;
  while (paused_) co_await nextFrame();
  Ref<Airport> airport = worlds[index].airport;
  // Cleared before the airport opens, otherwise the next unpause would disable it again.
  if (index < shut_.size()) shut_[index] = false;
  if (Airport* a = airport.get()) a->setEnabled(true);
  float half = 0;
  if (GreyscaleAnimation* grey = worlds[index].unlockAnimation.get()) {
    grey->beginAnimationBack();
    half = grey->durationBack / 2;
  }
  co_await wait(half);
  while (paused_) co_await nextFrame();
  for (const Ref<SceneObject>& o : worlds[index].disableObjects)
    if (o) o->setActive(true);
  if (Airport* a = airport.get()) a->spawnPassengers = true;
  // Ten rounds of 0.02 s spread the arrivals over about 0.2 s. The reference is checked anew in
  // each round, since the airport may be gone after a wait.
  for (int i = 0; i < arrivingPassengers; ++i) {
    while (paused_) co_await nextFrame();
    if (Airport* a = airport.get()) a->spawnRandomPassenger();
    co_await wait(arrivalSeconds);
  }
}

void SubmarineLevelWorldsUnlock::playIslandSound(bool unlocked) {
  if (!islandSoundPrototype) return;
  SceneObject& made = scene().instantiate(islandSoundPrototype, transform().position(), math::identity());
  AudioEffect* player = made.getComponent<AudioEffect>();
  if (!player) return;
  player->sound = unlocked ? activateSound : inactiveSound;
  player->destroyOnCompletion = true;
  player->play();
}
