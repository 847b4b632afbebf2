/*
 * Places and moves the camera for the current screen shape and for whatever it should follow.
 * setZoom picks a framing, turns the camera and its light, and lays the movement plane on which
 * focus targets are found. Each update eases towards a focus, or towards a requested pan target
 * when focus movement is off, then has the pan component constrain the result. A change of
 * orientation ends the frame by applying the new framing.
 */
#include "camera/camera_movement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_world.h"
#include "engine/scene_object.h"

namespace {
constexpr float focusRayLength = 1000;

bool isNearlyZero(Vec3 v) { return math::approximately(v.x, 0) && math::approximately(v.y, 0) && math::approximately(v.z, 0); }
}  // namespace

Camera* CameraMovement::activeCamera() const {
  if (Camera* c = camera.get()) return c;
  return object().getComponent<Camera>();
}

bool CameraMovement::isPortrait() const { return engine().device().isPortrait(); }

CameraMovement::ScreenClass CameraMovement::screenClass() const {
  const Device& device = engine().device();
  float a = device.screenHeight > 0 ? static_cast<float>(device.screenWidth) / static_cast<float>(device.screenHeight) : 1;
  bool portrait = isPortrait();
  float r4x3 = portrait ? 0.75f : 1.3333334f;
  float r16x9 = portrait ? 0.5625f : 1.7777778f;
  float r2x1 = portrait ? 0.5f : 2.0f;
  float d4x3 = std::fabs(a - r4x3), d16x9 = std::fabs(a - r16x9), d2x1 = std::fabs(a - r2x1);
  // Ties fall to 16:9. A landscape 1.6 is 0.267 from 4:3, 0.178 from 16:9 and 0.4 from 2:1, so it
  // counts as 16:9.
  if (d4x3 < d16x9 && d4x3 < d2x1) return ScreenClass::ratio4x3;
  if (d2x1 < d16x9) return ScreenClass::ratio2x1;
  return ScreenClass::ratio16x9;
}

void CameraMovement::setZoom(bool animated, bool move) {
  if (isNearlyZero(iPhoneZoom) || isNearlyZero(iPadZoom)) return;  // the scene has no authored framing
  bool portrait = isPortrait();
  Vec3 zoom{0, 0, 0};
  Vec2 fog{0, 0};
  switch (screenClass()) {
    case ScreenClass::ratio4x3:
      zoom = portrait ? iPadZoomPortrait : iPadZoom;
      fog = portrait ? ipadPortraitFog : ipadFog;
      break;
    case ScreenClass::ratio2x1:
      zoom = portrait ? iPhoneZoomPortrait : iPhoneZoom;
      fog = portrait ? iphonePortraitFog : iphoneFog;
      break;
    case ScreenClass::ratio16x9:
      // A portrait 16:9 framing left at nearly zero length falls back to the 4:3 portrait one,
      // together with its fog.
      if (!portrait) {
        zoom = iPhoneZoom;
        fog = iphoneFog;
      } else if (math::magnitude(iPhone6ZoomPortrait) > 0.001f) {
        zoom = iPhone6ZoomPortrait;
        fog = iphone6PortraitFog;
      } else {
        zoom = iPadZoomPortrait;
        fog = ipadPortraitFog;
      }
      break;
  }
  if (glm::length(fog) > 0.01f) {
    RenderSettings& settings = scene().service<RenderWorld>().settings;
    settings.fogStartDistance = fog.x;
    settings.fogEndDistance = fog.y;
  }

  float pitch = portrait && tiltCameraForPortrait ? 70.0f : 50.0f;
  float yaw = portrait && rotateForLandscape ? -150.0f : -60.0f;
  float roll = transform().eulerAngles().z;
  transform().setRotation(math::euler(pitch, yaw, roll));

  if (Light* light = directionalLight.get()) {
    Quat rotation = initialLightRotation;
    // The camera's yaw turns by the same −90° (−60 to −150), so the light keeps its heading
    // relative to the view. Starting from the initial rotation stops repeated calls from adding
    // up.
    if (portrait && rotateForLandscape) {
      Vec3 e = math::eulerAngles(initialLightRotation);
      rotation = math::euler(e.x, e.y - 90.0f, e.z);
    }
    light->transform().setRotation(rotation);
  }

  if (move) {
    if (animated) {
      requestPanTarget(zoom, PanRequestMode::directTarget);
      if (CameraPan* pan = cameraPan.get()) pan->shouldContrainToBounds = false;
    } else {
      transform().setPosition(zoom);
    }
  }
  if (CameraPan* pan = cameraPan.get()) pan->setOriginalPosition(zoom);
  // Needs the rotation set above: the plane faces along the new view, through where the camera
  // stands now, which for an animated move is still the starting place.
  if (move) movementPlane = Plane(transform().forward(), transform().position());
}

