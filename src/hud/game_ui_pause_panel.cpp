/*
 * Ties the coin counter to the panel's own activation: it slides in on enable and out on disable,
 * so after fadeAway the coins leave only when the fade back has ended.
 */
#include "hud/game_ui_pause_panel.h"

#include "anim/ui_alpha_animation.h"
#include "engine/scene_object.h"
#include "hud/game_ui_coins_panel.h"

void GameUIPausePanel::onEnable() {
  if (GameUICoinsPanel* coins = coinsPanel.get()) coins->setVisible(true, true);
}

void GameUIPausePanel::onDisable() {
  if (GameUICoinsPanel* coins = coinsPanel.get()) coins->setVisible(false, true);
}

void GameUIPausePanel::fadeAway() {
  if (UIAlphaAnimation* fade = fadeAnimation.get()) fade->beginAnimationBack();
}

void GameUIPausePanel::lockIntoLevel() {
  if (SceneObject* back = backButton.get()) back->setActive(false);
}
