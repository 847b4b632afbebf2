#pragma once
// Implemented by components whose object's visible middle is not its pivot (interface rectangles): animations
// that fly something to such an object aim at this point instead of the object's position.
#include "engine/math.h"

class WorldCentre {
 public:
  virtual ~WorldCentre() = default;
  // The middle of what the object shows, in world space.
  virtual Vec3 worldCentre() const = 0;
};