// The two adjusting modes may throw to the caller; the previous target then stays, as the
// assignment comes last.
void CameraMovement::requestPanTarget(Vec3 target, PanRequestMode mode) {
  switch (mode) {
    case PanRequestMode::directTarget:
      requestedPanTarget = target;
      if (CameraPan* pan = cameraPan.get()) pan->shouldContrainToBounds = false;
      break;
    case PanRequestMode::adjustAsFocusPoint:
      requestedPanTarget = movementTargetForFocusPoint(target);
      break;
    case PanRequestMode::adjustAsGroundPlanePoint:
      requestedPanTarget = groundPlaneMovementTargetForPoint(target);
      break;
  }
}

void CameraMovement::requestFocus(Vec3 target, const Object& requester, int priority) {
  // One request per requester: a repeat updates it in place, keeping its rank among equal
  // priorities.
  for (FocusRequest& r : focusRequests_)
    if (r.requester == requester.id()) {
      r.target = target;
      r.priority = priority;
      return;
    }
  focusRequests_.push_back({target, requester.id(), priority});
}

void CameraMovement::unrequestFocus(const Object& requester) {
  std::erase_if(focusRequests_, [&](const FocusRequest& r) { return r.requester == requester.id(); });
}

float CameraMovement::focusZoomDistance() const {
  return isPortrait() ? focusZoom * portraitFocusZoomMultiplier : focusZoom;
}

// Goes back from the point against the view until it meets the movement plane, then forward by the
// zoom distance, so the point stays on the camera's view axis.
Vec3 CameraMovement::movementTargetForFocusPoint(Vec3 point) const {
  Vec3 forward = transform().forward();
  Ray back{point, -forward};
  float enter = 0;
  if (!movementPlane.raycast(back, enter) || enter > focusRayLength)
    throw CameraMovementError("No hit on movement plane");
  return back.getPoint(enter) + forward * focusZoomDistance();
}

// Uses a level plane at the camera's present height instead of the movement plane; the result lies
// one unit along the view from it.
Vec3 CameraMovement::groundPlaneMovementTargetForPoint(Vec3 point) const {
  Vec3 forward = transform().forward();
  Ray back{point, -forward};
  Plane level(math::up, transform().position());
  float enter = 0;
  if (!level.raycast(back, enter) || enter > focusRayLength) throw CameraMovementError("No hit on movement plane");
  return back.getPoint(enter) + forward;
}

// The size is the full edge of a cube centred on the point. A cube just outside a frustum corner
// can still pass, since each plane is tested by itself.
bool CameraMovement::pointInsideBounds(Vec3 point, float size) const {
  Vec3 half{size / 2, size / 2, size / 2};
  for (const Plane& plane : frustrumPlanes) {
    // The corner of the cube farthest along the plane's inward normal; if even it is outside, the cube is.
    Vec3 corner{plane.normal.x >= 0 ? point.x + half.x : point.x - half.x,
                plane.normal.y >= 0 ? point.y + half.y : point.y - half.y,
                plane.normal.z >= 0 ? point.z + half.z : point.z - half.z};
    if (glm::dot(plane.normal, corner) + plane.distance < 0) return false;
  }
  return true;
}

