#pragma once
// A level camera in a headless engine: a directional light, then the camera object with Camera, CameraPan and
// CameraMovement, assembled while inactive so the authored values are in place when the components wake.
#include <functional>

#include "camera/camera_movement.h"
#include "camera/camera_pan.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene_object.h"
#include "support/engine_fixture.h"

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public EngineTest {
 protected:
  SceneObject& lightObject = [this]() -> SceneObject& {
    SceneObject& o = createObject("Light");
    o.transform().setEulerAngles({40, 30, 0});
    o.addComponent<Light>();
    return o;
  }();

  struct Rig {
    SceneObject* object;
    Camera* camera;
    CameraPan* pan;
    CameraMovement* movement;
  };

  // A camera framed at `landscape` (16:9 and 2:1 classes), `ipad` (4:3) and the portrait positions given.
  Rig makeRig(const std::function<void(CameraMovement&, CameraPan&)>& author = {}) {
    SceneObject& o = createObject("Main Camera");
    o.setActive(false);
    o.setTag("MainCamera");
    Rig rig{&o, &o.addComponent<Camera>(), &o.addComponent<CameraPan>(), nullptr};
    rig.movement = &o.addComponent<CameraMovement>();
    rig.movement->cameraPan = rig.pan;
    rig.movement->iPhoneZoom = {0, 30, -20};
    rig.movement->iPadZoom = {0, 34, -24};
    rig.movement->iPadZoomPortrait = {0, 40, -30};
    rig.movement->iPhoneZoomPortrait = {0, 44, -32};
    rig.movement->iphoneFog = {60, 120};
    rig.pan->movementBounds = Bounds{{0, 0, 0}, {30, 30, 30}};  // extents: focus moves stay inside
    if (author) author(*rig.movement, *rig.pan);
    o.setActive(true);
    return rig;
  }
};
