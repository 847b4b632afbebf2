// The passenger-and-time panel: the seconds display with its colours and pops, and the panel's move between the
// corner and the middle.
#include <gtest/gtest.h>

#include "anim/scale_animation.h"
#include "engine/ui/text.h"
#include "hud/game_ui_passenger_time_panel.h"
#include "hud/game_ui_time_panel.h"
#include "hud/hud_fixture.h"

namespace {
// These tests put the panel components on plain UI objects and feed them directly, with no level
// running. The seconds tests pass a whole number of seconds and read back the label text, the
// colours and the starts of the pop, which the counter receives as an animation callback. The move
// test sets both ends of the run itself, starts runs towards each end and compares the rect part
// way and at the end.
class BeginCounter : public AnimationBehaviour::Callback {
 public:
  int begun = 0;
  void animationBegin(AnimationBehaviour&) override { ++begun; }
};
}  // namespace

class CornerPanelTest : public HudTest {};

TEST_F(CornerPanelTest, TheSecondsShowWholeAndColouredByWhatTheTimeStillEarns) {
  RectTransform& rect = uiObject("time");
  auto& panel = rect.object().addComponent<GameUITimePanel>();
  Text& number = uiObject("number", &rect).object().addComponent<Text>();
  Text& unit = uiObject("unit", &rect).object().addComponent<Text>();
  panel.numberLabel = number;
  panel.secondLabel = unit;
  struct Case {
    float left;
    float blueTime;
    const char* text;
    Color color;
  };
  for (Case c : {Case{45.5f, 40, "<mspace=18>45</mspace>", panel.blueColor},
                 Case{20.9f, 40, "<mspace=18>20</mspace>", panel.whiteColor},
                 Case{20.9f, 20, "<mspace=18>20</mspace>", panel.whiteColor},  // at the threshold: white already
                 Case{19.9f, 40, "<mspace=18>19</mspace>", panel.yellowColor},
                 Case{0.5f, 40, "<mspace=18>0</mspace>", panel.redColor}}) {
    // Puts the stored time at a value no row uses, so no row starts from the time the row before
    // it left: the second and third rows both come down to 20.
    panel.timeLeft = -1;
    panel.setSecondsRemaining(static_cast<int>(std::floor(c.left)), static_cast<int>(c.blueTime));
    EXPECT_EQ(number.text(), c.text) << c.left;
    EXPECT_EQ(number.color(), c.color) << c.left;
    EXPECT_EQ(unit.color(), c.color) << c.left;
  }
}

TEST_F(CornerPanelTest, TheClockPopsOnceForEachOfTheLastTenSeconds) {
  RectTransform& rect = uiObject("time");
  auto& panel = rect.object().addComponent<GameUITimePanel>();
  auto& pop = uiObject("clock", &rect).object().addComponent<ScaleAnimation>();
  panel.clockPopAnimation = pop;
  BeginCounter counter;
  pop.registerCallback(counter);
  // Every frame of the last fourteen seconds, as the level controller reports them.
  for (float left = 14; left >= 0; left -= 1.0f / 60) panel.setSecondsRemaining(static_cast<int>(std::floor(left)), 40);
  // The loop has already reported 0 on each frame with less than a second left, so this repeat
  // must not add an eleventh pop.
  panel.setSecondsRemaining(0, 40);
  EXPECT_EQ(counter.begun, 10);
}

TEST_F(CornerPanelTest, AMoveToTheMiddleLeavesFromWhereverThePanelIsAndLandsExactly) {
  RectTransform& rect = uiObject("panel");
  auto& move = rect.object().addComponent<GameUIPassengerTimePanel>();
  move.curve = move.backCurve = AnimationCurve::linear();
  move.duration = 1;
  move.cornerPosition = {16, -14, 0};
  move.cornerPivot = move.cornerAnchorMin = move.cornerAnchorMax = {0, 1};
  move.centerPosition = {0, 100, 0};
  move.centerPivot = move.centerAnchorMin = move.centerAnchorMax = {0.5f, 0.5f};
  move.loadCenterPosition();
  expectVec2(rect.anchoredPosition(), {0, 100}, "centre at once");
  move.animateToCorner();
  seconds(0.5);
  Vec2 halfWay = rect.anchoredPosition();
  // With linear curves, half the run is the plain average of both ends: x is (0 + 16) / 2 = 8, y
  // is (100 - 14) / 2 = 43, and the pivot lies between (0.5, 0.5) and (0, 1).
  expectVec2(halfWay, {8, 43}, "half way to the corner", 0.3f);
  expectVec2(rect.pivot(), {0.25f, 0.75f}, "pivot half way", 0.01f);
  move.animateToCenter();
  // Turning back in mid-run must start from the current position, not from the corner the first
  // run never reached.
  expectVec2(move.initialPosition, halfWay, "the new run starts where the panel is");
  expectVec2(rect.anchoredPosition(), halfWay, "no jump");
  seconds(1.1);
  expectVec2(rect.anchoredPosition(), {0, 100}, "exactly at the target");
  expectVec2(rect.anchorMax(), {0.5f, 0.5f});
}
