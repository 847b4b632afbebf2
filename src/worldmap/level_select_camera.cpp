/*
 * Switches the world map between a close view with level buttons and an overview with region
 * panels. zoomedOut_ guards each change, so a repeated request does nothing; once it flips, the
 * rig, buttons, panels, borders and icon are changed with it. Taps arrive through CameraTapping
 * and count only in the overview.
 */
#include "worldmap/level_select_camera.h"

#include "camera/camera_change_zoom_level.h"
#include "camera/camera_position.h"
#include "camera/ground_plane.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "worldmap/level_select_ui.h"
#include "worldmap/region_select.h"
#include "worldmap/ui_level_select_overview.h"
#include "worldmap/world_region.h"

void LevelSelectCamera::onStart() {
  if (CameraTapping* t = tapping.get()) t->registerCallback(*this);
}

// Undoes the registration from onStart, so that the tapping keeps no callback to a destroyed
// component.
void LevelSelectCamera::onDestroy() {
  if (CameraTapping* t = tapping.get()) t->unregisterCallback(*this);
}

void LevelSelectCamera::onTap(Vec2 point) {
  if (!zoomedOut_) return;
  RegionSelect* select = regionSelect.get();
  if (WorldRegion* region = select ? select->regionForScreenPoint(point) : nullptr) zoomInToWorld(*region);
}

void LevelSelectCamera::showZoomedIn() {
  if (LevelSelectUI* map = levelSelectUI.get()) map->showAndEnableLevelButtons();
  if (UILevelSelectOverview* overview = levelSelectOverview.get()) overview->removeAllPanels();
  if (RegionSelect* select = regionSelect.get()) select->setShowBorders(true);
  if (Image* icon = zoomOutButton.get()) icon->setSprite(zoomOutButtonIcon);
}

void LevelSelectCamera::zoomInToWorld(WorldRegion& region) {
  if (!zoomedOut_) return;
  CameraPosition* rig = camera.get();
  if (!rig) return;
  zoomedOut_ = false;
  // Read before the zoom level changes, so the pan starts where the rig stood in the overview.
  Vec3 from = rig->transform().position();
  rig->changeZoomLevel().setZoomedIn();
  // A region's label point is preferred as the target; without one the camera goes to its
  // calculated centre.
  Vec3 to = region.labelAttach ? region.labelAttach->transform().position() : region.calculateCenterPoint();
  rig->panTo(to, from, true, true);
  Log::info("Zoomed in to region " + (region.world ? region.world->regionId : region.object().name()));
  showZoomedIn();
}

void LevelSelectCamera::zoomIn() {
  if (!zoomedOut_) return;
  CameraPosition* rig = camera.get();
  Camera* view = Camera::main(scene());
  if (!rig || !view) return;
  const Device& device = engine().device();
  Ray ray = view->screenPointToRay(
      {static_cast<float>(device.screenWidth / 2), static_cast<float>(device.screenHeight / 2)});
  // Only a zoom that happens leaves the overview: a view that misses the ground stays zoomed out.
  if (!horizontalPlaneHit(ray.origin, ray.direction, 100000)) return;
  zoomedOut_ = false;
  rig->changeZoomLevel().setZoomedIn();
  Log::info("Zoomed in");
  showZoomedIn();
}

// The flag flips only after the rig is found, so without a camera the map stays wholly in the
// close view.
void LevelSelectCamera::zoomOut() {
  if (zoomedOut_) return;
  CameraPosition* rig = camera.get();
  if (!rig) return;
  zoomedOut_ = true;
  rig->changeZoomLevel().setZoomedOut();
  if (LevelSelectUI* map = levelSelectUI.get()) map->removeAndDisableLevelButtons();
  UILevelSelectOverview* overview = levelSelectOverview.get();
  if (overview) overview->spawnRegionUIs();
  if (RegionSelect* select = regionSelect.get()) select->setShowBorders(false);
  // The icon shows what the next press does, so the overview gets the zoom-in picture.
  if (Image* icon = zoomOutButton.get()) icon->setSprite(zoomInButtonIcon);
  Log::info("Zoomed out: the overview of " + std::to_string(overview ? overview->panels.size() : 0) + " regions");
}

// A press in the overview can leave things unchanged, since zoomIn refuses when the screen's
// middle misses the ground.
void LevelSelectCamera::toggleZoom() {
  if (zoomedOut_)
    zoomIn();
  else
    zoomOut();
}
