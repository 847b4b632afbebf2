#pragma once
// The map of a scene file is rows of symbols (see level/level_scene.h): painting a tile writes its symbol, growing
// the rows with empty places (' ') where it lies beyond them and trimming what is left empty at their ends.
#include <string>

#include "editor/level_document.h"
#include "routes/grid_point.h"

// A map's rows and columns at most: far more than a screen shows, few enough that a stray number in a script
// cannot make rows of millions of places.
inline constexpr int maxMapTiles = 256;
// The symbols a tile can be painted with, ' ' (no tile) first.
inline constexpr const char* mapSymbols = " .,*~tTR";

// Writes `symbol` at `at` in the map's rows; throws EditError for an unknown symbol or a point before the map's
// first row or column.
void paintMapRows(LevelDocument::Json& map, GridPoint at, char symbol);
// The map's symbol at a point (' ' for none).
char mapSymbolAt(const LevelDocument::Json& map, GridPoint at);
// The wind on a tile of the map ("" for none).
std::string mapWindAt(const LevelDocument::Json& map, GridPoint at);
// Sets ("north" …) or removes ("") the wind entry of a tile of the map.
void setMapWind(LevelDocument::Json& map, GridPoint at, const std::string& direction);
