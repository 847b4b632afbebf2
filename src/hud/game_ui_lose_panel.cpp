/*
 * Takes the exit button off the end panel, if one is set.
 */
#include "hud/game_ui_lose_panel.h"

#include "engine/scene_object.h"

void GameUILosePanel::lockIntoLevel() {
  if (SceneObject* back = backButton.get()) back->setActive(false);
}
