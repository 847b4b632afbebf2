#pragma once
// A list that scrolls up and down: its `content` (a child rectangle hung from this one's top edge) slides within
// this rectangle, the viewport. A press on the viewport (on the list or on a button in it) that moves more than
// dragThresholdPx takes the press over from the button and drags the content with the finger; let go, the content
// glides on and slows down (inertia). The mouse wheel scrolls it by wheelStep a step. The viewport clips what lies
// outside it (a RectMask is added with the component).
// The scroll position is the content's anchored y in canvas units: 0 shows its top, maxScroll() its bottom; every
// move stays within them. Times are real seconds, so a paused game scrolls too.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/ui_event.h"

class RectTransform;

class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  float dragThresholdPx = 12;     // how far a press moves before it scrolls instead of clicking
  float decelerationRate = 0.1f;  // share of the speed left after a second of gliding
  float wheelStep = 80;           // canvas units a wheel step scrolls
  UIEvent onDragBegin;            // a finger took the list over

  float scrollPosition();
  // Clamped to 0 … maxScroll(); stops any glide.
  void setScrollPosition(float position);
  // How far the content reaches below the viewport (0 when it fits).
  float maxScroll();
  float velocity() const { return velocity_; }  // canvas units a second, positive scrolling down the list
  bool isDragging() const { return dragging_; }
  void stopMovement() { velocity_ = 0; }

  void onCreate() override;
  void update() override;

 private:
  bool isTopmostAt(Vec2 screen);
  float pixelsPerUnit();
  void moveTo(float position);

  bool tracking_ = false;  // a press that began on the list is held
  bool dragging_ = false;
  float pressY_ = 0;       // pixels
  float scrollAtPress_ = 0;
  float velocity_ = 0;
};
