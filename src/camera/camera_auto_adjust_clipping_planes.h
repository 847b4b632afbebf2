#pragma once
// Keeps a camera's near and far planes, and the scene's shadow distance, tight around the ground it looks at: at
// distance D along the view to the ground (height 0), the visible slab is 0.3·D deep around it, and shadows reach
// 85 % of the way through it. With `updateProjection` it also gives the camera an off-centre projection that keeps the
// width of the view, not its height, the same on every screen shape. World units; angles in degrees.
#include <optional>

#include "engine/component.h"
#include "engine/object.h"

class Camera;

class CameraAutoAdjustClippingPlanes : public Component {
 public:
  static constexpr float shadowDistanceRatio = 0.85f;
  static constexpr float DistancefrustrumThicknessRatio = 0.3f;

  bool updateProjection = false;  // apply the off-centre projection every frame
  float aspectRatio = 1;     // horizontal factor of the projection
  float offset = 0;          // vertical shift of the projection, in near-plane units
  // A screen higher than wide takes this shift when set: its taller view needs another to place the ground alike.
  std::optional<float> portraitOffset;
  float scale = 1;           // size factor of the projection
  Ref<Camera> camera;        // none: the camera on this object, taken at start

  // Near, far and shadow distance from the ground along the view now; nothing when the view misses the ground.
  void updateClippingPlanesNow();
  // The off-centre projection for the camera's current planes and viewport.
  void applyProjection();

  void onStart() override;
  void lateUpdate() override;

 private:
  Camera* activeCamera();
};
