#pragma once
// Flat pieces of open sea, made in code, for water drawn as a surface of its own (around the world map's
// underwater region). Sizes follow the hex tiles (tile_models.h); every piece is white in vertex colours, to be
// tinted by its material, and faces up unless said otherwise.
#include <vector>

#include "engine/render/mesh.h"

// Hexagons of the tile size centred on the given points (their heights kept), one mesh; `grow` widens each a
// little so neighbours overlap instead of leaving a slit.
Mesh makeHexPatch(const std::vector<Vec3>& centres, float grow = 0.02f);
// A band `width` wide along the hexagon's side that faces +Z, inside it: opaque at the side, clear inwards.
Mesh makeEdgeFoam(float width);
// The hexagon's side that faces +Z as a wall of water from y = 0 down to −depth, seen from beyond that side.
Mesh makeWaterSide(float depth);
