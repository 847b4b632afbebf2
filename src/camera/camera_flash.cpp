#include "camera/camera_flash.h"

#include "engine/render/camera.h"
#include "engine/scene_object.h"

void CameraFlash::captureCamera() {
  if (captured_) return;
  if (!camera) camera = object().getComponent<Camera>();
  if (Camera* c = camera.get()) {
    cameraCullingMask = c->cullingMask;
    backgroundColor = c->backgroundColor;
    captured_ = true;
  }
}

void CameraFlash::onStart() { captureCamera(); }

// Deactivating stops the routine; the picture must not stay white.
void CameraFlash::onDisable() {
  if (flashing_) enableFlash(false);
  flash_ = {};
}

void CameraFlash::performFlash() {
  // A trigger may flash before this component's first frame; the camera's own look must be known by then.
  captureCamera();
  if (flash_) stopRoutine(flash_);
  flash_ = startRoutine(flashRoutine());
}

void CameraFlash::enableFlash(bool flash) {
  Camera* c = camera.get();
  flashing_ = flash;
  if (!c) return;
  if (flash) {
    c->cullingMask = 0;
    c->backgroundColor = Color::white();
  } else {
    c->cullingMask = cameraCullingMask;
    c->backgroundColor = backgroundColor;
  }
}

Routine CameraFlash::flashRoutine() {
  enableFlash(true);
  co_await endOfFrame();
  co_await endOfFrame();
  enableFlash(false);
  flash_ = {};
}
