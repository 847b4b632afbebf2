/*
 * Gives the rig one level's bounds and framing before asking it to re-frame, so the new pair is in
 * place by then.
 */
#include "camera/camera_change_zoom_level.h"

#include "camera/screen_shape_framing.h"
#include "camera/camera_bounds.h"
#include "camera/camera_position.h"

void CameraChangeZoomLevel::setZoomedOut(bool zoomedOut) {
  CameraPosition* rig = camera.get();
  if (!rig) return;
  rig->boundsComponent = zoomedOut ? zoomedOutCameraBounds : zoomedInCameraBounds;
  rig->aspectRatioComponent = zoomedOut ? zoomedOutAspectRatio : zoomedInAspectRatio;
  rig->updateAspectRatioAndKeepPanPosition(true);
}
