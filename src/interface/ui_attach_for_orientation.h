#pragma once
// Sits on one element in portrait and on another in landscape: whenever the canvas changes width (and at the first
// look), the object moves to the centre of the orientation's anchor rectangle.
#include "engine/component.h"
#include "engine/object.h"
#include "interface/canvas_width_watch.h"

class RectTransform;

class UIAttachForOrientation : public Component {
 public:
  Ref<RectTransform> attachForPortrait;
  Ref<RectTransform> attachForLandscape;

  // Moves to the current orientation's anchor now.
  void apply();

  void lateUpdate() override;

 private:
  CanvasWidthWatch canvasWidth_;
};
