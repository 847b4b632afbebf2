#pragma once
// The pieces of the level interface's template, each built into a given parent (used by game_ui_template.cpp).
#include "engine/template.h"

class GameUI;
class GameUICoinsPanel;
class RectTransform;
class SceneObject;

namespace hud {

// The passenger counter and the seconds left with the clock, in the top-left corner (centred at the intro
// and on the win screen).
void buildPassengerTimePanel(GameUI& ui, RectTransform& parent);
void buildCoinsPanel(GameUI& ui, RectTransform& parent);
// The coin counter alone, at the top right of `parent`: the level's and the world map's.
GameUICoinsPanel& coinsPanel(RectTransform& parent);
void buildIntroPanel(GameUI& ui, RectTransform& parent);
void buildPausePanel(GameUI& ui, RectTransform& parent);
void buildLosePanels(GameUI& ui, RectTransform& parent);
void buildWinScreen(GameUI& ui, RectTransform& parent);
void buildWipe(GameUI& ui, RectTransform& parent);

Template airplaneIconTemplate();
Template flightLineTemplate();
Template floatingPassengerTemplate();
Template starTemplate();

}  // namespace hud
