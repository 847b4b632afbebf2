#pragma once
// Which pieces of the scene stand on a tile, for a tap that selects: a piece by its "tile", by the tile under its
// "position" or the first of its "path", a portal's end by its own, a docked airplane by its airport's. And where
// a piece stands, for the marks the editor puts over pieces.
#include <optional>
#include <vector>

#include "editor/level_document.h"
#include "editor/level_editor.h"
#include "routes/grid_point.h"

// Every piece on the tile, in the file's order (an airplane docked there after its airport).
std::vector<PieceRef> piecesAt(const LevelDocument& document, GridPoint at);
// The piece a tap on the tile selects: the first there, or, when `current` is one of them, the next one (round).
std::optional<PieceRef> pieceAt(const LevelDocument& document, GridPoint at, const std::optional<PieceRef>& current = {});
// Where a piece (or a portal's end) stands on the ground: its tile's centre, its position, or the first tile of a
// path; none for a piece that says nothing of it.
std::optional<Vec3> pieceGroundPoint(const LevelDocument& document, const PieceRef& piece);
