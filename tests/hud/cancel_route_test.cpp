// The cancel-route target with the real planes manager and route drawing: a stroke dropped on it is refused.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "hud/game_ui.h"
#include "hud/game_ui_template.h"
#include "hud/ui_cancel_route_button.h"
#include "level/planes_fixture.h"

// Draws routes with simulated touches and checks that a stroke ending on the cancel button changes
// nothing. The interface template is handed to the manager before start(), so the button exists
// when the test looks for it. A first stroke gives the airplane a route to lose; a second ends on
// the button.
class CancelRouteTest : public PlanesTest {
 protected:
  CancelRouteTest() { manager->gameUIPrefab = gameUITemplate(); }
};

TEST_F(CancelRouteTest, AStrokeDroppedOnTheButtonIsRefusedAndTheAirplaneKeepsItsRoute) {
  Airplane& plane = addAirplane({-20, 5, 0}, 90);
  start();
  seconds(2.5);  // the intro has faded
  auto* gameUI = dynamic_cast<GameUI*>(manager->gameUI());
  ASSERT_TRUE(gameUI);
  UICancelRouteButton& button = *gameUI->cancelRouteButton;
  stroke(line({-19, 0, 0}, {10, 0, 0}));
  FollowFreePath& follower = *plane.followFreePath;
  ASSERT_TRUE(follower.hasPath()) << "a stroke ending elsewhere is taken";
  // Only the first pathLength points of currentPath belong to the route, so the copy stops there.
  std::vector<Vec3> route(follower.currentPath.begin(), follower.currentPath.begin() + follower.pathLength);

  Vec2 target = Vec2{ensureRectTransform(button.object()).worldCenter()};
  // The button lies in screen space while strokes are drawn through flight points, so its centre
  // is converted first.
  std::optional<Vec3> drop = selection->flightPointForScreen(target);
  ASSERT_TRUE(drop);
  Vec3 nose = plane.transform().position();
  // With false the finger stays down, so the button can be checked while the stroke is still going
  // on. The touch below ends it.
  stroke(line(nose + Vec3{1, 0, 0}, *drop), false);
  EXPECT_TRUE(button.object().activeInHierarchy()) << "shown while a route is drawn";
  EXPECT_TRUE(button.isHighlighted()) << "lit under the stroke's end";
  EXPECT_EQ(button.transform().localScale(), Vec3(3, 3, 3));
  touch(TouchPhase::ended, *drop);
  EXPECT_FALSE(button.object().activeInHierarchy()) << "hidden once the stroke is over";
  ASSERT_EQ(follower.pathLength, static_cast<int>(route.size())) << "refused: the old route stays";
  for (size_t i = 0; i < route.size(); ++i)
    expectNear(follower.currentPath[i], route[i], 0, "point " + std::to_string(i));
}
