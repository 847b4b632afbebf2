#pragma once
// Map pieces made in code: hex tiles and what stands on them. A tile is a regular hexagon centred on its grid
// point, 11.652 units across the flats, one corner pointing along +Z and one along −Z; its top is at height 0
// (sand a little lower, water lower still) and its body reaches down to −tileDepth. Scenery sits on a tile top
// at the local origin and stays inside the hexagon.
#include <cstdint>

#include "engine/render/mesh.h"
#include "level/models/palette.h"

enum class TileKind { land, sand, snow, water };

inline constexpr float hexFlatsAcross = 11.652f;
inline constexpr float hexCornerRadius = hexFlatsAcross / 1.7320508f;  // side length, ≈ 6.727
inline constexpr float tileDepth = 3.0f;

// Height of a tile's walkable top (the resting water surface for water).
float tileTopHeight(TileKind kind);

// One tile. Submesh 0 is the body in vertex colours (a vertexColor material); a water tile adds submesh 1, its
// moving surface (a water material). `variant` shifts the facet shading a little so neighbours differ.
Mesh makeHexTile(TileKind kind, const Palette& palette, uint32_t variant = 0);

// A mountain filling most of a tile (about 7 units high), snow on its upper faces.
Mesh makeMountain(const Palette& palette, uint32_t variant = 0);
// A few boulders (up to about 2 units high).
Mesh makeRocks(const Palette& palette, uint32_t variant = 0);
// A tree about 3 to 4.5 units high: a conifer for even variants, a round tree for odd ones. Desert palettes
// grow cacti, the aqua palette coral, from the same call.
Mesh makeTree(const Palette& palette, uint32_t variant = 0, RegionTheme theme = RegionTheme::meadow);
