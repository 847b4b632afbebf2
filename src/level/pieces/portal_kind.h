#pragma once
// Portal pairs placed in a level, the block "portals": what flies into one end comes out of the other.
//   [{"a": {"name": "A", "tile": [x, y] or "position": [x, z], "exitYaw": 90},
//     "b": {"name": "B", "tile": [x, y], "exitYaw": 270},
//     "delay": 1, "minimizeBeforeTransporting": true, "flashCamera": true, "color": "#b06cff"}]
// "exitYaw" is the heading (degrees, from +Z towards +X) of what comes out of that end; things go in from the
// other side. Airplanes are carried at their flight height, balloons at theirs. End names are unique; "delay" is
// how long both ends glow, half each (seconds).
#include <string>

#include "level/level_kind.h"

struct PortalEntry : LevelPiece {
  struct End {
    std::string name;
    Vec3 position{0, 0, 0};
    float exitYaw = 0;
  };
  End a, b;
  float delay = 1;
  bool minimizeBeforeTransporting = true;
  bool flashCamera = true;
  Color color = Color::hex(0xb06cff);
};

LevelKind portalKind();
