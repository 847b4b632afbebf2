#pragma once
// The touch screen as route drawing and the camera read it: the current touches of this frame, in the order the
// fingers went down, each with its finger id, screen position (pixels, origin bottom-left) and phase.
#include "engine/input.h"

class MultiInput {
 public:
  static int touchCount(const Input& input);
  // The touch at `index` (0 … touchCount − 1).
  static Touch getTouch(const Input& input, int index);
};
