/*
 * Runs the one-time events of opening the headquarters as coroutines. Start-up shows the airport
 * at its saved level, then starts at most one of them: naming while the airport has no name,
 * otherwise the presentation of a level-up. The presentation hides the new models, plays the
 * stages one after another and then lets the models appear. presenting_ stays true from its first
 * step to its last.
 */
#include "hq/hq_scene_control.h"

#include <stdexcept>

#include "anim/ui_alpha_animation.h"
#include "camera/camera_panning.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "hq/hq_airplane.h"
#include "hq/hq_airplane_appear_animation.h"
#include "hq/hq_airplane_states.h"
#include "hq/hq_airport_level.h"
#include "hq/hq_change_name_animation.h"
#include "progress/airplane_info.h"
#include "progress/save_game_handler.h"

void HQSceneControl::onStart() {
  SaveGameHandler& handler = engine().shared<SaveGameHandler>();
  SaveGame& saveGame = handler.getSaveGame();
  int level = saveGame.getAirportLevel();
  if (HQAirportLevel* display = airportDisplay.get()) display->showAirport(level);
  if (saveGame.airportName.empty()) {
    startRoutine(namingRoutine());
    // A level-up still waiting is not marked as presented on this path, so it is left for a later
    // visit.
    return;
  }
  if (saveGame.shouldAnimateAirportLevel()) {
    // Read the old level before the save is marked, or the start of the jump would be lost.
    // Marking and saving come before the show, so leaving halfway does not repeat it.
    int shown = saveGame.getAirportLevelAnimated();
    saveGame.didAnimateCurrentAirportLevel();
    saveGame.saveIfNeeded();
    startRoutine(showAirportUpgradeRoutine(shown, level));
  }
}

Routine HQSceneControl::namingRoutine() {
  co_await wait(1.5f);
  HQChangeNameAnimation* naming = changeNameAnimation.get();
  if (!naming) co_return;
  bool ended = false;
  // Listen before the panel is shown, so that the end of editing cannot be missed.
  naming->didEndEditingEvent.addListener([&ended] { ended = true; }, this);
  naming->show();
  co_await waitUntil([&ended] { return ended; });
  co_await showHelpfulPointingBackFinger(2);
}

Routine HQSceneControl::showHelpfulPointingBackFinger(float delay) {
  Log::info("showHelpfulPointingBackFinger");
  co_await wait(delay);
  if (SceneObject* finger = helpfulPointingBackFinger.get()) finger->setActive(true);
}

Routine HQSceneControl::showAirportUpgradeRoutine(int shownLevel, int level) {
  presenting_ = true;
  if (UIAlphaAnimation* fade = airportLevelBarFade.get()) fade->beginAnimationBack();
  // Every model of the levels the player has not seen presented yet, not only the newest level's.
  std::vector<Ref<HQAirplane>> newAirplanes;
  const SaveGameHandler& handler = engine().shared<SaveGameHandler>();
  HQAirplaneStates* states = airplaneStates.get();
  for (const AirplaneInfo* info : handler.allAirplanes) {
    // Keeps levels above the shown one up to the new one: from 2 to 4, models of levels 3 and 4
    // pass.
    if (!info || info->levelRequired <= shownLevel || info->levelRequired > level) continue;
    HQAirplane* model = nullptr;
    try {
      if (states) model = &states->findAirplaneModel(info);
    } catch (const std::out_of_range& e) {
      Log::error(e.what(), &object());
    }
    if (!model) continue;
    if (model->progressionUnlockable) {
      newAirplanes.emplace_back(model);
      model->setShown(false);
      Log::info("Preparing to unlock " + model->object().name() + " (" + info->airplaneId + ")");
    } else {
      Log::error("Trying to unlock non-progression-unlockable airplane " + model->object().name() +
                     ", airport level " + std::to_string(info->levelRequired),
                 &object());
    }
  }
  // Each stage finishes before the next starts: from 2 to 4 this runs with 2, then 3.
  for (int from = shownLevel; from < level; ++from)
    if (HQAirportLevel* display = airportDisplay.get()) co_await display->upgradeAirportRoutine(from);
  if (HQAirplaneAppearAnimation* appear = airplaneAppearAnimation.get())
    co_await appear->showAirplanesRoutine(newAirplanes);
  if (UIAlphaAnimation* fade = airportLevelBarFade.get()) fade->beginAnimation();
  if (CameraPanning* panning = cameraPan.get()) panning->userInteractionEnabled = true;
  presenting_ = false;
}
