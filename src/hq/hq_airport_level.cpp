#include "hq/hq_airport_level.h"

#include "anim/audio_effect.h"
#include "engine/render/particles.h"
#include "engine/scene_object.h"

void HQAirportLevel::showAirport(int level) {
  for (size_t i = 0; i < airportLevels.size(); ++i)
    if (SceneObject* stage = airportLevels[i].get()) stage->setActive(static_cast<int>(i) == level - 1);
}

Routine HQAirportLevel::upgradeAirportRoutine(int fromLevel) {
  showAirport(fromLevel);
  co_await wait(1);
  showAirport(fromLevel + 1);
  if (ParticleSystem* puff = puffCloud.get()) {
    puff->object().setActive(true);
    puff->play();
  }
  if (AudioEffect* sound = upgradeSound.get()) sound->play();
  co_await wait(1);
}
