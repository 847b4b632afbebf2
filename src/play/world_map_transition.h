#pragma once
// What a scene hands to the world map when it is left: the title and colour of the wipe into the map, and whether
// the shop's title shows on it. Run-wide, so it outlives the scene; the world map reads it when it opens and puts
// it back to plain black without title.
#include <string>

#include "engine/engine.h"

struct WorldMapTransition : SharedAsset {
  std::string title;  // empty: no title
  Color color = Color::black();
  bool shopTitle = false;
};
