#pragma once
// Models of the world map made in code: clouds and the dashed flight path between regions. World units; vertex
// coloured.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/render/mesh.h"

// A cloud of four to six puffs, about 16 units across and 4 high, resting on the origin: white on top, greyer below.
Mesh makeCloud(uint32_t variant = 0);

// Flat dashes along a path, `width` wide, `dash` long with `gap` between them, facing up. u runs from 0 at the
// path's start to 1 at its end, so a material that draws in along u draws the path in from its start.
Mesh makeDashedPath(const std::vector<Vec3>& path, float width, float dash, float gap, Color color = Color::white());

// The points of an arc from `from` to `to` rising to `height` above the straight line between them.
std::vector<Vec3> arcPoints(Vec3 from, Vec3 to, float height, int segments);
