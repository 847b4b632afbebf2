#pragma once
// The airport level bar as it stands in the world map's and the headquarters' interface: the title "Airport
// level N" over a rounded bar with its fill, a shine that sweeps across it and the count "points/needed" on it.
// `size` is the bar's own size in canvas units; the title sits above it.
#include "engine/math.h"

class RectTransform;
class SaveGame;
class SaveGameHandler;
class UIFillBar;
class UIFillBarShineAnimation;

struct AirportLevelBar {
  UIFillBar* bar = nullptr;
  UIFillBarShineAnimation* shine = nullptr;  // one sweep
  RectTransform* rect = nullptr;             // the whole of it, title included
};

AirportLevelBar airportLevelBar(RectTransform& parent, Vec2 size);

// Shows the save game's airport level, points and the points the next level needs (no fill at the top level).
void showAirportLevel(UIFillBar& bar, const SaveGame& saveGame, const SaveGameHandler& handler);
