#pragma once
// A sparkle of the win screen: when it starts it flies a random distance in a random direction, turns a random
// number of times and shrinks from a random size, all over one random duration, then destroys its object.
// Distances are canvas units, turns whole revolutions.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class ScaleAnimation;
class UIPositionAnimation;
class UIRotateAnimation;

class UIStarParticle : public Component {
 public:
  float minDuration = 0.6f, maxDuration = 1.2f;
  float minPositionDistance = 80, maxPositionDistance = 220;
  float minRotations = 0.5f, maxRotations = 2;
  float minScale = 0.5f, maxScale = 1.2f;
  Ref<UIPositionAnimation> positionAnimation;
  Ref<UIRotateAnimation> rotationAnimation;
  Ref<ScaleAnimation> scaleAnimation;

  void onStart() override;

 private:
  Routine destroyAfter(float seconds);
};
