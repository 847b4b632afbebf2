#pragma once
// Fills polygons with holes with triangles, by ear clipping: each hole is first joined to the contour around it
// by a bridge (a cut of zero width), so every filled region becomes one simple ring; the best-shaped ear goes
// first, and diagonals are swapped afterwards wherever that makes the two triangles rounder (no slivers the outline
// does not force). Coordinates in any units, y up.
//
// Contours may run either way. The largest one is filled; a contour turning the same way as it is another filled
// region, one turning the other way is a hole in the smallest filled region around it (a hole outside every
// filled region is left out). Filled regions may overlap: each is triangulated on its own.
#include <cstdint>
#include <vector>

#include "engine/math.h"

struct PolygonFill {
  enum class Role { filled, hole, unused };
  // Counter-clockwise triangles (y up), as indices into the contours' points taken one contour after another.
  std::vector<uint32_t> triangles;
  std::vector<Role> roles;  // per contour
};

PolygonFill triangulatePolygons(const std::vector<std::vector<Vec2>>& contours);
