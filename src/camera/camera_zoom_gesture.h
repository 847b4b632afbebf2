#pragma once
// Zoom requests from the mouse wheel and from pinching with two fingers, for scenes with two zoom levels: a wheel
// step away from the user or fingers spread to `spreadRatio` of their starting distance ask to zoom in; a step
// towards the user or fingers pinched to `pinchRatio` ask to zoom out. One pinch asks once.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/math.h"

class CameraZoomGesture : public Component {
 public:
  float pinchRatio = 0.7f;
  float spreadRatio = 1.4f;
  std::function<void(bool zoomIn)> onZoom;  // told of every request
  Ref<Component> eventSystem;  // optional: while it is set and disabled, nothing is asked

  void update() override;

 private:
  void ask(bool zoomIn);
  int firstFinger_ = -1, secondFinger_ = -1;
  float startDistance_ = 0;
  bool askedThisPinch_ = false;
};
