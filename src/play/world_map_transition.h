#pragma once
// What a level hands to the world map when it is left: the title shown on the wipe into it. Run-wide, so it
// outlives the level scene; the world map reads it when it opens.
#include <string>

#include "engine/engine.h"

struct WorldMapTransition : SharedAsset {
  std::string title;  // empty: no title
};
