#pragma once
// Keeps an interface element over a point of the 3-D world: after every frame's updates, while `attachedTo` is
// set, the element's anchored position becomes the screen point of that object's position plus `offset` (world
// units), in canvas units, kept inside the screen when asked. The element is anchored at the lower-left corner of a rectangle that covers the screen.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class Camera;
class Canvas;
class RectTransform;
class SceneObject;

class FloatingUI : public Component {
 public:
  Ref<RectTransform> rectTransform;  // none: the rectangle on this object
  Ref<SceneObject> attachedTo;       // none: idle
  Vec3 worldPosTouchPoint{0, 0, 0};
  Vec3 offset{0, 0, 0};
  // Kept this far inside the screen's edges (canvas units), however far out the point is; negative: not kept.
  float keepInside = -1;
  Ref<Camera> camera;  // found when it first runs: the main camera
  Ref<Canvas> canvas;  // found when it first runs: the canvas above

  void updateCanvasPosition();

  void onStart() override;
  void lateUpdate() override;

 private:
  void findCameraAndCanvas();
};
