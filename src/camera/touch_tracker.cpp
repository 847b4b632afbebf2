/*
 * Keeps hold of one finger by its id and refreshes its touch from the input once for each frame
 * number.
 */
#include "camera/touch_tracker.h"

std::optional<Touch> TouchTracker::getCurrentTouch(const Input& input, int32_t frame) {
  if (frame == lastUpdatedFrame) return currentTouch;
  lastUpdatedFrame = frame;
  if (currentTouch) {
    const Touch* now = input.touchWithFinger(currentTouch->fingerId);
    if (now && (now->phase == TouchPhase::moved || now->phase == TouchPhase::stationary))
      currentTouch = *now;
    else
      currentTouch.reset();
  }
  // Also reached when the old finger has just lifted, so a finger beginning in that same frame is
  // taken at once.
  if (!currentTouch)
    for (const Touch& t : input.touches())
      if (t.phase == TouchPhase::began) {
        currentTouch = t;
        break;
      }
  return currentTouch;
}
