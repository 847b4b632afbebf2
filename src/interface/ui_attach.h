#pragma once
// Follows another interface element: every frame the object's world position glides towards the centre of
// `attachTo`'s rectangle, critically damped over `time` seconds (no speed limit), in real time when the game's
// time scale should not slow it.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class RectTransform;

class UIAttach : public Component {
 public:
  bool ignoreTimeScale = false;
  Ref<RectTransform> attachTo;
  float time = 0.1f;               // smoothing time, seconds
  Vec3 velocityVector{0, 0, 0};    // world units a second, kept between frames

  void update() override;
};
