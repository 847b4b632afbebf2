#pragma once
// How the underwater region comes into view once the submarine level is won: the sea over it sinks, its tiles
// moving from under the water (`clipHeightStart`) up to their height on the map (`clipHeightEnd`), and its
// scenery, hidden until then, comes into view with them. `unlock()` puts the end state on at once, for a map that
// opens with the region presented before.
// Heights are world units.
#include <vector>

#include "anim/animation_behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

class LevelSelectUI;
class SceneObject;
class WorldRegion;

class AquaWorldUnlockAnimation : public AnimationBehaviour {
 public:
  Ref<WorldRegion> world;           // the underwater region
  Ref<WorldRegion> submarineWorld;  // gone once the region is open
  Ref<LevelSelectUI> levelSelectUI;
  std::vector<Ref<SceneObject>> dressing;  // the region's scenery, hidden until the reveal
  float clipHeightStart = -6, clipHeightEnd = 0;
  float clipHeight = 0;  // where the tiles stand now
  Event<> onUnlock;

  void unlock();
  Routine unlockRoutine();

  void onEnable() override;

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  void setWaterHeight(float height);
};
