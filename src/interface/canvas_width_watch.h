#pragma once
// Tells an interface object when the width of the canvas above it changes (the screen turned or was resized):
// what adapts to the orientation looks once a frame, and the first look always counts as a change.
#include "engine/object.h"

class RectTransform;
class SceneObject;

class CanvasWidthWatch {
 public:
  // True when the canvas above `object` has another width (canvas units) than at the last change; false while
  // there is no canvas above it.
  bool changed(SceneObject& object);

 private:
  Ref<RectTransform> canvasRect_;
  float width_ = -1;
};
