#pragma once
// The outro's captions: each part waits for the airplane to fly through its trigger, then shows its small
// caption, a second later its big one, and after a while fades both. The last part keeps them for 15 seconds,
// lets the camera go as it is reached, and five seconds after the captions fade the screen fades to black and the
// world map opens. Seconds of game time.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class AirplaneTrigger;
class OutroCameraFollow;
class UIAlphaAnimation;

class OutroUI : public Component {
 public:
  struct Part {
    Ref<AirplaneTrigger> trigger;
    Ref<UIAlphaAnimation> smallLabel, bigLabel;  // each may be none
  };
  static constexpr float partSeconds = 5, lastPartSeconds = 15, darkenAfterSeconds = 5;

  Ref<OutroCameraFollow> cameraFollow;
  Ref<UIAlphaAnimation> fade;  // a black picture over everything, faded in at the end
  std::vector<Part> parts;

  Routine showPartRoutine(Part part, float time, bool fadeOut);

  void onStart() override;

 private:
  void partReached(size_t index);
  bool leaving_ = false;
};
