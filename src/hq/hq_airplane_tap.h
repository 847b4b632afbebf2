#pragma once
// A tap on a model's tap volume pans the camera to look at it: to the volume's parent, 4 units further along z.
#include "camera/camera_tapping.h"
#include "engine/component.h"
#include "engine/object.h"

class CameraPosition;

class HQAirplaneTap : public Component, public Tappable {
 public:
  Ref<CameraPosition> camera;

  void onTap() override;
};
