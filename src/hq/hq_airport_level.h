#pragma once
// The player's airport as it stands at its airport level: one object per level (element i shows level i + 1),
// exactly one of them active, and the step up to the next stage with a puff of smoke and a sound.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class AudioEffect;
class ParticleSystem;

class HQAirportLevel : public Component {
 public:
  Ref<ParticleSystem> puffCloud;
  Ref<AudioEffect> upgradeSound;
  std::vector<Ref<SceneObject>> airportLevels;

  // Shows the stage of `level` alone; a level outside the list shows none.
  void showAirport(int level);
  // Shows `fromLevel`; a second later `fromLevel` + 1 with the puff and the sound; ends a second after that.
  Routine upgradeAirportRoutine(int fromLevel);
};
