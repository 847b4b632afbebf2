#pragma once
// Which piece of the scene stands on a tile, for a tap that selects: a piece by its "tile", by the tile under its
// "position", or a portal's end by its own; the last one listed wins, as it is drawn last.
#include <optional>

#include "editor/level_document.h"
#include "editor/level_editor.h"
#include "routes/grid_point.h"

std::optional<PieceRef> pieceAt(const LevelDocument& document, GridPoint at);
