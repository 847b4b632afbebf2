#pragma once
// A spinning icon that spins up on demand, on real time: it turns about one local axis by a velocity in degrees
// per frame (the sleep velocity, or `curve` × `speed` for `duration` seconds after startSpinning()), and grows with
// the velocity, between its initial scale and twice that. With no sleep velocity, a spin-up always ends on a whole
// turn.
#include <optional>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"

class FastSpin : public Component {
 public:
  enum class Axis { x = 0, y = 1, z = 2 };

  AnimationCurve curve = AnimationCurve::easeInOut(0, 1, 1, 0);  // spin-up over normalised time, × speed
  float sleepVelocity = 0;      // degrees per frame when not spun up
  float scaleMultiplier = 0.01f;  // scale factor per degree-per-frame of velocity, limited to 1..2
  Axis axis = Axis::z;
  float duration = 2;  // seconds of a spin-up
  float speed = 50;    // degrees per frame at curve value 1

  void startSpinning();
  // Degrees per frame now.
  float velocity() const;

  void onStart() override;
  void update() override;

 private:
  Vec3 initialScale_{1, 1, 1};
  std::optional<double> spinStart_;  // real seconds
  // Euler angles kept here rather than read back each frame: reading them from a rotation past 90° about x
  // gives an equivalent triple with a different x, and the spin would turn back.
  Vec3 angles_{0, 0, 0};
  float turned_ = 0;  // degrees since the last spin-up began
  static constexpr float settleShare = 0.25f;  // of `speed`, while turning on to a whole turn
  Quat lastSet_{1, 0, 0, 0};
};
