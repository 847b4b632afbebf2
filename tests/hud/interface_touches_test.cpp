// Touches on the level's interface stay there: with the real interface, route drawing and planes manager, a stroke
// that begins on the intro's dim or on the pause button gives no airplane a route, and the same stroke begun on the
// open map does.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "hud/game_ui.h"
#include "hud/game_ui_template.h"
#include "level/planes_fixture.h"

class InterfaceTouchesTest : public PlanesTest {
 protected:
  InterfaceTouchesTest() { manager->gameUIPrefab = gameUITemplate(); }

  GameUI& gameUI() { return *dynamic_cast<GameUI*>(manager->gameUI()); }
  // A stroke from just ahead of the airplane's nose out across the map.
  void strokeFrom(Airplane& plane) {
    Vec3 nose = plane.transform().position() + Vec3{1, 0, 0};
    stroke(line(nose, nose + Vec3{24, 0, 12}));
  }
};

TEST_F(InterfaceTouchesTest, AStrokeBegunUnderTheIntroGivesNoRoute) {
  Airplane& plane = addAirplane({-20, 5, 0}, 90);
  start();
  ASSERT_TRUE(gameUI().introPanel->activeInHierarchy());
  strokeFrom(plane);
  EXPECT_FALSE(plane.followFreePath->hasPath()) << "the intro's dim lies over the map";
  EXPECT_FALSE(plane.hasBeenPlayerControlled);

  seconds(2.5);  // the intro has faded
  ASSERT_FALSE(gameUI().introPanel->activeInHierarchy());
  strokeFrom(plane);
  EXPECT_TRUE(plane.followFreePath->hasPath());
}

TEST_F(InterfaceTouchesTest, AStrokeBegunOnThePauseButtonGivesNoRouteAndDoesNotPause) {
  Airplane& plane = addAirplane({-20, 5, 0}, 90);
  start();
  seconds(2.5);
  // The pause button laid over the airplane's nose, where a stroke would pick it up.
  RectTransform& pause = ensureRectTransform(*gameUI().pauseButton);
  Vec3 nose = camera->worldToScreenPoint(plane.transform().position() + Vec3{1, 0, 0});
  pause.setPosition({nose.x, nose.y, 0});
  frames(1);
  ASSERT_TRUE(pause.containsScreenPoint({nose.x, nose.y}));
  strokeFrom(plane);
  EXPECT_FALSE(plane.followFreePath->hasPath());
  EXPECT_FALSE(gameUI().isPaused()) << "lifted away from the button: no click either";
  EXPECT_FALSE(log.contains("Route:"));

  pause.setPosition({nose.x + 400, nose.y, 0});
  frames(1);
  strokeFrom(plane);
  EXPECT_TRUE(plane.followFreePath->hasPath()) << "with the button out of the way the same stroke is a route";
}
