#pragma once
// The screen that opens a level: the passenger-and-time panel in the middle, its clock popping green then
// yellow, then the screen fades away while the panel moves to its corner. Waits are real seconds.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class ClockParent;
class GameUIPassengerTimePanel;
class UIAlphaAnimation;

class GameUIIntroScreen : public Component {
 public:
  Ref<UIAlphaAnimation> fadeOut;
  Ref<GameUIPassengerTimePanel> passengersAndTimePanel;
  Ref<ClockParent> clock;

  void onStart() override;

 private:
  Routine introSequence();
};
