#pragma once
// Turns its object steadily about one of its local axes, `speed` degrees per second of scaled time.
#include "engine/component.h"

class RotateAnimation : public Component {
 public:
  enum class Axis { x = 0, y = 1, z = 2 };

  Axis axis = Axis::z;
  float speed = 50;  // degrees per second

  void update() override;
};
