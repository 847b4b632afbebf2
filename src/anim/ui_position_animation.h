#pragma once
// Slides an interface rectangle: its anchored position (canvas units) from where it was when the run began to
// `toPosition`, and with animatePivotAndAnchor its pivot and anchors too. Interpolation is unclamped, so an
// overshooting curve overshoots; the done state is the target in both directions.
#include "anim/animation_behaviour.h"
#include "engine/math.h"
#include "engine/object.h"

class RectTransform;

class UIPositionAnimation : public AnimationBehaviour {
 public:
  // Where a run goes: an anchored position (z unused) with the pivot and anchors to reach.
  struct Target {
    Vec3 position{0, 0, 0};
    Vec2 pivot{0, 0};
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{0, 0};
    static Target zero() { return {}; }
  };

  Ref<RectTransform> rectTransform;  // none: the rectangle on this object
  bool readInitialPositionOnAnimation = true;  // false: the run starts from initialPosition as it was set
  Vec3 toPosition{0, 0, 0};
  bool animatePivotAndAnchor = false;
  Vec2 targetPivot{0.5f, 0.5f};
  Vec2 targetAnchorMin{0.5f, 0.5f};
  Vec2 targetAnchorMax{0.5f, 0.5f};

  Vec3 initialPosition{0, 0, 0};
  Vec2 initialPivot{0.5f, 0.5f};
  Vec2 initialAnchorMin{0.5f, 0.5f};
  Vec2 initialAnchorMax{0.5f, 0.5f};

  // Stores the target and begins a forward run.
  void animate(const Target& to);
  // The same, towards another rectangle's anchored position, pivot and anchors.
  void animate(RectTransform& to);
  // Stores the target and shows the done state at once.
  void performImmediately(const Target& to);

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  RectTransform* rect() const;
  void store(const Target& to);
};
