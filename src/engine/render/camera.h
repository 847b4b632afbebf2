#pragma once
// A view into the scene. The camera looks along its +Z; screen points are pixels with the origin bottom-left,
// and the z of a screen point is its distance in front of the camera along the view direction.
#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/math.h"

class Texture;

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool clearColor = true;  // false: draw over what earlier cameras drew (clears depth only)
  Rect viewport{0, 0, 1, 1};  // normalised part of the screen or target
  int depth = 0;              // cameras draw in increasing depth
  uint32_t cullingMask = 0xffffffffu;
  std::shared_ptr<Texture> targetTexture;

  // The scene's main camera: the first enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main(Scene& scene);

  // Replaces the projection (an off-centre frustum, say) until resetProjectionMatrix().
  void setProjectionMatrix(const Mat4& projection) { customProjection_ = projection; }
  void resetProjectionMatrix() { customProjection_.reset(); }
  bool hasCustomProjection() const { return customProjection_.has_value(); }
  static Mat4 perspectiveOffCenter(float left, float right, float bottom, float top, float near, float far);

  Mat4 projectionMatrix() const;
  Mat4 worldToCameraMatrix() const;  // view space looks along −Z, as the projection expects
  float aspect() const;
  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }

  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Ray screenPointToRay(Vec2 screen) const;  // from the near plane through the point
  Ray viewportPointToRay(Vec2 viewport) const;
  Vec2 screenToViewport(Vec2 screen) const;
  Vec2 viewportToScreen(Vec2 viewport) const;

  void onEnable() override;
  void onDisable() override;

 private:
  // World points on the near (ndcZ = −1) and far (ndcZ = 1) planes under a viewport point.
  Vec3 unproject(Vec2 viewport, float ndcZ) const;
  std::optional<Mat4> customProjection_;
  // The last matrices made, with what they were made from.
  struct PerspectiveKey {
    float fieldOfView, aspect, nearClip, farClip;
  };
  mutable std::optional<std::pair<PerspectiveKey, Mat4>> perspective_;
  struct View {
    Vec3 position;
    Quat rotation;
    Mat4 matrix;
  };
  mutable std::optional<View> view_;
};
