#pragma once
// The outro's camera rig: it rides on the flying airplane (its parent) until it lets go; then it glides on along
// its own heading, slowing to a stop (its speed smoothed towards 0 over about eight seconds). World units, seconds.
#include "engine/component.h"

class OutroCameraFollow : public Component {
 public:
  static constexpr float glideSmoothSeconds = 8;

  float velocity = 5;  // world units a second while gliding
  bool detached = false;
  float velocityChange = 0;  // state of the smoothing

  // Leaves the airplane where the rig is now.
  void detach();
  void update() override;
};
