#pragma once
// Picks the region under the middle of the screen, every frame: the nearest active region to where the view
// centre meets the ground (height 0), when it is nearer than `maxRegionDistance`; none otherwise. The selected
// region shows its outline (while `showBorders`), and the observer hears of every change and once at start.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class WorldRegion;

class RegionSelect : public Component {
 public:
  class Observer {
   public:
    virtual ~Observer() = default;
    // The selection changed; `region` may be none.
    virtual void didChangeRegion(WorldRegion* region) = 0;
  };

  float maxRegionDistance = 40;
  std::vector<Ref<WorldRegion>> regions;
  Observer* observer = nullptr;  // the world map's controller, which clears it when it goes

  WorldRegion* selectedRegion() const { return selectedRegion_.get(); }
  // A different region: the old one's outline goes, the new one's shows, and the observer is told.
  void setSelectedRegion(WorldRegion* region);
  bool showBorders() const { return showBorders_; }
  void setShowBorders(bool show);

  // The region under a screen point (pixels, origin bottom-left), or none.
  WorldRegion* regionForScreenPoint(Vec2 screenPoint) const;
  // The nearest active region closer than `maxDistance`; the earlier one on a tie.
  WorldRegion* closestRegion(Vec3 toPoint, float maxDistance) const;

  void onStart() override;
  void update() override;

 private:
  Ref<WorldRegion> selectedRegion_;
  bool showBorders_ = true;
};
