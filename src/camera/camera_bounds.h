#pragma once
// The ground rectangle (height 0, world units) the camera rig's view centre must stay in: a camera position is
// moved sideways until the ground point it looks at along this object's forward lies inside.
#include "engine/component.h"
#include "engine/math.h"

class CameraBounds : public Component {
 public:
  float minx = -10, maxx = 10, minz = -10, maxz = 10;

  // Where the view ray from `fromPoint` meets the ground within 1000 units; the origin when it does not.
  Vec3 groundPosition(Vec3 fromPoint) const;
  // `position` moved horizontally so that its ground point lies inside the rectangle.
  Vec3 boundedPosition(Vec3 position) const;
};
