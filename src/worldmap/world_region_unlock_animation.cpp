/*
 * Hides the flight path and sets the region fully grey, then after 0.4 s runs sound, colour and
 * path drawing side by side as routines of this component. The 0.3 s and 0.6 s waits in the colour
 * and sound routines count from the end of that first wait. Without a flight path the colour
 * routine is awaited instead, so a caller's wait still covers it.
 */
#include "worldmap/world_region_unlock_animation.h"

#include "anim/audio_effect.h"
#include "anim/greyscale_animation.h"
#include "engine/scene_object.h"
#include "routes/flight_path_animation.h"
#include "worldmap/world_region.h"

GreyscaleAnimation* WorldRegionUnlockAnimation::grey() const {
  if (GreyscaleAnimation* g = greyscaleAnimation.get()) return g;
  return object().getComponent<GreyscaleAnimation>();
}

void WorldRegionUnlockAnimation::prepareForUnlock() {
  if (WorldRegion* region = worldRegion.get())
    if (FlightPathAnimation* path = region->flightPath.get()) path->object().setActive(false);
  if (GreyscaleAnimation* g = grey()) g->setGreyAmount(1);
}

Routine WorldRegionUnlockAnimation::colourRoutine() {
  co_await wait(0.3f);
  if (GreyscaleAnimation* g = grey()) {
    // The reset to backwards gives the awaited run its direction, from grey to colour.
    g->resetAnimation(true);
    co_await g->animationRoutine();
  }
}

Routine WorldRegionUnlockAnimation::soundRoutine() {
  co_await wait(0.6f);
  if (AudioEffect* sound = unlockSound.get()) sound->play();
}

Routine WorldRegionUnlockAnimation::unlockRoutine() {
  prepareForUnlock();
  co_await wait(0.4f);
  startRoutine(soundRoutine());
  WorldRegion* region = worldRegion.get();
  FlightPathAnimation* path = region ? region->flightPath.get() : nullptr;
  if (!path) {
    co_await colourRoutine();  // nothing to draw in: the colour's return is the presentation
    co_return;
  }
  startRoutine(colourRoutine());
  path->object().setActive(true);
  path->resetAnimation(false);
  co_await path->animationRoutine();
}
