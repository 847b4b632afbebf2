#pragma once
// What a scene hands to the world map when it leaves for it: the title shown on the wipe into the map, the
// wipe's colour and whether the shop's title shows on it. Run-wide, so it outlives the scene that set it; the
// world map reads it when it opens and puts back the defaults (no title, black, no shop title) once used.
#include <string>

#include "engine/engine.h"
#include "engine/math.h"

struct WorldMapTransition : RunWideValue<WorldMapTransition> {
  std::string title;             // empty: no title
  Color color = Color::black();  // of the wipe into the map
  bool shopTitle = false;        // the shop's title shows on the wipe
};
