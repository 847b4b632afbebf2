#include "anim/fast_spin.h"

#include <algorithm>

#include "engine/engine.h"

void FastSpin::onStart() {
  initialScale_ = transform().localScale();
  angles_ = transform().localEulerAngles();
  lastSet_ = transform().localRotation();
}

void FastSpin::startSpinning() {
  spinStart_ = engine().clock().unscaledTime();
  turned_ = 0;
}

float FastSpin::velocity() const {
  double now = engine().clock().unscaledTime();
  if (!spinStart_ || now > *spinStart_ + duration) return sleepVelocity;
  float t = duration > 0 ? math::clamp01(static_cast<float>((now - *spinStart_) / duration)) : 1.0f;
  return std::max(curve.evaluate(t) * speed, sleepVelocity);
}

void FastSpin::update() {
  float v = velocity();
  if (transform().localRotation() != lastSet_) angles_ = transform().localEulerAngles();  // turned by someone else
  // A spin that ran out short of a whole turn would leave a flat icon edge-on: it turns on to the next one.
  float rest = math::repeat(-turned_, 360);
  if (spinStart_ && v == 0 && rest > 0) v = std::min(rest, std::max(speed * settleShare, 1.0f));
  turned_ += v;
  int i = static_cast<int>(axis);
  angles_[i] = math::repeat(angles_[i] + v, 360);
  transform().setLocalEulerAngles(angles_);
  lastSet_ = transform().localRotation();
  transform().setLocalScale(initialScale_ * math::clamp(v * scaleMultiplier, 1.0f, 2.0f));
}
