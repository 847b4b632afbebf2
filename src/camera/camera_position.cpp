/*
 * Chooses a target each frame and moves the transform to it. A followed focus takes precedence and
 * is chased by moveTowardsFocus; otherwise cameraTarget supplies the bounded pan position or home,
 * reached through the blend that panTo starts. Reframing rewrites the transform, originalPosition
 * and panPosition together, so it runs before the frame's target is computed. When a focus ends,
 * endFocus starts a new blend, so the camera glides back.
 */
#include "camera/camera_position.h"

#include "camera/screen_shape_framing.h"
#include "camera/camera_bounds.h"
#include "camera/camera_change_zoom_level.h"
#include "camera/camera_focus.h"
#include "camera/camera_panning.h"
#include "camera/ground_plane.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace {
// For calls that cannot go on without the component. The code run each frame tests the Ref first,
// because a rig may lack any of them.
template <class T>
T& required(const Ref<T>& ref, const char* message) {
  if (T* t = ref.get()) return *t;
  throw std::logic_error(message);
}
}  // namespace

CameraPanning& CameraPosition::panning() const {
  return required(panningComponent, "Camera doesn't have a panning component");
}
CameraFocus& CameraPosition::focus() const { return required(focusComponent, "Camera doesn't have a focus component"); }
CameraBounds& CameraPosition::bounds() const {
  return required(boundsComponent, "Camera doesn't have a bounds component");
}
CameraAspectRatio& CameraPosition::aspectRatio() const {
  return required(aspectRatioComponent, "Camera doesn't have an aspect ratio component");
}
CameraChangeZoomLevel& CameraPosition::changeZoomLevel() const {
  return required(changeZoomLevelComponent, "Camera doesn't have a change zoom level component");
}

bool CameraPosition::hasPanPosition() const {
  CameraPanning* p = panningComponent.get();
  return p && p->enabled();
}

bool CameraPosition::hasBounds() const {
  CameraBounds* b = boundsComponent.get();
  return b && b->enabled();
}

bool CameraPosition::hasAspectRatio() const { return aspectRatioComponent.get() != nullptr; }

bool CameraPosition::isFocusFollowing() const {
  CameraFocus* f = focusComponent.get();
  return f && f->enabled() && f->hasFocus();
}

bool CameraPosition::isPortrait() const { return engine().device().isPortrait(); }

void CameraPosition::onCreate() {
  // Taken before framing, so a rig without a framing for this screen still has its placed position
  // as home.
  originalPosition = transform().position();
  setPositionAndRotationFromAspectRatio();
}

void CameraPosition::panTo(Vec3 to, std::optional<Vec3> from, bool keepOnPanningPlane, bool animated) {
  CameraPanning& pan = panning();
  if (keepOnPanningPlane)
    pan.setPanPosition(to);
  else
    pan.panPosition = to;
  // Progress 0 makes update blend from panFrom; progress 1 makes it land on the target straight
  // away.
  moveProgress = animated ? 0.0f : 1.0f;
  moveProgressVelocity = 0;
  panFrom = from ? *from : transform().position();
  // At once: the camera stands where the pan leads (for a ground point, that is where it is seen from), so
  // nothing that runs before the next frame's update reads a camera half-way.
  if (!animated) transform().setPosition(pan.panPosition);
}

void CameraPosition::setFocus(SceneObject* target) {
  CameraFocus& f = focus();
  f.followingTransform = Ref<SceneObject>(target);
  f.followingPoint.reset();
  if (!target) endFocus();
}

void CameraPosition::setFocus(Vec3 point) {
  CameraFocus& f = focus();
  f.followingTransform.reset();
  f.followingPoint = point;
}

void CameraPosition::updateAspectRatio(bool keepPanPosition, bool animated) {
  if (keepPanPosition)
    updateAspectRatioAndKeepPanPosition(animated);
  else
    setPositionAndRotationFromAspectRatio();
}

void CameraPosition::setPositionAndRotationFromAspectRatio() {
  const Device& device = engine().device();
  isInPortrait = isPortrait();
  framedWidth_ = device.screenWidth;
  framedHeight_ = device.screenHeight;
  CameraAspectRatio* ratio = aspectRatioComponent.get();
  if (!ratio) return;
  auto framing = ratio->positionAndRotationForCurrentScreenSize();
  if (!framing) return;
  transform().setPositionAndRotation(framing->position, math::euler(framing->rotation));
  originalPosition = framing->position;
  if (CameraPanning* pan = panningComponent.get()) pan->panPosition = framing->position;
}

