#pragma once
// Moves its object between two positions: between two objects (through a third along a quadratic Bézier), or
// between two authored positions in world or local space. Progress 0 is the from end; interpolation is unclamped.
#include "anim/animation_behaviour.h"
#include "engine/math.h"
#include "engine/object.h"

class SceneObject;

class PositionAnimation : public AnimationBehaviour {
 public:
  enum class Space { world = 0, local = 1 };

  Space space = Space::world;  // of fromPosition and toPosition
  Vec3 fromPosition{0, 0, 0};
  Vec3 toPosition{0, 0, 0};
  Ref<SceneObject> fromTransform;
  Ref<SceneObject> toTransform;       // set: the objects' world positions are the ends
  Ref<SceneObject> throughTransform;  // set as well: the path bends through it

  void setFromPosition() { fromPosition = currentPosition(); }
  void setToPosition() { toPosition = currentPosition(); }
  void restoreFromPosition() { setCurrentPosition(fromPosition); }
  void restoreToPosition() { setCurrentPosition(toPosition); }
  // The object's position in `space`.
  Vec3 currentPosition() const;
  void setCurrentPosition(Vec3 position);

 protected:
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  // False, with the error logged, for a space that is neither world nor local.
  bool isKnownSpace() const;
};
