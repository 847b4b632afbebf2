#pragma once
// A stand-alone scale pop for interface items, on real time: the local scale follows `curve` (or `inverseCurve` to
// pop out) over `duration` seconds, as a multiple of the initial scale, after an optional delay.
#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"

class Pop : public Component {
 public:
  enum class Trigger { none = 0, start = 1, onEnable = 2 };
  enum class CompleteAction { none = 0, disable = 1, destroy = 2 };

  float duration = 0.5f;  // seconds
  Trigger trigger = Trigger::none;
  // After a pop-out of an item that pops in on enable: hide or remove it.
  CompleteAction onCompleteInverse = CompleteAction::disable;
  float delay = 0;  // seconds before the pop moves; the scale holds the curve's start value meanwhile
  AnimationCurve curve = defaultCurve();
  AnimationCurve inverseCurve = AnimationCurve::easeInOut(0, 1, 1, 0);
  bool useInitialScale = false;  // false: the pop scales (1, 1, 1)
  std::function<void()> onPop;   // told at every perform

  // Pops in (or out, `inverse`) after `delaySeconds`; the first scale is applied at once.
  void perform(float delaySeconds, bool inverse);
  // perform() with the authored delay, for buttons.
  void uiperform(bool inverse) { perform(delay, inverse); }
  bool isPopping() const { return startTime_.has_value(); }

  void onEnable() override;
  void onStart() override;
  void update() override;

  // Overshoots a little before it settles on 1.
  static AnimationCurve defaultCurve();

 private:
  // The scale the pop multiplies, read once before the pop first changes it.
  void captureInitialScale();
  void apply();

  Vec3 initialScale_{1, 1, 1};
  bool initialScaleCaptured_ = false;
  bool inverse_ = false;  // the current curve is inverseCurve
  std::optional<double> startTime_;  // real seconds; empty when still
};
