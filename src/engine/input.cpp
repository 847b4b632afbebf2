#include "engine/input.h"

#include <algorithm>

const char* touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::began: return "began";
    case TouchPhase::moved: return "moved";
    case TouchPhase::stationary: return "stationary";
    case TouchPhase::ended: return "ended";
    case TouchPhase::cancelled: return "cancelled";
  }
  return "?";
}

const Touch* Input::touchWithFinger(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::clear() {
  touches_.clear();
  queue_.clear();
  primaryFinger_ = -1;
  pointerPressed_ = pointerHeld_ = pointerReleased_ = false;
  backQueued_ = backReleased_ = false;
  focusQueued_.reset();
  focusChange_.reset();
  scrollQueued_ = scrollDelta_ = 0;
}

void Input::beginFrame(const std::function<Vec2(Vec3)>& worldToScreen) {
  // Fingers that ended last frame leave; the others stand still unless an event moves them.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::stationary;
    t.deltaPosition = {0, 0};
    t.passedPositions.assign(1, t.position);
  }

  std::vector<int> changed;  // fingers whose phase changed this frame
  std::vector<TouchEvent> later;  // not a deque: an empty one takes memory, every frame
  while (!queue_.empty()) {
    TouchEvent e = queue_.front();
    queue_.pop_front();
    bool alreadyChanged = std::find(changed.begin(), changed.end(), e.fingerId) != changed.end();
    Touch* touch = nullptr;
    for (Touch& t : touches_)
      if (t.fingerId == e.fingerId) touch = &t;
    bool isMove = e.phase == TouchPhase::moved || e.phase == TouchPhase::stationary;
    // Moves after a move in the same frame merge into it; anything else waits for the next frame.
    if (alreadyChanged && !(isMove && touch && touch->phase == TouchPhase::moved)) {
      later.push_back(e);
      continue;
    }
    Vec2 position = e.hasWorldPosition && worldToScreen ? worldToScreen(e.worldPosition) : e.screenPosition;
    if (e.phase == TouchPhase::began) {
      if (touch) {  // a finger that never ended: treat the new press as a move
        touch->deltaPosition += position - touch->position;
        touch->position = position;
        touch->passedPositions.assign(1, position);
        touch->phase = TouchPhase::moved;
      } else {
        touches_.push_back(Touch{e.fingerId, position, {0, 0}, TouchPhase::began, {position}});
      }
    } else if (touch) {
      touch->deltaPosition += position - touch->position;
      touch->position = position;
      // The first change of the frame starts the way afresh; merged moves add to it.
      if (!alreadyChanged) touch->passedPositions.clear();
      touch->passedPositions.push_back(position);
      if (e.phase == TouchPhase::stationary) {
        if (touch->deltaPosition != Vec2{0, 0}) touch->phase = TouchPhase::moved;
      } else if (touch->phase != TouchPhase::began || e.phase != TouchPhase::moved) {
        touch->phase = e.phase;
      }
    } else {
      continue;  // a move or end of a finger that is not down: nothing to do
    }
    changed.push_back(e.fingerId);
  }
  queue_.insert(queue_.end(), later.begin(), later.end());  // the queue is empty by now

  // The primary pointer follows the finger that went down first and stays with it until it lifts.
  pointerPressed_ = pointerReleased_ = false;
  const Touch* primary = touchWithFinger(primaryFinger_);
  if (!primary) {
    primaryFinger_ = -1;
    for (const Touch& t : touches_)
      if (t.phase == TouchPhase::began) {
        primaryFinger_ = t.fingerId;
        primary = &t;
        break;
      }
  }
  if (primary) {
    pointerPosition_ = primary->position;
    pointerPressed_ = primary->phase == TouchPhase::began;
    pointerReleased_ = primary->phase == TouchPhase::ended || primary->phase == TouchPhase::cancelled;
    pointerHeld_ = !pointerReleased_;
    pointerFinger_ = primary->fingerId;
    if (pointerReleased_) primaryFinger_ = -1;
  } else {
    pointerHeld_ = false;
  }

  backReleased_ = backQueued_;
  backQueued_ = false;
  focusChange_ = focusQueued_;
  focusQueued_.reset();
  scrollDelta_ = scrollQueued_;
  scrollQueued_ = 0;
}
