#pragma once
// Two zoom levels of the camera rig, each a framing and a ground rectangle: switching hands the rig the level's
// pair and re-frames it, animated, so it keeps looking at the same ground point.
#include "engine/component.h"
#include "engine/object.h"

class CameraAspectRatio;
class CameraBounds;
class CameraPosition;

class CameraChangeZoomLevel : public Component {
 public:
  Ref<CameraPosition> camera;
  Ref<CameraAspectRatio> zoomedInAspectRatio, zoomedOutAspectRatio;
  Ref<CameraBounds> zoomedInCameraBounds, zoomedOutCameraBounds;

  void setZoomedOut(bool zoomedOut);
  void setZoomedOut() { setZoomedOut(true); }
  void setZoomedIn() { setZoomedOut(false); }
};
