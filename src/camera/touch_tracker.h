#pragma once
// Follows one finger across frames: the first finger that goes down is tracked until it lifts (or is cancelled or
// gone); fingers that come down meanwhile are not taken until then. Refreshed at most once a frame.
#include <cstdint>
#include <optional>

#include "engine/input.h"

class TouchTracker {
 public:
  std::optional<Touch> currentTouch;
  int32_t lastUpdatedFrame = -1;

  // The tracked touch this frame (refreshed from `input` when the frame number has changed), or none.
  std::optional<Touch> getCurrentTouch(const Input& input, int32_t frame);
  void clearCurrentTouch() { currentTouch.reset(); }
};
