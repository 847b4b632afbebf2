// The clock: one sector's geometry, the three sectors' boundaries as time passes, and the interface's fractions.
#include <gtest/gtest.h>

#include <cmath>

#include "anim/scale_animation.h"
#include "engine/render/mesh.h"
#include "engine/ui/mesh_graphic.h"
#include "hud/clock_parent.h"
#include "hud/clock_sector.h"
#include "hud/game_ui.h"
#include "hud/hud_fixture.h"

namespace {
// The turn (0 … 1) at which a rim vertex lies: its angle from +y towards +z.
float turnOf(Vec3 v) {
  // atan2 gives the lower half of the circle as negative turns, so 1 is added: y = 0 and z = -0.5
  // give -0.25, which becomes 0.75. The small margin keeps a point at the very start, off by a
  // rounding error, from being read as a full turn.
  float t = std::atan2(v.z, v.y) / (2 * math::pi);
  return t < -1e-4f ? t + 1 : t;
}
}  // namespace

// Builds single sectors, or a clock of three, on plain interface objects, so that ranges can be
// set directly and read back from the sectors and their meshes.
class ClockTest : public HudTest {
 protected:
  ClockSector& makeSector(const std::string& name, float start) {
    RectTransform& rect = uiObject(name, &clockRect);
    graphics.push_back(&rect.object().addComponent<MeshGraphic>());
    auto& sector = rect.object().addComponent<ClockSector>();
    sector.start = start;
    return sector;
  }
  ClockParent& makeClock() {
    auto& clock = clockRect.object().addComponent<ClockParent>();
    // Each part ends where the next one starts, and the last ends at 1. These starts therefore
    // give 0 to 0.3, 0.3 to 0.8 and 0.8 to 1 until a time is set.
    clock.greenClock = makeSector("green", 0);
    clock.yellowClock = makeSector("yellow", 0.3f);
    clock.redClock = makeSector("red", 0.8f);
    return clock;
  }
  // The sector's range as its mesh shows it, or nothing when its renderer is off.
  static std::string shown(ClockSector& sector) {
    auto* graphic = sector.object().getComponent<MeshGraphic>();
    // A sector with nothing to show keeps its old range and mesh and only switches its renderer
    // off, so the renderer is asked first. Three decimals let thirds and sixths be compared as
    // text.
    if (!graphic->enabled()) return "hidden";
    char text[40];
    std::snprintf(text, sizeof text, "%.3f-%.3f", sector.getStart(), sector.getEnd());
    return text;
  }

  RectTransform& clockRect = uiObject("clock");
  std::vector<MeshGraphic*> graphics;
};

