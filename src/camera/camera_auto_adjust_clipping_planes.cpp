/*
 * Each late update measures the view distance to the ground, sets the clip planes from it, then
 * optionally builds a projection from those planes. That order matters: applyProjection reads the
 * near and far values just written.
 */
#include "camera/camera_auto_adjust_clipping_planes.h"

#include <cmath>

#include "camera/ground_plane.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/scene_object.h"

Camera* CameraAutoAdjustClippingPlanes::activeCamera() {
  if (!camera) camera = Ref<Camera>(object().getComponent<Camera>());
  return camera.get();
}

void CameraAutoAdjustClippingPlanes::onStart() { activeCamera(); }

void CameraAutoAdjustClippingPlanes::updateClippingPlanesNow() {
  Camera* cam = activeCamera();
  if (!cam) return;
  Vec3 position = cam->transform().position();
  std::optional<Vec3> ground = horizontalPlaneHit(position, cam->transform().forward(), 10000);
  if (!ground) return;
  float d = math::distance(position, *ground);
  // Half the slab: at d = 100, h is 15, so near is 85, far 115 and the shadow distance 85 + 0.85 ·
  // 30 = 110.5.
  float h = d * DistancefrustrumThicknessRatio * 0.5f;
  cam->nearClipPlane = d - h;
  cam->farClipPlane = d + h;
  scene().service<RenderWorld>().settings.shadowDistance = (d - h) + shadowDistanceRatio * 2 * h;
}

void CameraAutoAdjustClippingPlanes::applyProjection() {
  Camera* cam = activeCamera();
  if (!cam) return;
  Rect pixels = cam->pixelRect();
  if (pixels.width <= 0 || pixels.height <= 0) return;
  float n = cam->nearClipPlane, f = cam->farClipPlane;
  float w = pixels.width, v = pixels.height;
  // The v / w here cancels against w / v in R, so the half-width ignores the screen shape and only
  // the height follows it.
  float H = n * std::tan(cam->fieldOfView * math::deg2rad) * scale * (v / w);
  float R = aspectRatio * H * (w / v);
  float shift = v > w && portraitOffset ? *portraitOffset : offset;
  cam->setProjectionMatrix(Camera::perspectiveOffCenter(-R, R, shift - H, shift + H, n, f));
}

void CameraAutoAdjustClippingPlanes::lateUpdate() {
  if (Transform* parent = transform().parent(); parent) transform().setLocalPosition({0, 0, 0});
  updateClippingPlanesNow();
  if (updateProjection) applyProjection();
}
