/*
 * Turns the level's elapsed fraction into three adjoining ranges on one disc and starts the pop
 * animations. Red is placed first because yellow ends where red begins, and green where yellow
 * begins. A sector reference that is not set is skipped.
 */
#include "hud/clock_parent.h"

#include <algorithm>

#include "anim/scale_animation.h"
#include "engine/math.h"
#include "hud/clock_sector.h"

void ClockParent::onStart() {
  setTimeElapsed(0, yellowClock ? yellowClock->getStart() : 0, redClock ? redClock->getStart() : 0, true);
}

// With 0.5 elapsed, yellow from 0.4 and red from 0.8, yellow covers 0.5 to 0.8 and green 0.5 to
// 0.5, which is empty.
void ClockParent::setTimeElapsed(float elapsed, float yellowStart, float redStart, bool forceUpdate) {
  if (!forceUpdate && math::approximately(elapsed, timeElapsed)) return;
  timeElapsed = elapsed;
  ClockSector* red = redClock.get();
  ClockSector* yellow = yellowClock.get();
  ClockSector* green = greenClock.get();
  float redFrom = std::max(elapsed, redStart);
  if (red) red->setRange(redFrom, std::nullopt);
  float yellowFrom = std::max(elapsed, yellowStart);
  if (yellow) yellow->setRange(yellowFrom, red ? red->getStart() : redFrom);
  if (green) green->setRange(elapsed, yellow ? yellow->getStart() : yellowFrom);
}

void ClockParent::setTimeSplit(float yellowStart, float redStart) {
  if (ClockSector* yellow = yellowClock.get()) yellow->setRange(yellowStart, std::nullopt);
  if (ClockSector* red = redClock.get()) red->setRange(redStart, std::nullopt);
}

void ClockParent::popGreen() {
  if (ScaleAnimation* a = greenPopAnimation.get()) a->beginAnimation();
}
void ClockParent::popYellow() {
  if (ScaleAnimation* a = yellowPopAnimation.get()) a->beginAnimation();
}
void ClockParent::popRed() {
  if (ScaleAnimation* a = redPopAnimation.get()) a->beginAnimation();
}
