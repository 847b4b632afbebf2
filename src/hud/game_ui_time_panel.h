#pragma once
// The seconds left of a level, in whole seconds, coloured by what the remaining time still earns: blue while the
// fourth hat can be had, white until the last 20 seconds, yellow below 20, red at 0; the clock pops once for each
// of the last ten seconds.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class ScaleAnimation;
class Text;

class GameUITimePanel : public Component {
 public:
  Ref<ScaleAnimation> clockPopAnimation;
  Ref<Text> numberLabel, secondLabel;
  Color whiteColor = Color::white();
  Color yellowColor = Color::hex(0xffd23f);
  Color redColor = Color::hex(0xff5a4e);
  Color blueColor = Color::hex(0x7fd4ff);
  int timeLeft = -1;

  // `left` and `blueTime` are whole seconds.
  void setSecondsRemaining(int left, int blueTime);
};
