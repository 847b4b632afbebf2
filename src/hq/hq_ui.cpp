/*
 * Fills the interface from the save game when the scene starts, then uncovers the screen and fades
 * the music in. Leaving runs the other way round as a coroutine: music out, screen covered, next
 * scene loaded. Each piece is optional and is skipped when its reference is empty.
 */
#include "hq/hq_ui.h"

#include "anim/audio_effect.h"
#include "anim/audio_effect_fade.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "hud/game_ui_coins_panel.h"
#include "interface/airport_level_bar.h"
#include "interface/ui_fill_bar.h"
#include "interface/ui_wipe_transition.h"
#include "play/scene_names.h"
#include "progress/save_game_handler.h"

void HQUI::onStart() {
  Log::info("Entered Airport");
  SaveGameHandler& handler = engine().shared<SaveGameHandler>();
  SaveGame& saveGame = handler.getSaveGame();
  if (GameUICoinsPanel* coins = coinsPanel.get()) {
    coins->setTotal(saveGame.coins);
    coins->setEarned(0);
  }
  if (UIFillBar* bar = levelFillBar.get()) showAirportLevel(*bar, saveGame, handler);
  if (UIWipeTransition* wipe = transition.get()) {
    wipe->object().setActive(true);
    wipe->setCovering(std::nullopt);
    wipe->wipeIn(std::nullopt, Color::black());
  }
  if (AudioEffect* m = music.get()) {
    m->play();
    if (AudioEffectFade* fade = m->fadeEffect()) fade->fadeIn();
  }
}

void HQUI::goToLevelSelect() {
  // The flag is not cleared again, so a second press during the wipe cannot start a second exit.
  if (leaving_) return;
  leaving_ = true;
  startRoutine(leaveRoutine());
}

Routine HQUI::leaveRoutine() {
  if (AudioEffect* m = music.get())
    if (AudioEffectFade* fade = m->fadeEffect()) fade->fadeOut();
  if (UIWipeTransition* wipe = transition.get()) {
    wipe->object().setActive(true);
    // Waiting here keeps the scene change behind the finished cover; without a transition the
    // scene loads at once.
    co_await wipe->wipeOutRoutine(std::nullopt, Color::black());
  }
  engine().loadScene(scenes::levelSelect);
}
