#pragma once
// Map pieces made in code: hex tiles and what stands on them. A tile is a regular hexagon centred on its grid
// point, 11.652 units across the flats, one corner pointing along +Z and one along −Z; its top is at height 0
// (sand a little lower, water lower still) and its body reaches down to −tileDepth. Scenery sits on a tile top
// at the local origin and stays inside the hexagon.
#include <cstdint>
#include <functional>

#include "art/palette.h"
#include "engine/render/mesh.h"

enum class TileKind { land, sand, snow, water };

inline constexpr float hexFlatsAcross = 11.652f;
inline constexpr float hexCornerRadius = hexFlatsAcross / 1.7320508f;  // side length, ≈ 6.727
inline constexpr float tileDepth = 3.0f;

// Height of a tile's walkable top (the resting water surface for water).
float tileTopHeight(TileKind kind);

// The sides of a tile, one bit each, named by the grid direction of the neighbour across them (the grid's north
// is world −X, its east world +Z). A side shared with a neighbouring tile is never seen: leave its wall out and
// a board of tiles costs far less to draw.
struct TileSides {
  static constexpr uint8_t southEast = 1;   // outward normal 30° from +Z towards +X
  static constexpr uint8_t south = 2;       // 90°: +X
  static constexpr uint8_t southWest = 4;   // 150°
  static constexpr uint8_t northWest = 8;   // 210°
  static constexpr uint8_t north = 16;      // 270°: −X
  static constexpr uint8_t northEast = 32;  // 330°
  static constexpr uint8_t all = 63;
};

// The sides of the tile at grid point (x, y) that need a wall: those where `covers(x, y)` says no tile at least as
// high stands beyond (a lower neighbour, such as sand or water beside land, shows the side too). Odd rows are
// shifted half a tile towards +X, as on the level grid.
uint8_t exposedSides(int x, int y, const std::function<bool(int x, int y)>& covers);

// One tile. Submesh 0 is the body in vertex colours (a vertexColor material); a water tile adds submesh 1, its
// moving surface (a water material). `variant` shifts the facet shading a little so neighbours differ; `walls`
// says which sides reach down to −tileDepth (the bevelled rim is always there, so neighbours meet without a slit).
Mesh makeHexTile(TileKind kind, const Palette& palette, uint32_t variant = 0, uint8_t walls = TileSides::all);

// A mountain filling most of a tile (about 7 units high), snow on its upper faces.
Mesh makeMountain(const Palette& palette, uint32_t variant = 0);
// A few boulders (up to about 2 units high).
Mesh makeRocks(const Palette& palette, uint32_t variant = 0);
// A tree about 3 to 4.5 units high: a conifer for even variants, a round tree for odd ones. Desert palettes
// grow cacti, the aqua palette coral, from the same call.
Mesh makeTree(const Palette& palette, uint32_t variant = 0, RegionTheme theme = RegionTheme::meadow);
