/*
 * Selects the region under the middle of the screen on each update and tells the observer when it
 * changes. A ray through that point is met with the ground plane at height 0, and the closest
 * active region within maxRegionDistance is taken, or none.
 */
#include "worldmap/region_select.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "worldmap/world_region.h"

void RegionSelect::setSelectedRegion(WorldRegion* region) {
  // Called on each update, so an unchanged selection must end here or the observer would restart
  // its presentation every frame.
  if (region == selectedRegion_.get()) return;
  if (WorldRegion* old = selectedRegion_.get(); old && showBorders_) old->setBorderVisible(false);
  selectedRegion_ = Ref<WorldRegion>(region);
  if (region && showBorders_) region->setBorderVisible(true);
  if (observer) observer->didChangeRegion(region);
}

void RegionSelect::setShowBorders(bool show) {
  showBorders_ = show;
  if (WorldRegion* region = selectedRegion_.get()) region->setBorderVisible(show);
}

WorldRegion* RegionSelect::regionForScreenPoint(Vec2 screenPoint) const {
  Camera* camera = Camera::main(scene());
  if (!camera) return nullptr;
  Ray ray = camera->screenPointToRay(screenPoint);
  float enter = 0;
  if (!Plane(math::up, Vec3{0, 0, 0}).raycast(ray, enter)) return nullptr;
  return closestRegion(ray.getPoint(enter), maxRegionDistance);
}

WorldRegion* RegionSelect::closestRegion(Vec3 toPoint, float maxDistance) const {
  WorldRegion* best = nullptr;
  float bestDistance = 0;
  for (const Ref<WorldRegion>& ref : regions) {
    WorldRegion* region = ref.get();
    if (!region || !region->object().activeInHierarchy()) continue;
    float d = region->distanceToRegion(toPoint);
    // The limit itself is out of range, and of two equally close regions the earlier in the list
    // wins.
    if (d < maxDistance && (!best || d < bestDistance)) {
      best = region;
      bestDistance = d;
    }
  }
  return best;
}

void RegionSelect::onStart() {
  for (const Ref<WorldRegion>& region : regions)
    if (region) region->setBorderVisible(false);
  // Reports even an empty selection, which setSelectedRegion would pass over as unchanged.
  if (observer) observer->didChangeRegion(selectedRegion_.get());
}

void RegionSelect::update() {
  const Device& device = engine().device();
  setSelectedRegion(regionForScreenPoint({static_cast<float>(device.screenWidth / 2),
                                          static_cast<float>(device.screenHeight / 2)}));
}
