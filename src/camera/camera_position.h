#pragma once
// The camera rig of the world map and the headquarters. Each frame it decides where the camera should be: at the
// focus (CameraFocus) while one is followed, else at the dragged position (CameraPanning) kept inside the ground
// bounds (CameraBounds), else at home; and it gets there smoothly: locked rigidly to a focus once within a unit
// of it, along a critically damped progress from a start point when panning. The framing (height and angles)
// comes from CameraAspectRatio for the screen's shape and changes with the screen; CameraChangeZoomLevel swaps
// the framing and the bounds between two zoom levels. World units, seconds; the rig moves on scaled game time.
#include <optional>
#include <stdexcept>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class CameraAspectRatio;
class CameraBounds;
class CameraChangeZoomLevel;
class CameraFocus;
class CameraPanning;

class CameraPosition : public Component {
 public:
  Ref<CameraPanning> panningComponent;  // all five optional
  Ref<CameraFocus> focusComponent;
  Ref<CameraBounds> boundsComponent;
  Ref<CameraAspectRatio> aspectRatioComponent;
  Ref<CameraChangeZoomLevel> changeZoomLevelComponent;
  bool ignoreTimeScale = false;  // authored; the rig always moves with game time
  float moveTime = 0.2f;         // smoothing time
  bool movePanTargetOnFocus = false;  // a focus that ends leaves the camera looking at the focused place
  Vec3 originalPosition{0, 0, 0};     // home
  bool isFocusing = false;            // a focus was followed in the previous frame
  std::optional<Vec3> panFrom;        // start of the current pan
  Vec3 movementVelocity{0, 0, 0};
  std::optional<Vec3> followLockOffset;
  float moveProgress = 0;  // 0 … 1 along the current pan
  float moveProgressVelocity = 0;
  bool isInPortrait = false;  // the orientation of the last framing
  Plane groundPlane{math::up, Vec3{0, 0, 0}};

  // The components; each throws std::logic_error ("Camera doesn't have a panning component", …) when missing.
  CameraPanning& panning() const;
  CameraFocus& focus() const;
  CameraBounds& bounds() const;
  CameraAspectRatio& aspectRatio() const;
  CameraChangeZoomLevel& changeZoomLevel() const;
  bool hasPanPosition() const;
  bool hasBounds() const;
  bool hasAspectRatio() const;
  bool isFocusFollowing() const;
  bool isPortrait() const;

  // Pans to `to`: with keepOnPanningPlane a ground point to look at, else the pan position itself. Animated, the
  // camera glides there from `from` (default: where it is); otherwise it is there at once.
  void panTo(Vec3 to, std::optional<Vec3> from, bool keepOnPanningPlane, bool animated);
  // Follows an object (none ends the focus at once) or a point.
  void setFocus(SceneObject* target);
  void setFocus(Vec3 point);
  void updateAspectRatio(bool keepPanPosition, bool animated);
  // Places and turns the camera by the framing for the screen (when there is one) and makes it home.
  void setPositionAndRotationFromAspectRatio();
  // Re-frames while the camera keeps looking at the same ground point, from the new framing's distance.
  void updateAspectRatioAndKeepPanPosition(bool animated);
  // Where the camera should be this frame (the bounds may move the pan position).
  Vec3 cameraTarget();

  void onCreate() override;
  void update() override;

 private:
  void moveTowardsFocus(Vec3 target);
  void endFocus();
  int framedWidth_ = 0, framedHeight_ = 0;  // the screen the last framing was for
};
