#pragma once
// Which piece of the scene stands on a tile, for a tap that selects: a piece by its "tile", by the tile under its
// "position", or a portal's end by its own; the last one listed wins, as it is drawn last. And where a piece
// stands, for the marks the editor puts over pieces.
#include <optional>

#include "editor/level_document.h"
#include "editor/level_editor.h"
#include "routes/grid_point.h"

std::optional<PieceRef> pieceAt(const LevelDocument& document, GridPoint at);
// Where a piece (or a portal's end) stands on the ground: its tile's centre, its position, or the first tile of a
// path; none for a piece that says nothing of it.
std::optional<Vec3> pieceGroundPoint(const LevelDocument& document, const PieceRef& piece);
