#pragma once
// Readers of the fields that scene files share: grid points, map tiles, passenger colours and directions. Each
// fails naming the field.
#include "routes/direction.h"
#include "routes/grid_point.h"

class JsonField;
class PassengerColor;
class PassengerColors;
struct LevelScene;

GridPoint readGridPoint(const JsonField& field);  // [x, y]
// A grid point that must be a tile of the map.
GridPoint readMapTile(const JsonField& field, const LevelScene& scene);
const PassengerColor* readPassengerColor(const JsonField& field, const PassengerColors& colors);
Direction readDirection(const JsonField& field);