void CameraPosition::updateAspectRatioAndKeepPanPosition(bool animated) {
  CameraPanning* pan = panningComponent.get();
  if (!pan) {
    setPositionAndRotationFromAspectRatio();
    return;
  }
  Vec3 p = transform().position();
  // The ground point must be taken before the call below, which overwrites both position and
  // rotation.
  std::optional<Vec3> g = horizontalPlaneHit(p, transform().forward(), 10000);
  setPositionAndRotationFromAspectRatio();
  if (!g) return;  // the old view never met the ground: the new framing stands as it is
  Vec3 framed = transform().position(), forward = transform().forward();
  std::optional<Vec3> h = horizontalPlaneHit(framed, forward, 10000);
  float d = h ? math::distance(framed, *h) : 0;
  // Steps back from the old ground point by the new framing's viewing distance. If the new view
  // meets the ground 30 units away, the camera ends up 30 units from that point along the new
  // direction. When the new view misses the ground, d is 0 and the position is the ground point
  // itself.
  Vec3 position = *g - forward * d;
  if (animated)
    panTo(position, p, false, true);
  else
    pan->panPosition = position;
}

Vec3 CameraPosition::cameraTarget() {
  if (isFocusFollowing()) return focus().focusPosition();
  CameraPanning* pan = panningComponent.get();
  bool panning = pan && pan->enabled();
  // The bounded value is written back, so dragging past an edge builds up no hidden distance that
  // would have to be dragged back first.
  if (panning && hasBounds()) pan->panPosition = bounds().boundedPosition(pan->panPosition);
  return panning ? pan->panPosition : originalPosition;
}

void CameraPosition::moveTowardsFocus(Vec3 target) {
  Vec3 position = transform().position();
  // The remaining offset is kept, not closed: a camera that arrives 0.6 units short stays 0.6
  // units away and moves rigidly with the target. If the target jumps so that the gap exceeds 1,
  // the lock is dropped and the glide resumes.
  if (math::distance(position, target) <= 1) {
    if (!followLockOffset) followLockOffset = position - target;
    transform().setPosition(target + *followLockOffset);
    movementVelocity = {0, 0, 0};
    return;
  }
  followLockOffset.reset();
  float dt = engine().clock().deltaTime();
  transform().setPosition(math::smoothDamped(position, target, movementVelocity, moveTime, 1e30f, dt));
}

void CameraPosition::endFocus() {
  // Runs on every frame without a focus, so this guard keeps it from restarting the pan each time.
  if (!isFocusing) return;
  isFocusing = false;
  if (CameraPanning* pan = panningComponent.get()) {
    Vec3 to = movePanTargetOnFocus ? focus().focusPosition() : pan->panPosition;
    panTo(to, std::nullopt, true, true);
  } else {
    moveProgress = 0;
    panFrom = transform().position();
  }
}

void CameraPosition::update() {
  bool following = isFocusFollowing();
  // Has to precede cameraTarget, which falls back to home while panning is disabled. It also
  // overwrites the enabled flag each frame, so to block dragging from elsewhere use
  // userInteractionEnabled.
  if (CameraPanning* pan = panningComponent.get()) pan->setEnabled(!following);
  const Device& device = engine().device();
  // The size is compared as well because a resize can change the shape without changing the
  // orientation.
  if (isPortrait() != isInPortrait || device.screenWidth != framedWidth_ || device.screenHeight != framedHeight_)
    updateAspectRatioAndKeepPanPosition(false);
  if (following) {
    isFocusing = true;
    moveTowardsFocus(focus().focusPosition());
    return;
  }
  endFocus();
  Vec3 target = cameraTarget();
  if (panFrom) {
    float dt = engine().clock().deltaTime();
    moveProgress = math::smoothDamp(moveProgress, 1, moveProgressVelocity, moveTime, 1e30f, dt);
    // The target is read afresh each frame, so it may move during the glide: from x 0 towards x 8
    // at progress 0.25 gives x 2. panFrom stays set afterwards; at progress 1 the formula yields
    // the target itself, so drags are followed directly.
    transform().setPosition(*panFrom + (target - *panFrom) * math::clamp01(moveProgress));
  } else {
    transform().setPosition(target);
  }
}
