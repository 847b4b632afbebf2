// The airport level bar: the fill and count for the save game's points, filling from one count to another, a
// top level with nothing to fill towards, and the shine's sweep.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ui.h"
#include "interface/airport_level_bar.h"
#include "interface/ui_fill_bar.h"
#include "interface/ui_fill_bar_shine.h"
#include "progress/save_game_handler.h"
#include "support/engine_fixture.h"

namespace {

// Builds a bar 300 wide and 20 high on a canvas and drives it in three ways: from a saved game, by
// a timed fill, and by the progress of its shine. The fill is read back as the width of the mask
// rectangle and the count as the label's text. The constructor lets one frame pass before a test
// touches the bar.
class AirportLevelBarTest : public EngineTest {
 protected:
  AirportLevelBarTest() {
    Canvas& canvas = createCanvas(scene(), "Canvas", {1012.5f, 562.5f});
    made = airportLevelBar(*canvas.object().getComponent<RectTransform>(), {300, 20});
    frames(1);
  }
  UIFillBar& bar() { return *made.bar; }
  float fillWidth() { return bar().maskRect->sizeDelta().x; }
  std::string count() { return bar().filledOfTotalLabel->text(); }
  AirportLevelBar made;
};

TEST_F(AirportLevelBarTest, ShowsThePointsTowardsTheNextLevelAndNoFillAtTheTop) {
  SaveGameHandler& handler = engine.shared<SaveGameHandler>();
  SaveGame& saveGame = handler.getSaveGame();
  saveGame.airportLevel = 3;
  saveGame.airportPoints = 450;
  showAirportLevel(bar(), saveGame, handler);
  EXPECT_EQ(count(), "<mspace=9>450/900");
  EXPECT_EQ(bar().titleLabel->text(), "Airport level 3");
  // 450 of 900 points is half a bar, so the mask is 0.5 * 300 = 150 wide.
  EXPECT_NEAR(fillWidth(), 150, 1e-3f);
  EXPECT_TRUE(bar().maskRect->object().activeSelf());

  saveGame.airportLevel = handler.maxAirportLevel;
  saveGame.airportPoints = 120;
  showAirportLevel(bar(), saveGame, handler);
  EXPECT_EQ(bar().total, 0);
  EXPECT_FALSE(bar().maskRect->object().activeSelf());
  EXPECT_FALSE(bar().filledOfTotalLabel->object().activeSelf());
  EXPECT_TRUE(std::isfinite(fillWidth())) << "no division by a total of 0";
  // An animation is a second way to reach the total of 0, so the width has to stay finite here
  // too, with a target of 300.
  bar().targetFill = 300;
  bar().beginAnimation();
  frames(2);
  EXPECT_TRUE(std::isfinite(fillWidth()));
}

TEST_F(AirportLevelBarTest, FillsFromOneCountToAnotherAtTwoSecondsAWholeBar) {
  bar().total = 1000;
  bar().setFilled(900);
  bar().targetFill = 1000;
  bar().beginAnimation();
  // The fill still has 100 of 1000 to go, a tenth of the bar, and 2 s * 0.1 gives 0.2 s.
  EXPECT_NEAR(bar().duration, 0.2f, 1e-5f);
  seconds(0.1);
  // Halfway through, the width lies between 0.9 * 300 = 270 and the full 300.
  EXPECT_GT(fillWidth(), 270);
  EXPECT_LT(fillWidth(), 300);
  seconds(0.2);
  EXPECT_NEAR(fillWidth(), 300, 1e-3f);
  EXPECT_EQ(count(), "<mspace=9>1000/1000");
  // A finished fill leaves its target as the starting count of the next one.
  EXPECT_EQ(bar().initialFill, 1000);
  bar().setFilledProgress(2500);
  EXPECT_NEAR(fillWidth(), 300, 1e-3f) << "a fill beyond the total stays inside the bar";
}

TEST_F(AirportLevelBarTest, TheShineCrossesTheBarFromLeftToRight) {
  UIFillBarShine& shine = *made.shine->shine;
  // Averages the x of the vertices in the mesh's parts. It needs at least one vertex, since an
  // empty mesh would give 0 / 0.
  auto middleX = [&] {
    const UIMesh& mesh = shine.mesh();
    float sum = 0;
    size_t n = 0;
    for (const UIMeshPart& part : mesh.parts())
      for (const UIVertex& v : part.vertices) sum += v.position.x, ++n;
    return sum / static_cast<float>(n);
  };
  shine.setProgress(0);
  // The sweep runs from -180 to 180, which is 1.2 times the bar's width.
  EXPECT_NEAR(middleX(), -0.6f * 300, 1e-3f);
  shine.setProgress(1);
  EXPECT_NEAR(middleX(), 0.6f * 300, 1e-3f);
}

}  // namespace
