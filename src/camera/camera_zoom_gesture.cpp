/*
 * Turns wheel steps and the distance between two fingers into zoom requests, checked at each
 * update. A pair of fingers is remembered with its starting distance, later updates compare the
 * present distance with it, and the pair is dropped once either finger lifts.
 */
#include "camera/camera_zoom_gesture.h"

#include <vector>

#include "engine/engine.h"

void CameraZoomGesture::ask(bool zoomIn) {
  if (onZoom) onZoom(zoomIn);
}

void CameraZoomGesture::update() {
  if (Component* events = eventSystem.get(); events && !events->enabled()) return;
  const Input& input = engine().input();
  if (input.scrollDelta() > 0) ask(true);
  if (input.scrollDelta() < 0) ask(false);

  const Touch* a = input.touchWithFinger(firstFinger_);
  const Touch* b = input.touchWithFinger(secondFinger_);
  auto down = [](const Touch* t) { return t && t->phase != TouchPhase::ended && t->phase != TouchPhase::cancelled; };
  if (!down(a) || !down(b)) {
    // A pinch begins with the first two fingers on the screen.
    firstFinger_ = secondFinger_ = -1;
    askedThisPinch_ = false;
    std::vector<const Touch*> fingers;
    for (const Touch& t : input.touches())
      if (down(&t)) fingers.push_back(&t);
    if (fingers.size() < 2) return;
    firstFinger_ = fingers[0]->fingerId;
    secondFinger_ = fingers[1]->fingerId;
    startDistance_ = glm::distance(fingers[0]->position, fingers[1]->position);
    return;
  }
  // Fingers that began on the same point give no distance to divide by.
  if (askedThisPinch_ || startDistance_ <= 0) return;
  // With the default ratios, fingers that began 200 apart zoom out at 140 and in at 280.
  float ratio = glm::distance(a->position, b->position) / startDistance_;
  if (ratio <= pinchRatio || ratio >= spreadRatio) {
    askedThisPinch_ = true;
    ask(ratio >= spreadRatio);
  }
}
