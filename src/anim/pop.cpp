#include "anim/pop.h"

#include <algorithm>

#include "engine/engine.h"

AnimationCurve Pop::defaultCurve() {
  return AnimationCurve({{0, 0, 0, 3.2f}, {0.65f, 1.12f, 0, 0}, {1, 1, 0, 0}});
}

void Pop::captureInitialScale() {
  if (initialScaleCaptured_) return;
  initialScaleCaptured_ = true;
  initialScale_ = useInitialScale ? transform().localScale() : Vec3{1, 1, 1};
}

void Pop::onEnable() {
  if (trigger == Trigger::onEnable) perform(delay, false);
}

void Pop::onStart() {
  captureInitialScale();
  if (trigger == Trigger::start) perform(delay, false);
}

void Pop::perform(float delaySeconds, bool inverse) {
  // Enabling comes before the first frame, so a pop on enable may be the first to touch the scale: the
  // initial scale is read before that, or the pop would multiply its own zero scale ever after.
  captureInitialScale();
  inverse_ = inverse;
  startTime_ = engine().clock().unscaledTime() + delaySeconds;
  apply();
  if (onPop) onPop();
}

void Pop::update() { apply(); }

void Pop::apply() {
  if (!startTime_) return;
  const AnimationCurve& current = inverse_ ? inverseCurve : curve;
  double now = engine().clock().unscaledTime();
  if (now > *startTime_ + duration) {
    startTime_.reset();
    transform().setLocalScale(initialScale_ * current.evaluate(1));
    if (inverse_ && trigger == Trigger::onEnable) {
      if (onCompleteInverse == CompleteAction::disable) object().setActive(false);
      if (onCompleteInverse == CompleteAction::destroy) object().destroy();
    }
    return;
  }
  double elapsed = std::max(now - *startTime_, 0.0);
  float t = duration > 0 ? static_cast<float>(elapsed / duration) : 1.0f;
  transform().setLocalScale(initialScale_ * current.evaluate(t));
}
