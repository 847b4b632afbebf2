#include "hq/hq_airplane_tap.h"

#include "camera/screen_shape_framing.h"
#include "camera/camera_position.h"
#include "engine/scene_object.h"

void HQAirplaneTap::onTap() {
  CameraPosition* rig = camera.get();
  Transform* parent = transform().parent();
  if (!rig || !parent) return;
  rig->panTo(parent->position() + Vec3{0, 0, 4}, std::nullopt, true, true);
}