TEST_F(ClockTest, RimPointsOutsideTheSectorCollapseOntoItsEdges) {
  ClockSector& sector = makeSector("sector", 0);
  sector.setRange(0.25f, 0.5f);
  // Two shared vertices and two for each of the ten rim points make 22. The faces hold 12 indices
  // for each rim point and 6 for the end cap: 12 × 10 + 6 = 126.
  ASSERT_EQ(sector.vertices.size(), 22u);
  ASSERT_EQ(sector.faces.size(), 126u);
  for (int j = 0; j < 10; ++j) {
    float fixedTurn = static_cast<float>(j) / 9;
    // Rim points have fixed turns in ninths and are clamped to the range. Points 0 to 2 (up to
    // 0.222) collapse onto 0.25, points 3 and 4 (0.333 and 0.444) stay, and from point 5 (0.556)
    // on they collapse onto 0.5. The vertex count is thus the same for every range.
    float expected = std::clamp(fixedTurn, 0.25f, 0.5f);
    Vec3 front = sector.vertices[sector.vertexIndex(j, ClockSector::VERTEX_INNER)];
    Vec3 back = sector.vertices[sector.vertexIndex(j, ClockSector::VERTEX_OUTER)];
    EXPECT_NEAR(turnOf(front), expected, 1e-4f) << "rim point " << j;
    EXPECT_FLOAT_EQ(front.x, 0.5f);
    EXPECT_FLOAT_EQ(back.x, -0.5f);
    EXPECT_NEAR(glm::length(Vec2{front.y, front.z}), 0.5f, 1e-5f);
  }
  EXPECT_EQ(sector.vertexIndex(-1, 0), sector.vertexIndex(9, 0)) << "negative components count from the end";
  // Start cap in slot 0 (its other six indices untouched), the wedges of slot 3, the end cap at the back.
  EXPECT_EQ((std::vector<int>(sector.faces.begin(), sector.faces.begin() + 12)),
            (std::vector<int>{0, 3, 2, 0, 1, 3, 0, 0, 0, 0, 0, 0}));
  // Slot 3 starts at 3 × 12 = 36 and joins rim points 2 and 3. Rim point j has vertices 2 + 2j and
  // 3 + 2j, here 6 to 9, while 0 and 1 are shared with the caps.
  EXPECT_EQ((std::vector<int>(sector.faces.begin() + 36, sector.faces.begin() + 48)),
            (std::vector<int>{6, 8, 0, 6, 7, 8, 7, 9, 8, 9, 7, 1}));
  EXPECT_EQ((std::vector<int>(sector.faces.end() - 6, sector.faces.end())), (std::vector<int>{20, 21, 0, 21, 1, 0}));
  auto* graphic = sector.object().getComponent<MeshGraphic>();
  ASSERT_TRUE(graphic->sourceMesh);
  EXPECT_EQ(graphic->sourceMesh->vertices.size(), 22u) << "uploaded";
  EXPECT_EQ(graphic->sourceMesh->triangles(0).size(), 126u);
}

TEST_F(ClockTest, AnEmptyOrReversedSectorHidesAndABadRimBuildsNothing) {
  ClockSector& sector = makeSector("sector", 0);
  sector.setRange(0.2f, 0.6f);
  EXPECT_EQ(shown(sector), "0.200-0.600");
  // Without an end the sector keeps the one it has, 0.6, so this start meets it exactly.
  sector.setRange(0.6f, std::nullopt);
  EXPECT_EQ(shown(sector), "hidden") << "start = end";
  sector.setRange(0.7f, std::nullopt);
  EXPECT_EQ(shown(sector), "hidden") << "start after end";
  // A rim changed without a refresh gets arrays of its own size instead of writing past the old ones.
  sector.components = 24;
  sector.setRange(0.1f, 0.9f);
  // The sizes follow the new count of 24 rim points: 2 × 24 + 2 = 50 vertices and 12 × 24 + 6 =
  // 294 indices.
  EXPECT_EQ(sector.vertices.size(), 50u);
  EXPECT_EQ(sector.faces.size(), 294u);
  sector.components = 1;
  sector.setRange(0.1f, 0.9f);
  EXPECT_EQ(shown(sector), "hidden") << "one rim point makes no slice";
}

TEST_F(ClockTest, TheSameRangeAgainUploadsNothingAndANewOneMovesTheEdges) {
  ClockSector& sector = makeSector("sector", 0);
  sector.setRange(0.2f, 0.6f);
  const Mesh& mesh = *sector.object().getComponent<MeshGraphic>()->sourceMesh;
  // The mesh's version changes when new geometry is put into it, so an equal version shows that
  // the repeated range was skipped.
  uint64_t version = mesh.version();
  sector.setRange(0.2f, 0.6f);
  EXPECT_EQ(mesh.version(), version);
  sector.setRange(0.3f, std::nullopt);
  EXPECT_NE(mesh.version(), version);
  EXPECT_NEAR(turnOf(mesh.vertices[sector.vertexIndex(0, ClockSector::VERTEX_INNER)]), 0.3f, 1e-4f) << "first rim point";
  EXPECT_NEAR(turnOf(mesh.vertices[sector.vertexIndex(-1, ClockSector::VERTEX_INNER)]), 0.6f, 1e-4f) << "last";
  // Hidden by a start past its end, the sector still remembers that end: going back to 0.2 gives
  // 0.2 to 0.6 without naming 0.6 again.
  sector.setRange(0.7f, std::nullopt);
  sector.setRange(0.2f, std::nullopt);
  EXPECT_EQ(shown(sector), "0.200-0.600") << "shown again after being hidden";
}

