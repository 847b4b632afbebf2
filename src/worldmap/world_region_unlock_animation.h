#pragma once
// How a region opens on the map: it starts grey without its flight path, then turns back to colour from its
// middle outwards while its unlock sound plays and its flight path is drawn in.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class AudioEffect;
class CameraPosition;
class GreyscaleAnimation;
class WorldRegion;

class WorldRegionUnlockAnimation : public Component {
 public:
  Ref<WorldRegion> worldRegion;
  Ref<CameraPosition> camera;
  Ref<GreyscaleAnimation> greyscaleAnimation;  // none: the one on this object
  Ref<AudioEffect> unlockSound;                // optional

  // Grey, flight path hidden: the look the presentation starts from.
  void prepareForUnlock();
  void unlock() { startRoutine(unlockRoutine()); }
  // 0.4 s after preparing: colour comes back from 0.3 s on and the sound plays at 0.6 s, while the flight path
  // is drawn in; ends when the path is drawn.
  Routine unlockRoutine();

 private:
  GreyscaleAnimation* grey() const;
  Routine colourRoutine();
  Routine soundRoutine();
};
