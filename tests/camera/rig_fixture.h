#pragma once
// The world map's camera rig in a headless engine: one object with the camera, panning, focus, bounds, framing
// and the rig itself, created in the order the rig's frame steps need (panning before the rig).
#include "camera/screen_shape_framing.h"
#include "camera/camera_bounds.h"
#include "camera/camera_fixture.h"
#include "camera/camera_focus.h"
#include "camera/camera_panning.h"
#include "camera/camera_position.h"

class RigTest : public EngineTest {
 protected:
  // Looks down at 60° along +Z from 40 units up: the framing for 16:9 landscape screens.
  static constexpr Vec3 framedAt{0, 40, -23.094f};
  static constexpr Vec3 framedRotation{60, 0, 0};

  struct Rig {
    SceneObject* object;
    Camera* camera;
    CameraPanning* panning;
    CameraFocus* focus;
    CameraBounds* bounds;
    CameraAspectRatio* framing;
    CameraPosition* position;
  };

  Rig makeRig() {
    SceneObject& o = createObject("Main Camera");
    o.setActive(false);
    o.setTag("MainCamera");
    Rig rig{&o, &o.addComponent<Camera>(), &o.addComponent<CameraPanning>(), &o.addComponent<CameraFocus>(),
            &o.addComponent<CameraBounds>(), &o.addComponent<CameraAspectRatio>(), nullptr};
    rig.bounds->minx = rig.bounds->minz = -1000;
    rig.bounds->maxx = rig.bounds->maxz = 1000;
    rig.framing->iPhoneLandscape = {framedAt, framedRotation};
    rig.framing->iPhonePortrait = {{0, 60, -34.641f}, framedRotation};
    rig.position = &o.addComponent<CameraPosition>();
    rig.position->panningComponent = rig.panning;
    rig.position->focusComponent = rig.focus;
    rig.position->boundsComponent = rig.bounds;
    rig.position->aspectRatioComponent = rig.framing;
    o.setActive(true);
    return rig;
  }

  // Where the camera's view meets the ground.
  static Vec3 lookedAt(const Camera& camera) {
    const Transform& t = camera.transform();
    float distance = -t.position().y / t.forward().y;
    return t.position() + t.forward() * distance;
  }
};