TEST_F(ClockTest, ThePartsFollowTheElapsedTimeAndTheTwoLimits) {
  ClockParent& clock = makeClock();
  frames(1);
  EXPECT_EQ(shown(*clock.greenClock), "0.000-0.300") << "the authored starts when it first runs";
  EXPECT_EQ(shown(*clock.yellowClock), "0.300-0.800");
  EXPECT_EQ(shown(*clock.redClock), "0.800-1.000");
  struct Case {
    float elapsed;
    const char* green;
    const char* yellow;
    const char* red;
  };
  // A part starts at the elapsed time or at its own lower limit, whichever is later, and hides
  // once that reaches its end. At 0.6 green would run from 0.6 to 0.5 and hides, while yellow runs
  // from 0.6 to 0.75.
  for (Case c : {Case{0.1f, "0.100-0.500", "0.500-0.750", "0.750-1.000"},
                 Case{0.6f, "hidden", "0.600-0.750", "0.750-1.000"},
                 Case{0.9f, "hidden", "hidden", "0.900-1.000"}, Case{1, "hidden", "hidden", "hidden"}}) {
    clock.setTimeElapsed(c.elapsed, 0.5f, 0.75f, false);
    EXPECT_EQ(shown(*clock.greenClock), c.green) << c.elapsed;
    EXPECT_EQ(shown(*clock.yellowClock), c.yellow) << c.elapsed;
    EXPECT_EQ(shown(*clock.redClock), c.red) << c.elapsed;
  }
  // New limits alone do not cause a rebuild; they count only together with a changed elapsed time.
  clock.setTimeElapsed(1, 0.2f, 0.3f, false);
  EXPECT_EQ(clock.redClock->getStart(), 1) << "unchanged elapsed time: nothing is rebuilt";
}

TEST_F(ClockTest, TheInterfaceCutsTheClockAtTheFourthHatAndTheLastTwentySeconds) {
  SceneObject& root = createObject("ui");
  auto& ui = root.addComponent<GameUI>();
  ui.clock = makeClock();
  frames(1);
  struct Case {
    float left, total, blueTime;
    const char* green;
    const char* yellow;
    const char* red;
  };
  // All three fractions are of the total time. With 117 of 120 s left, 3 / 120 = 0.025 has gone;
  // green ends at 1 - 40 / 120 = 0.667 and yellow at 1 - 20 / 120 = 0.833. A blueTime equal to the
  // total puts green's end at 0, so it never shows.
  for (Case c : {Case{117, 120, 40, "0.025-0.667", "0.667-0.833", "0.833-1.000"},
                 Case{60, 120, 40, "0.500-0.667", "0.667-0.833", "0.833-1.000"},
                 Case{30, 120, 40, "hidden", "0.750-0.833", "0.833-1.000"},
                 Case{90, 120, 120, "hidden", "0.250-0.833", "0.833-1.000"},  // no fourth hat: never green
                 Case{10, 120, 40, "hidden", "hidden", "0.917-1.000"}, Case{0, 120, 40, "hidden", "hidden", "hidden"},
                 Case{5, 10, 10, "hidden", "hidden", "0.500-1.000"},  // shorter than 20 s: red from the start
                 Case{0, 0, 0, "hidden", "hidden", "hidden"}}) {       // no time at all: spent, not NaN
    ui.setTimeLeft(c.left, c.total, c.blueTime);
    std::string what = std::to_string(c.left) + " of " + std::to_string(c.total);
    EXPECT_EQ(shown(*ui.clock->greenClock), c.green) << what;
    EXPECT_EQ(shown(*ui.clock->yellowClock), c.yellow) << what;
    EXPECT_EQ(shown(*ui.clock->redClock), c.red) << what;
  }
  EXPECT_EQ(ui.clock->timeElapsed, 1) << "a level without time shows its clock spent";
}
