#pragma once
// Moves the passenger-and-time panel between its place in a screen corner (during play) and the middle of the
// screen (the intro and the win screen), by its anchored position (canvas units, z = 0), pivot and anchors.
// Interpolation is unclamped: an overshooting curve overshoots, and the done state is the target exactly.
#include "anim/animation_behaviour.h"
#include "engine/math.h"
#include "engine/object.h"

class RectTransform;

class GameUIPassengerTimePanel : public AnimationBehaviour {
 public:
  Ref<RectTransform> rectTransform;  // none: the rectangle on this object
  Vec3 cornerPosition{0, 0, 0};
  Vec2 cornerPivot{0, 1}, cornerAnchorMin{0, 1}, cornerAnchorMax{0, 1};
  Vec3 centerPosition{0, 0, 0};
  Vec2 centerPivot{0.5f, 0.5f}, centerAnchorMin{0.5f, 0.5f}, centerAnchorMax{0.5f, 0.5f};
  Vec3 targetPosition{0, 0, 0};
  Vec2 targetPivot{0.5f, 0.5f}, targetAnchorMin{0.5f, 0.5f}, targetAnchorMax{0.5f, 0.5f};
  Vec3 initialPosition{0, 0, 0};
  Vec2 initialPivot{0.5f, 0.5f}, initialAnchorMin{0.5f, 0.5f}, initialAnchorMax{0.5f, 0.5f};

  void animateToCorner();
  void animateToCenter();
  void loadCornerPosition();
  void loadCenterPosition();
  // Authoring aids: the rectangle's current placement becomes the corner (centre) placement.
  void setCornerPosition();
  void setCenterPosition();

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  RectTransform* rect() const;
  void apply(Vec3 position, Vec2 pivot, Vec2 anchorMin, Vec2 anchorMax);
};
