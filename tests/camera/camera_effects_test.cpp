// The crash shake along the camera's depth axis and the two-frame white flash.
#include <gtest/gtest.h>

#include "camera/camera_fixture.h"
#include "camera/camera_flash.h"
#include "camera/camera_shake.h"

TEST_F(EngineTest, ShakeOffsetsAlongLocalDepthAndComesToRest) {
  SceneObject& rig = createObject("rig");
  SceneObject& cam = createObject("camera", &rig.transform());
  cam.transform().setLocalPosition({1, 2, 3});
  auto& shake = rig.addComponent<CameraShake>();
  shake.target = &cam;
  shake.zMovement = AnimationCurve::linear(0, 0, 1, 2);
  shake.curve = AnimationCurve::linear();
  shake.zMagnitude = 0.5f;
  shake.duration = 1;
  frames(1);
  shake.invokeProgress(false, 0.5f, false);
  expectNear(cam.transform().localPosition(), {1, 2, 3.5f});
  shake.beginAnimation();
  frames(20);
  EXPECT_GT(cam.transform().localPosition().z, 3.05f);
  seconds(1.5);
  expectNear(cam.transform().localPosition(), {1, 2, 3}, 1e-5f, "restored when done");
}

TEST_F(EngineTest, FlashWhitensForTwoFramesAndARestartExtendsIt) {
  SceneObject& o = createObject("camera");
  auto& camera = o.addComponent<Camera>();
  camera.cullingMask = 0x00ff;
  camera.backgroundColor = Color{0.1f, 0.2f, 0.3f};
  auto& flash = o.addComponent<CameraFlash>();
  frames(1);

  // What the frame's picture would show: sampled after the frame steps, before the end of the frame.
  struct Probe : Component {
    Camera* camera = nullptr;
    std::vector<bool> white;
    void lateUpdate() override { white.push_back(camera->cullingMask == 0 && camera->backgroundColor == Color::white()); }
  };
  auto& probe = o.addComponent<Probe>();
  probe.camera = &camera;
  frames(1);
  flash.performFlash();
  frames(1);
  flash.performFlash();  // while the first one is still on
  frames(4);
  // One white period, lasting the two frames after the second start.
  EXPECT_EQ(probe.white, (std::vector<bool>{false, true, true, true, false, false}));
  EXPECT_EQ(camera.cullingMask, 0x00ffu);
  EXPECT_EQ(camera.backgroundColor, (Color{0.1f, 0.2f, 0.3f}));
}
