#pragma once
// Presents the models an airport level-up made available: the camera visits each in turn and it appears in a puff
// with a sound; the player cannot pan meanwhile. After the last, the marked model's panel may point at its
// purchase button.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class AudioEffect;
class CameraPanning;
class CameraPosition;
class HQAirplane;
class HQAirplaneInfoUI;

class HQAirplaneAppearAnimation : public Component {
 public:
  Ref<CameraPosition> camera;
  Ref<CameraPanning> cameraPanning;
  Ref<AudioEffect> sound;
  Ref<HQAirplaneInfoUI> middleInfoUI;
  Ref<HQAirplane> showHelpfulPointingFingerForAirplane;

  void showAirplanes(std::vector<Ref<HQAirplane>> airplanes);
  Routine showAirplanesRoutine(std::vector<Ref<HQAirplane>> airplanes);
};