void CameraMovement::computeFrustumPlanes() {
  Camera* cam = activeCamera();
  if (!cam) return;
  Mat4 m = cam->projectionMatrix() * cam->worldToCameraMatrix();
  // glm matrices index the column first, so this gathers a row.
  auto row = [&](int i) { return Vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
  // A visible point has −w ≤ x, y, z ≤ w in clip space; each sum or difference of rows is one of
  // these limits, as a plane with its positive side inwards.
  Vec4 rows[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (int i = 0; i < 6; ++i) {
    Vec3 n{rows[i].x, rows[i].y, rows[i].z};
    float length = glm::length(n);
    if (length <= 0) length = 1;
    frustrumPlanes[i].normal = n / length;
    frustrumPlanes[i].distance = rows[i].w / length;
  }
}

void CameraMovement::onCreate() {
  // The light's rotation is read before setZoom, which sets the light from it.
  if (Light* light = scene().findObjectOfType<Light>()) {
    directionalLight = light;
    initialLightRotation = light->transform().rotation();
  }
  setZoom(false, true);
  currentlyInPortrait = isPortrait();
}

void CameraMovement::onStart() {
  computeFrustumPlanes();
  originPoint = transform().position();
  if (CameraPan* pan = cameraPan.get()) pan->registerCallback(*this);
}

void CameraMovement::onDestroy() {
  if (CameraPan* pan = cameraPan.get()) pan->unregisterCallback(*this);
}

CameraMovement::Target CameraMovement::movementTarget() const {
  if (SceneObject* followed = focusObject.get())
    return {movementTargetForFocusPoint(followed->transform().position()), true};
  const FocusRequest* best = nullptr;
  // Negative priorities are passed over, and on a tie the earliest request wins: of 2, 5, 5 the
  // first 5 is taken.
  for (const FocusRequest& r : focusRequests_)
    if (r.priority >= 0 && (!best || r.priority > best->priority)) best = &r;
  if (best) return {movementTargetForFocusPoint(best->target), true};
  return {originPoint, false};
}

void CameraMovement::moveTowards(Target target) {
  Vec3 position = transform().position();
  // Within one unit of a dynamic target the camera stops closing in and rides along at its present
  // offset, say 0.8 away, until a jump of the target puts them a unit or more apart and easing
  // resumes.
  if (target.dynamic && math::distance(position, target.position) < 1) {
    if (!followLockOffset) {
      followLockOffset = position - target.position;
      if (reCenterPanAfterPanRequest)
        if (CameraPan* pan = cameraPan.get()) pan->shouldContrainToBounds = true;
    }
    transform().setPosition(target.position + *followLockOffset);
    movementVelocity = {0, 0, 0};
    return;
  }
  followLockOffset.reset();
  float dt = ignoreTimeScale ? engine().clock().unscaledDeltaTime() : engine().clock().deltaTime();
  transform().setPosition(math::smoothDamped(position, target.position, movementVelocity, moveTime,
                                             std::numeric_limits<float>::infinity(), dt));
}

void CameraMovement::update() {
  bool portrait = isPortrait();
  // The field keeps its old value here, because the block at the end of the frame needs the same
  // difference.
  if (portrait != currentlyInPortrait) followLockOffset.reset();
  try {
    if (focusMovementEnabled)
      moveTowards(movementTarget());
    else if (requestedPanTarget)
      moveTowards({*requestedPanTarget, true});
    else
      movementVelocity = {0, 0, 0};
  } catch (const CameraMovementError& e) {
    // Raised to the engine in spirit: this frame's move is abandoned, the game goes on.
    Log::error(e.what(), &object());
  }
  if (CameraPan* pan = cameraPan.get()) pan->constrainToBounds();
  if (portrait != currentlyInPortrait) {
    currentlyInPortrait = portrait;
    setZoom(false, true);
    // Read after setZoom, so that without a focus the camera returns to the new framing's place,
    // not the old one's.
    originPoint = transform().position();
  }
}
