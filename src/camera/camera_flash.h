#pragma once
// Turns the picture white for two frames (lightning, a trigger firing): the camera draws no layers and clears to
// white, then its own layer mask and clear colour come back.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

class Camera;

class CameraFlash : public Component {
 public:
  Ref<Camera> camera;  // none: the camera on this object, taken at start
  uint32_t cameraCullingMask = 0xffffffffu;  // the camera's own mask, taken at start
  Color backgroundColor;                     // the camera's own clear colour, taken at start

  // Restarts the flash: a flash still running is cut short and the white period begins again now.
  void performFlash();
  void enableFlash(bool flash);
  bool isFlashing() const { return flashing_; }

  void onStart() override;
  void onDisable() override;

 private:
  Routine flashRoutine();
  void captureCamera();

  RoutineHandle flash_;
  bool flashing_ = false;
  bool captured_ = false;
};
