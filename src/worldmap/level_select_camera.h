#pragma once
// The world map's two views: zoomed in on one region (its buttons and panel shown) or zoomed out over every
// region (a panel over each open one). The zoom button, the wheel and pinching switch between them; while
// zoomed out, a tap on a region zooms in to it.
#include <memory>

#include "camera/camera_tapping.h"
#include "engine/component.h"
#include "engine/object.h"

class CameraPosition;
class Image;
class LevelSelectUI;
class RegionSelect;
class UILevelSelectOverview;
class WorldRegion;
struct Sprite;

class LevelSelectCamera : public Component, public CameraTapping::Callback {
 public:
  Ref<CameraPosition> camera;
  Ref<CameraTapping> tapping;
  Ref<LevelSelectUI> levelSelectUI;
  Ref<UILevelSelectOverview> levelSelectOverview;
  Ref<RegionSelect> regionSelect;
  Ref<Image> zoomOutButton;  // the zoom button's icon
  std::shared_ptr<const Sprite> zoomInButtonIcon, zoomOutButtonIcon;

  bool isZoomedOut() const { return zoomedOut_; }
  void zoomInToWorld(WorldRegion& region);
  // Zooms in on the ground at the middle of the screen; nothing while zoomed in or when the view misses the
  // ground.
  void zoomIn();
  void zoomOut();
  void toggleZoom();

  // CameraTapping::Callback
  void onTap(Vec2 point) override;

  void onStart() override;
  void onDestroy() override;

 private:
  void showZoomedIn();
  bool zoomedOut_ = false;
};
