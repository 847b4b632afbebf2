#pragma once
// Drags the level camera with the primary pointer so the ground point (height 0) under the finger stays under it,
// and tells its listeners about drags and taps. A press becomes a drag once the ground under the finger has moved
// more than 2 world units in total; a press released before that is a tap where it began.
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class Camera;

class CameraPan : public Component {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    // The press is a drag: every frame in which the camera is dragged, from the frame it passes the threshold.
    virtual void onCameraDrag() = 0;
    // A press ended without becoming a drag; `screenPoint` is where it began (pixels, origin bottom-left).
    virtual void onTap(Vec3 screenPoint) = 0;
  };

  static constexpr float dragThreshold = 2;  // world units of ground displacement

  std::optional<Vec3> previousScreenPoint;  // pointer position in the previous frame of a press
  Vec3 originalPosition{0, 0, 0};           // reference point of the drag bounds
  Vec3 touchStartPoint{0, 0, 0};            // pointer position at the press
  Vec3 movedToPoint{0, 0, 0};               // touchStartPoint + the accumulated ground displacement
  bool touchDidMove = false;
  Ref<Component> eventSystem;  // optional: while it is set and disabled, no input is handled
  bool interactionEnabled = true;
  bool allowMovementForward = true;   // dragging may move the camera along world Z
  bool allowMovementSideways = true;  // dragging may move the camera along world X
  bool shouldContrainToBounds = true;
  Bounds movementBounds{{0, 0, 0}, {10, 10, 10}};  // allowed camera positions, relative to originalPosition
  Ref<Camera> camera;  // none: the camera on this object, else the main camera

  // Listeners are told in registration order; a listener registers once.
  void registerCallback(Callback& callback);
  void unregisterCallback(Callback& callback);

  // Clamps the camera's position into originalPosition + movementBounds (when constraining).
  void constrainToBounds();
  void setOriginalPosition();  // the camera's current position
  void setOriginalPosition(Vec3 position) { originalPosition = position; }

  void update() override;

 private:
  Camera* activeCamera() const;
  // Where the ray through a screen point meets the ground plane, or none.
  std::optional<Vec3> groundPoint(const Camera& camera, Vec3 screenPoint) const;

  std::vector<Callback*> callbacks_;  // listeners outlive the pan or unregister themselves
};
