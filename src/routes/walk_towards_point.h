#pragma once
// Walks a small figure (a landed paratrooper) to a target on its own height, turning as it goes and rocking
// from side to side; the rocking fades out over the last unit. Units a second, degrees.
#include "engine/component.h"

class RotationAnimation;
class SceneObject;

class WalkTowardsPoint : public Component {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    // Within one unit of the target; told every frame while it stays there.
    virtual void finishedWalking(WalkTowardsPoint& walking) = 0;
  };

  Ref<SceneObject> target;
  float walkSpeed = 1;
  float rotationSpeed = 10;
  Ref<RotationAnimation> walkBobAnimation;

  Callback* callback() const { return dynamic_cast<Callback*>(callback_.get()); }
  // The listener must be a component.
  void setCallback(Callback* callback) { callback_ = Ref<Component>(dynamic_cast<Component*>(callback)); }

  void update() override;

 private:
  Ref<Component> callback_;
};
