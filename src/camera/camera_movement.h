#pragma once
// The camera controller of a level: frames the map for the screen's shape and orientation (an authored position
// per screen class, fog distances, pitch 50° and yaw −60° in landscape), keeps the light turned with the view, and
// glides (critically damped, `moveTime` seconds) to a followed object, the most important focus request or an
// explicit pan target, else back home. It also answers whether a point lies in the field the camera framed at
// level start. World units; angles in degrees.
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include "camera/camera_pan.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class Camera;
class Light;
class SceneObject;

// A focus or ground-plane position whose backward ray misses its plane (never for points in front of the camera).
class CameraMovementError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CameraMovement : public Component, public CameraPan::Callback {
 public:
  struct FocusRequest {
    Vec3 target{0, 0, 0};
    ObjectId requester;  // identity of the object or component that asked
    int priority = 0;    // highest wins; negative ones are never chosen
  };

  enum class PanRequestMode { directTarget = 0, adjustAsFocusPoint = 1, adjustAsGroundPlanePoint = 2 };
  enum class ScreenClass { ratio4x3, ratio16x9, ratio2x1 };

  Ref<Camera> camera;  // none: the camera on this object
  Ref<CameraPan> cameraPan;
  bool rotateForLandscape = true;      // portrait: yaw −150° instead of −60°, light turned by −90°
  bool tiltCameraForPortrait = false;  // portrait: pitch 70° instead of 50°
  Vec3 iPadZoom{0, 0, 0};              // landscape, 4:3 class
  Vec3 iPhoneZoom{0, 0, 0};            // landscape, 16:9 and 2:1 classes
  Vec3 iPadZoomPortrait{0, 0, 0};      // portrait, 4:3 class (and 16:9 when iPhone6ZoomPortrait is unset)
  Vec3 iPhoneZoomPortrait{0, 0, 0};    // portrait, 2:1 class
  Vec3 iPhone6ZoomPortrait{0, 0, 0};   // portrait, 16:9 class
  Vec2 ipadFog{0, 0}, iphoneFog{0, 0}, ipadPortraitFog{0, 0}, iphonePortraitFog{0, 0}, iphone6PortraitFog{0, 0};
  float moveTime = 0.2f;               // seconds
  float focusZoom = 10;                // how far a focus moves in along the view direction
  float portraitFocusZoomMultiplier = 2;
  bool reCenterPanAfterPanRequest = false;
  bool ignoreTimeScale = false;        // move on real time (slow motion does not slow the camera)
  bool focusMovementEnabled = true;    // false: only explicit pan targets move the camera
  bool adjustBoundsBeforeZoom = true;  // authored flag, read by nothing
  Ref<SceneObject> focusObject;        // followed; wins over focus requests
  std::optional<Vec3> requestedPanTarget;
  Plane movementPlane;                 // through the camera, perpendicular to its view
  Vec3 originPoint{0, 0, 0};           // home
  Vec3 movementVelocity{0, 0, 0};
  std::optional<Vec3> followLockOffset;
  Ref<Light> directionalLight;
  Quat initialLightRotation{1, 0, 0, 0};
  std::array<Plane, 6> frustrumPlanes{};  // the view volume at level start, normals inward
  bool currentlyInPortrait = false;

  // Frames the camera for the current screen; `move` places it (or, `animated`, glides there).
  void setZoom(bool animated, bool move);
  void requestPanTarget(Vec3 target, PanRequestMode mode);
  // A requester holds one request: asking again moves it in place and keeps its place in the list.
  void requestFocus(Vec3 target, const Object& requester, int priority);
  void unrequestFocus(const Object& requester);
  const std::vector<FocusRequest>& focusRequests() const { return focusRequests_; }
  // An axis-aligned cube of edge `size` around `point` lies inside or crosses the view volume at level start.
  bool pointInsideBounds(Vec3 point, float size) const;
  // Camera positions that show `point`: on the movement plane moved in by the focus zoom, or at the camera's
  // height one unit in. Throw CameraMovementError("No hit on movement plane") when the ray misses.
  Vec3 movementTargetForFocusPoint(Vec3 point) const;
  Vec3 groundPlaneMovementTargetForPoint(Vec3 point) const;
  void setIgnoreTimeScale(bool ignore) { ignoreTimeScale = ignore; }
  bool isPortrait() const;
  ScreenClass screenClass() const;

  // CameraPan::Callback
  void onCameraDrag() override { requestedPanTarget.reset(); }
  void onTap(Vec3 screenPoint) override {}

  void onCreate() override;
  void onStart() override;
  void update() override;
  void onDestroy() override;

 private:
  struct Target {
    Vec3 position;
    bool dynamic;
  };
  Camera* activeCamera() const;
  Target movementTarget() const;
  void moveTowards(Target target);
  void computeFrustumPlanes();
  float focusZoomDistance() const;

  std::vector<FocusRequest> focusRequests_;  // in the order first made
};
