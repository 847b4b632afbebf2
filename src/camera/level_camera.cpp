/*
 * Builds the objects of a level's camera in a scene and copies the level's frame into their
 * components. The light is settled first, then the rig is put together while inactive, and
 * switching it on is the last step. The components refer to one another through pointers set here:
 * pan, movement and flash share the one camera, and movement also knows the pan.
 */
#include "camera/level_camera.h"

#include "camera/camera_flash.h"
#include "camera/camera_movement.h"
#include "camera/camera_pan.h"
#include "camera/camera_shake.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene.h"

LevelCamera buildLevelCamera(Scene& scene, const LevelCameraFrame& frame) {
  // CameraMovement turns the light it finds when it wakes, so the light comes first.
  if (!scene.findObjectOfType<Light>()) {
    SceneObject& sun = scene.createObject("Directional Light");
    sun.transform().setEulerAngles({50, -30, 0});
    // No shadow map: a level's airplanes throw blob shadows, and a map seen from this high needs no other.
    sun.addComponent<Light>().shadows = LightShadows::none;
  }

  SceneObject& rig = scene.createObject("Level Camera");
  rig.setActive(false);  // wakes once every authored value is in place
  SceneObject& view = scene.createObject("Main Camera", &rig.transform());
  // The tag goes on the child that carries the Camera, not on the rig.
  view.setTag("MainCamera");
  auto& camera = view.addComponent<Camera>();
  camera.fieldOfView = frame.fieldOfView;
  camera.nearClipPlane = 1;
  camera.farClipPlane = 500;
  auto& flash = view.addComponent<CameraFlash>();
  flash.camera = &camera;

  auto& pan = rig.addComponent<CameraPan>();
  pan.camera = &camera;
  pan.interactionEnabled = frame.panEnabled;
  pan.allowMovementForward = frame.panForward;
  pan.allowMovementSideways = frame.panSideways;
  // The frame holds the full size, so it is halved here: the default 30 becomes 15 on each axis
  // around the centre.
  pan.movementBounds = Bounds{{0, 0, 0}, frame.panBoundsSize * 0.5f};

  auto& movement = rig.addComponent<CameraMovement>();
  movement.camera = &camera;
  movement.cameraPan = &pan;
  movement.iPhoneZoom = frame.landscape;
  movement.iPadZoom = frame.landscape4x3;
  movement.iPadZoomPortrait = frame.portrait;
  movement.iPhoneZoomPortrait = frame.portrait2x1;
  movement.iPhone6ZoomPortrait = frame.portrait16x9;
  movement.iphoneFog = frame.landscapeFog;
  movement.ipadFog = frame.landscape4x3Fog;
  movement.ipadPortraitFog = frame.portraitFog;
  movement.iphonePortraitFog = frame.portrait2x1Fog;
  movement.iphone6PortraitFog = frame.portrait16x9Fog;
  movement.focusZoom = frame.focusZoom;
  movement.moveTime = frame.moveTime;
  movement.tiltCameraForPortrait = frame.tiltForPortrait;
  movement.rotateForLandscape = frame.rotateForPortrait;

  auto& shake = rig.addComponent<CameraShake>();
  // The shake sits on the rig but moves the child, so its offsets and the rig's position stay
  // separate.
  shake.target = &view;
  shake.duration = 0.5f;
  shake.curve = AnimationCurve::linear();

  // From here on the components may run, so a new setting belongs above this line.
  rig.setActive(true);
  return {&rig, &camera, &movement, &pan, &shake, &flash};
}
