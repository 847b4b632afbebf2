// The world map's two views and the order of its buttons: zooming out shows a panel over every open region and
// fades the clouds, a tap on a region zooms back in to it, and buttons open left to right.
#include <gtest/gtest.h>

#include "camera/camera_position.h"
#include "engine/render/camera.h"
#include "worldmap/level_cube.h"
#include "worldmap/level_select_clouds.h"
#include "worldmap/ui_level_buttons_animation.h"
#include "worldmap/ui_level_select_overview.h"
#include "worldmap/world_map_fixture.h"

class MapOverviewTest : public WorldMapTest {
 protected:
  LevelSelectCamera& zoom() { return *scene().findObjectOfType<LevelSelectCamera>(); }
  UILevelSelectOverview& overview() { return *scene().findObjectOfType<UILevelSelectOverview>(); }
  Vec2 screenPointOf(Vec3 world) {
    Vec3 s = Camera::main(scene())->worldToScreenPoint(world);
    return {s.x, s.y};
  }
};

TEST_F(MapOverviewTest, ZoomingOutShowsEveryOpenRegionAndATapOnOneZoomsIntoIt) {
  wonRegion("1");
  save().didShowPropelhatExplanation = true;
  openMap();
  seconds(2);
  zoom().zoomOut();
  seconds(1);
  EXPECT_TRUE(zoom().isZoomedOut());
  EXPECT_TRUE(log.contains("Zoomed out: the overview of 2 regions"));
  EXPECT_EQ(overview().panels.size(), 2u) << "regions 1 and 2 are open";
  EXPECT_TRUE(overview().clouds->isFaded());
  EXPECT_EQ(button("1-1"), nullptr) << "the buttons went";
  zoom().zoomOut();
  EXPECT_EQ(overview().panels.size(), 2u) << "already out: nothing changes";

  tapScreen(engine, {3, 3});  // the sea in a corner
  frames(2);
  EXPECT_TRUE(zoom().isZoomedOut());
  WorldRegion& second = *mapRegion("2");
  tapScreen(engine, screenPointOf(second.labelAttach->transform().position()));
  seconds(2);
  EXPECT_FALSE(zoom().isZoomedOut());
  EXPECT_TRUE(log.contains("Zoomed in to region 2"));
  EXPECT_TRUE(overview().panels.empty());
  EXPECT_FALSE(overview().clouds->isFaded());
  EXPECT_EQ(map().regionSelect->selectedRegion(), &second);
  EXPECT_NE(button("2-1"), nullptr) << "its buttons are shown";
}

TEST_F(MapOverviewTest, ZoomingInOnAViewThatMissesTheGroundStaysOut) {
  openMap();
  zoom().zoomOut();
  seconds(1);
  CameraPosition& camera = *map().camera;
  camera.setEnabled(false);  // holds the camera where it is put
  Quat looking = camera.transform().rotation();
  camera.transform().setRotation(math::euler(-20, 0, 0));  // above the horizon
  zoom().zoomIn();
  EXPECT_TRUE(zoom().isZoomedOut()) << "no zoom happened, so the overview stays";
  camera.transform().setRotation(looking);
  zoom().zoomIn();
  EXPECT_FALSE(zoom().isZoomedOut());
}

TEST_F(MapOverviewTest, ButtonsOpenInOrderOfTheirCubesWholeUnitsApart) {
  // Cubes less than a unit apart in x are in order either way; a stable sort keeps them as they came.
  struct Case {
    std::vector<float> x;
    std::vector<int> order;  // indices of the input, as sorted
  };
  for (const Case& c : {Case{{10.8f, 10.2f, 3}, {2, 0, 1}}, Case{{11.3f, 10.7f}, {1, 0}}, Case{{-0.4f, 0.5f, -3}, {2, 0, 1}}}) {
    std::vector<Ref<LevelCube>> cubes;
    std::vector<LevelCube*> made;
    for (float x : c.x) {
      SceneObject& o = createObject("Cube");
      o.transform().setPosition({x, 0, 0});
      made.push_back(&o.addComponent<LevelCube>());
      cubes.emplace_back(made.back());
    }
    UILevelButtonsAnimation::sortByPosition(cubes);
    std::vector<int> order;
    for (const Ref<LevelCube>& cube : cubes)
      order.push_back(static_cast<int>(std::find(made.begin(), made.end(), cube.get()) - made.begin()));
    EXPECT_EQ(order, c.order);
  }
}
