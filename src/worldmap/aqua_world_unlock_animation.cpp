#include "worldmap/aqua_world_unlock_animation.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "routes/hex_tile.h"
#include "worldmap/level_select_ui.h"
#include "worldmap/world_region.h"

void AquaWorldUnlockAnimation::onEnable() {
  for (const Ref<SceneObject>& piece : dressing)
    if (SceneObject* o = piece.get()) o->setActive(false);
}

void AquaWorldUnlockAnimation::setWaterHeight(float height) {
  clipHeight = height;
  WorldRegion* region = world.get();
  if (!region) return;
  for (const Ref<HexTile>& ref : region->tiles)
    if (HexTile* tile = ref.get()) {
      Vec3 p = tile->transform().position();
      tile->transform().setPosition({p.x, height, p.z});
    }
}

void AquaWorldUnlockAnimation::onAnimationBegin() {
  for (const Ref<SceneObject>& piece : dressing)
    if (SceneObject* o = piece.get()) o->setActive(true);
}

void AquaWorldUnlockAnimation::onAnimationProgress(float progress) {
  setWaterHeight(clipHeightStart + (clipHeightEnd - clipHeightStart) * progress);
}

void AquaWorldUnlockAnimation::onAnimationDone() { setWaterHeight(clipHeightEnd); }

void AquaWorldUnlockAnimation::unlock() {
  onAnimationBegin();
  onAnimationDone();
  onUnlock.invoke();
}

Routine AquaWorldUnlockAnimation::unlockRoutine() {
  Log::info("Underwater region rising");
  if (WorldRegion* submarine = submarineWorld.get()) submarine->object().setActive(false);
  WorldRegion* region = world.get();
  if (region) {
    region->object().setActive(true);
    region->setShowBorder(false);
  }
  setWaterHeight(clipHeightStart);
  resetAnimation(false);
  co_await animationRoutine();
  if (LevelSelectUI* map = levelSelectUI.get()) map->shouldChangeRegion = true;
  if (WorldRegion* r = world.get()) r->setShowBorder(true);
  Log::info("Underwater region open");
  onUnlock.invoke();
}
