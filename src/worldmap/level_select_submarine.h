#pragma once
// The submarine of the world map's submarine region: it lies under the sea until enough badges are lit, then
// surfaces (rising with a little roll, the foam round its hull fading in).
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class AnimationBehaviour;

class LevelSelectSubmarine : public Component {
 public:
  Ref<AnimationBehaviour> surfaceAnimation, foamAnimation, coastAnimation;

  void surface();
  // Begins the foam and coast animations and runs the surfacing from its start; ends with it.
  Routine surfaceRoutine();
};
