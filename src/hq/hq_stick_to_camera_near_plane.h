#pragma once
// Keeps its object (the darkening overlay's plane, a unit quad facing -Z) just in front of the camera's near
// plane, turned with the camera and large enough to cover its view, every frame while enabled.
#include "engine/component.h"
#include "engine/object.h"

class Camera;

class HQStickToCameraNearPlane : public Component {
 public:
  Ref<Camera> camera;  // none: the main camera

  void onEnable() override;
  void lateUpdate() override;

 private:
  void stick();
};
