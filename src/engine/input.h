#pragma once
// Touches and keys as the game reads them: a small value per finger per frame, fed by the platform or a replay.
// Each frame holds every finger on the screen; a finger changes phase at most once a frame (later changes wait
// for the next frame), so a replay reproduces a run frame for frame.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/math.h"

enum class TouchPhase { began, moved, stationary, ended, cancelled };

const char* touchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};  // screen pixels, origin bottom-left
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::began;
  // Every position the finger reported this frame, oldest first, ending at `position`: moves merged into one
  // frame keep their way, so what is drawn along them does not depend on how often frames come.
  std::vector<Vec2> passedPositions;
};

// One input event from the platform or a replay. A world position is projected through the main camera
// when the frame that takes the event begins.
struct TouchEvent {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::began;
  Vec2 screenPosition{0, 0};
  bool hasWorldPosition = false;
  Vec3 worldPosition{0, 0, 0};
};

class Input {
 public:
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& getTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* touchWithFinger(int fingerId) const;

  // The primary pointer: the mouse, or the finger that went down first.
  bool pointerPressed() const { return pointerPressed_; }   // went down this frame
  bool pointerHeld() const { return pointerHeld_; }         // down this frame (pressed included)
  bool pointerReleased() const { return pointerReleased_; } // came up this frame
  Vec2 pointerPosition() const { return pointerPosition_; }
  int pointerFinger() const { return pointerFinger_; }      // its finger id, this frame or last seen

  bool backReleased() const { return backReleased_; }  // the back key (Escape) came up this frame
  // The window lost (false) or regained (true) the focus this frame; none when it did not change.
  std::optional<bool> focusChange() const { return focusChange_; }
  // Mouse-wheel steps this frame: positive rolled away from the user (up), negative towards; 0 without a wheel.
  float scrollDelta() const { return scrollDelta_; }

  // Feeding, by the platform or the replay player.
  void push(const TouchEvent& event) { queue_.push_back(event); }
  void pushBack() { backQueued_ = true; }
  void pushFocus(bool focused) { focusQueued_ = focused; }
  void pushScroll(float steps) { scrollQueued_ += steps; }
  void clear();

  // Engine: applies the queued events for the frame that begins. `worldToScreen` projects world positions.
  void beginFrame(const std::function<Vec2(Vec3)>& worldToScreen);

 private:
  std::vector<Touch> touches_;
  std::deque<TouchEvent> queue_;
  int primaryFinger_ = -1;
  int pointerFinger_ = -1;
  bool pointerPressed_ = false, pointerHeld_ = false, pointerReleased_ = false;
  Vec2 pointerPosition_{0, 0};
  bool backQueued_ = false, backReleased_ = false;
  std::optional<bool> focusQueued_, focusChange_;
  float scrollQueued_ = 0, scrollDelta_ = 0;
};
