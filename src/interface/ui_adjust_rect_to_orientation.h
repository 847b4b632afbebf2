#pragma once
// Gives an interface rectangle other sizes, offsets or a pivot in portrait and in landscape (canvas units).
// Applied after the frame's updates whenever the canvas width changes (a turn, a resize), and at the first look.
// A size of (about) zero, or a zero offset or pivot vector, leaves that value as it is.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "interface/canvas_width_watch.h"

class UIAdjustRectToOrientation : public Component {
 public:
  bool adjustHeight = false;
  float portraitHeight = 0, landscapeHeight = 0;
  bool adjustWidth = false;
  float portraitWidth = 0, landscapeWidth = 0;
  bool adjustOffset = false;
  Vec2 portraitOffsetMin{0, 0}, portraitOffsetMax{0, 0};
  Vec2 landscapeOffsetMin{0, 0}, landscapeOffsetMax{0, 0};
  bool adjustPivot = false;
  Vec2 portraitPivot{0.5f, 0.5f}, landscapePivot{0.5f, 0.5f};

  // Applies the current orientation's values now.
  void apply();

  void lateUpdate() override;

 private:
  CanvasWidthWatch canvasWidth_;
};
