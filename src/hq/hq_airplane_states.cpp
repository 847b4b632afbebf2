#include "hq/hq_airplane_states.h"

#include <stdexcept>

#include "engine/engine.h"
#include "engine/log.h"
#include "hq/hq_airplane_highlight.h"
#include "hq/hq_airplane_unlock_animation.h"
#include "hud/game_ui_coins_panel.h"
#include "progress/airplane_info.h"
#include "progress/save_game_handler.h"

HQAirplane::State HQAirplaneStates::stateOfAirplane(const HQAirplane& airplane, const SaveGame& saveGame) {
  if (airplane.info && airplane.info->isUnlocked(saveGame)) return HQAirplane::State::available;
  if (airplane.info && saveGame.getAirportLevel() >= airplane.info->levelRequired) return HQAirplane::State::locked;
  return HQAirplane::State::unavailable;
}

void HQAirplaneStates::onStart() {
  const SaveGame& saveGame = engine().shared<SaveGameHandler>().getSaveGame();
  for (const Ref<HQAirplane>& ref : airplanes)
    if (HQAirplane* airplane = ref.get()) {
      HQAirplane::State state = stateOfAirplane(*airplane, saveGame);
      airplane->setState(state, false);
      if (state == HQAirplane::State::available) airplane->setPurchased();
    }
}

void HQAirplaneStates::purchaseAirplane(HQAirplane* airplane) {
  if (!airplane || !airplane->info) throw std::invalid_argument("Null airplane");
  const AirplaneInfo& info = *airplane->info;
  SaveGame& saveGame = engine().shared<SaveGameHandler>().getSaveGame();
  // A second press while the unlock show runs, or one the coins do not cover, buys nothing.
  if (info.isUnlocked(saveGame) || saveGame.coins < info.price) return;
  Log::info("Purchased " + info.airplaneName + " for " + std::to_string(info.price) + " coins");
  if (GameUICoinsPanel* coins = coinsPanel.get()) coins->countEarning(saveGame.coins, -info.price);
  saveGame.addCoins(-info.price, false);
  saveGame.unlockAirplane(&info);
  saveGame.saveIfNeeded();
  if (HQAirplaneUnlockAnimation* show = unlockAnimation.get()) show->unlockAirplane(*airplane);
  if (HQAirplaneHighlight* highlight = airplaneHighlight.get()) highlight->updateInfoUI();
  airplane->setPurchased();
}

HQAirplane& HQAirplaneStates::findAirplaneModel(const AirplaneInfo* forAirplane) const {
  for (const Ref<HQAirplane>& ref : airplanes)
    if (HQAirplane* airplane = ref.get(); airplane && forAirplane && airplane->info == forAirplane) return *airplane;
  throw std::out_of_range("Airplane not found: " + (forAirplane ? forAirplane->airplaneName : std::string("null")));
}
