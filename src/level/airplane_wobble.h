#pragma once
// Banks and bobs the model part it sits on: an idle roll and bob from two periodic curves, blended into the bank
// of a turn. Degrees and world units; the whole wobble scales with `wobbleAmount` (the airplane's height / 5).
#include "engine/component.h"
#include "engine/curve.h"

class AirplaneWobble : public Component {
 public:
  float wobbleAmount = 1;
  float turnRoll = 0;              // target bank, −1 … 1
  float turnRollAmount = 40;       // bank angle at full turn, degrees
  float turnRollSmoothTime = 1;    // seconds
  AnimationCurve rollCurve;        // idle roll over one period
  float rollAmount = 20;
  float rollSpeed = 1;             // periods per second
  AnimationCurve verticalPositionCurve;  // idle bob over one period
  float verticalPositionAmount = 20;
  float verticalPositionSpeed = 1;
  float currentTurnRoll = 0;
  float turnRollDelta = 0;

  AirplaneWobble();
  // The curve at the fraction of (game time × speed) within its period, times `amount`.
  float evaluateTime(const AnimationCurve& curve, float speed, float amount) const;
  void update() override;
};
