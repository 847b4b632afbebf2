#pragma once
// The pieces the editor places with a tap, each with the members a shipped level gives its kind, in their order:
// an airport of a colour the level does not have yet, an airplane docked at the airport under it, an obstacle,
// the hazards, a drop point, a portal pair, a balloon. Names are made unique within the level.
#include <string>
#include <vector>

#include "editor/level_document.h"
#include "routes/grid_point.h"

// The blocks a piece can be placed in with newPiece, in the order the editor offers them.
const std::vector<std::string>& placeableBlocks();
// A new entry of `block` standing at `at`; throws EditError for a block not in placeableBlocks().
LevelDocument::Json newPiece(const std::string& block, GridPoint at, const LevelDocument& document);
