#pragma once
// The level's clock: three sectors that share the disc, green (the fourth hat can still be earned), yellow (until
// the last 20 seconds) and red (the last 20 seconds). Times are fractions of the level's whole time, 0 … 1; the
// elapsed part of the turn is empty and every sector starts where the elapsed part ends at the latest.
#include "engine/component.h"
#include "engine/object.h"

class ClockSector;
class ScaleAnimation;

class ClockParent : public Component {
 public:
  Ref<ClockSector> greenClock, yellowClock, redClock;
  Ref<ScaleAnimation> greenPopAnimation, yellowPopAnimation, redPopAnimation;
  float timeElapsed = 0;

  // Called every frame by the interface; unless forced, nothing happens while the elapsed fraction is unchanged.
  void setTimeElapsed(float elapsed, float yellowStart, float redStart, bool forceUpdate);
  void setTimeSplit(float yellowStart, float redStart);
  void popGreen();
  void popYellow();
  void popRed();

  void onStart() override;
};
