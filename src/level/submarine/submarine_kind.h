#pragma once
// The submarine's level, the block "submarine" (one entry at most): the submarine at the harbour, which dives
// once the level is won, and the islands that stand for the regions it waits on.
//   [{"tile": [x, y] or "position": [x, z], "yaw": 0, "gangwayLength": 5,
//     "islands": [{"region": "2", "theme": "desert", "airport": "Dunes", "tiles": [[x, y], …]}]}]
// The submarine lies along its yaw (0: bow towards +Z); its two gangways reach `gangwayLength` units out of its
// left side (0: none). An island is a few land tiles of the map with one of the level's airports on them; it
// lights up in the level when its region is completed, and its badge has the look of `theme`. Regions are
// checked against the catalogue with the other content (checkLevelScenes).
#include <string>
#include <vector>

#include "art/palette.h"
#include "level/level_kind.h"

struct SubmarineEntry : LevelPiece {
  struct Island {
    std::string region;
    RegionTheme theme = RegionTheme::meadow;
    std::string airport;
    std::vector<GridPoint> tiles;
  };
  static constexpr float badgeHeight = 10;  // the island's badge over its middle
  static constexpr float badgeScale = 2;

  Vec3 position{0, 0, 0};
  float yaw = 0;
  float gangwayLength = 5;
  std::vector<Island> islands;
};

LevelKind submarineKind();
