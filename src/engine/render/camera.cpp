/*
 * Converts points between the world, the viewport (0 to 1) and screen pixels, and keeps the camera
 * listed in RenderWorld while it is enabled. Conversions out of the world multiply by the view and
 * projection matrices; those back into it invert the same product, so perspective, orthographic
 * and custom projections share one path. The perspective and view matrices are cached and checked
 * against their inputs on each call, so changing a field or moving the object needs no notice.
 */
#include "engine/render/camera.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/render/render_world.h"
#include "engine/render/texture.h"

namespace {
// Bit for bit, so that a zero's sign, or a NaN, never lets a stale matrix through.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

Camera* Camera::main(Scene& scene) {
  RenderWorld* world = scene.findService<RenderWorld>();
  if (!world) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : world->cameras()) {
    if (c->object().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Mat4 Camera::perspectiveOffCenter(float left, float right, float bottom, float top, float near, float far) {
  return glm::frustum(left, right, bottom, top, near, far);
}

Rect Camera::pixelRect() const {
  float w, h;
  if (targetTexture) {
    w = static_cast<float>(targetTexture->width);
    h = static_cast<float>(targetTexture->height);
  } else {
    w = static_cast<float>(engine().device().screenWidth);
    h = static_cast<float>(engine().device().screenHeight);
  }
  return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::projectionMatrix() const {
  // A custom projection wins over every field below, the aspect included, so it does not follow a
  // resized window by itself.
  if (customProjection_) return *customProjection_;
  if (orthographic) {
    float a = aspect();
    return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, nearClipPlane,
                      farClipPlane);
  }
  // Markers and labels project points many times a frame through a camera that keeps still between them.
  PerspectiveKey key{fieldOfView, aspect(), nearClipPlane, farClipPlane};
  if (!perspective_ || !sameBits(perspective_->first, key))
    perspective_.emplace(key, glm::perspective(key.fieldOfView * math::deg2rad, key.aspect, key.nearClip, key.farClip));
  return perspective_->second;
}

Mat4 Camera::worldToCameraMatrix() const {
  Vec3 position = transform().position();
  Quat rotation = transform().rotation();
  if (!view_ || !sameBits(view_->position, position) || !sameBits(view_->rotation, rotation)) {
    // The unit scale keeps the object's own scale out of the view. The flip turns the camera's +Z
    // into the −Z the projection looks along: a point 5 units ahead ends up at z = −5.
    Mat4 flip = glm::scale(Mat4(1), Vec3{1, 1, -1});
    view_ = View{position, rotation, flip * glm::inverse(math::trs(position, rotation, Vec3{1, 1, 1}))};
  }
  return view_->matrix;
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
  Vec4 clip = projectionMatrix() * view;
  // Under perspective, a point in the camera's own plane has w = 0; the tiny value keeps the
  // division finite. The returned z undoes the flip, so it is positive ahead of the camera and
  // negative behind it.
  float w = clip.w != 0 ? clip.w : 1e-7f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec3 v = worldToViewportPoint(world);
  Vec2 s = viewportToScreen({v.x, v.y});
  return {s.x, s.y, v.z};
}

Vec2 Camera::screenToViewport(Vec2 screen) const {
  Rect r = pixelRect();
  // An empty rect gives 0 instead of dividing by zero.
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0};
}

Vec2 Camera::viewportToScreen(Vec2 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height};
}

Vec3 Camera::unproject(Vec2 v, float ndcZ) const {
  Mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  Vec4 p = inverse * Vec4(v.x * 2 - 1, v.y * 2 - 1, ndcZ, 1);
  return Vec3(p) / p.w;
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  Vec3 nearPoint = unproject({v.x, v.y}, -1), farPoint = unproject({v.x, v.y}, 1);
  Vec3 forward = transform().forward();
  float nearDepth = glm::dot(nearPoint - transform().position(), forward);
  float farDepth = glm::dot(farPoint - transform().position(), forward);
  // Interpolates by depth along the view, not by distance along the ray. With planes at 0.3 and
  // 1000, z = 10 gives t = 9.7 / 999.7, about 0.0097.
  float t = farDepth != nearDepth ? (v.z - nearDepth) / (farDepth - nearDepth) : 0;
  return nearPoint + (farPoint - nearPoint) * t;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  Vec2 v = screenToViewport({screen.x, screen.y});
  return viewportToWorldPoint({v.x, v.y, screen.z});
}

Ray Camera::viewportPointToRay(Vec2 v) const {
  Vec3 nearPoint = unproject(v, -1), farPoint = unproject(v, 1);
  return {nearPoint, math::normalized(farPoint - nearPoint)};
}

Ray Camera::screenPointToRay(Vec2 screen) const { return viewportPointToRay(screenToViewport(screen)); }

void Camera::onEnable() { scene().service<RenderWorld>().add(this); }
void Camera::onDisable() { scene().service<RenderWorld>().remove(this); }
