#pragma once
// Dragging the camera rig with one finger: the ground point (height 0) under the tracked finger stays under it,
// by moving `panPosition`, the position the rig (CameraPosition) brings the camera to. World units; screen points
// in pixels, origin bottom-left. The world map and the headquarters switch it off during their presentations.
#include <optional>

#include "camera/touch_tracker.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/math.h"

class Camera;

class CameraPanning : public Component {
 public:
  bool userInteractionEnabled = true;
  Ref<Component> eventSystem;  // optional: while it is set and disabled, touches are ignored
  bool lockAxisX = false;  // the pan position keeps its x
  bool lockAxisZ = false;  // and its z
  TouchTracker panTouchTracker;
  std::optional<Vec2> lastScreenPoint;
  Plane groundPlane{math::up, Vec3{0, 0, 0}};
  Vec3 panPosition{0, 0, 0};  // the camera's position when the component is created

  // Moves the pan position, at its present height, to where the camera looks at `focusPoint` along its view
  // (the ray back from the point, at most 1000 units); nothing when that ray misses the pan height.
  void setPanPosition(Vec3 focusPoint);

  void onCreate() override;
  void update() override;
  // A drag does not go on across a pause: the finger is picked up afresh.
  void onDisable() override;

 private:
  Camera* camera() const;
  std::optional<Vec3> groundPoint(const Camera& camera, Vec2 screen) const;
};
