// Lines in screen space: where a projected path gets its dots, how they fade in and out, the draw-in animation,
// and the arrow pieces laid along a grid path.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "routes/hex_path_renderer.h"
#include "routes/ui_line_renderer.h"
#include "routes/ui_line_renderer_animation.h"
#include "support/engine_fixture.h"

namespace {
// The middles of the dots of a built line (six vertices a dot, four corners around its middle).
std::vector<Vec2> dotMiddles(const UILineRenderer& line) {
  std::vector<Vec2> out;
  // Corners 0 and 2 lie opposite each other, so their average is the middle. This holds for
  // streams of dots alone: with solid lines on, the strips also take six vertices each and would
  // be counted as dots.
  for (size_t i = 0; i + 5 < line.vertexStream.size(); i += 6)
    out.push_back((line.vertexStream[i].position + line.vertexStream[i + 2].position) * 0.5f);
  return out;
}

// The width of a dot on screen, measured between opposite corners; it reaches 0 when the dot has
// faded out.
float dotEdge(const UILineRenderer& line, size_t dot) {
  return line.vertexStream[dot * 6 + 2].position.x - line.vertexStream[dot * 6].position.x;
}
}  // namespace

// Camera, canvas and line are set up so that a world unit, a canvas unit and a pixel are the same
// length, which lets the tests state expected positions as plain screen coordinates.
class ScreenLinesTest : public EngineTest {
 protected:
  ScreenLinesTest() {
    engine.device().setScreenSize(1280, 720);
    // Straight down, one world unit a pixel: world (x, z) shows at screen (640 + x, 360 + z).
    SceneObject& view = createObject("Camera");
    view.setTag("MainCamera");
    view.transform().setPosition({0, 100, 0});
    view.transform().setEulerAngles({90, 0, 0});
    Camera& camera = view.addComponent<Camera>();
    camera.orthographic = true;
    // The size is half the height of the view: 360 units up and down fill the 720 pixels.
    camera.orthographicSize = 360;
    RectTransform& rect = createUIObject(scene(), "Line", &canvas.rectTransform());
    // With the pivot in the corner and the rectangle stretched over a canvas the size of the
    // screen, the line's local positions equal screen positions.
    rect.setPivot({0, 0});
    rect.stretch();
    line = &rect.object().addComponent<UILineRenderer>();
    RectTransform& icon = createUIObject(scene(), "Warning", &rect);
    // Anchored to the same corner, so that the icon's anchoredPosition can be compared directly
    // with the dots.
    icon.setAnchors({0, 0}, {0, 0});
    icon.object().setActive(false);
    line->warningIcon = icon;
  }
  // The tests write the line's fields directly, so the mesh is marked stale before it is asked
  // for. Reading vertexStream without this could show the previous build.
  void build() {
    line->setVerticesDirty();
    line->mesh();
  }

  // Initialised before the constructor's body runs, which already hangs the line's rectangle on
  // it.
  Canvas& canvas = createCanvas(scene(), "Canvas", {1280, 720});
  UILineRenderer* line = nullptr;
};

TEST_F(ScreenLinesTest, AStraightLineGetsADotEverySpacingButNoneAtItsStart) {
  // On screen the line runs from x = 590 to 690. Steps of 20 put dots at 610, 630, 650, 670 and
  // 690, the last exactly on the end.
  line->path = {{-50, 0, 0}, {50, 0, 0}};
  line->pointSpacing = 20;
  line->quadSize = 6;
  line->startProgress = -1;  // wholly shown: by default a line waits for its animation
  line->endProgress = 2;
  build();
  std::vector<Vec2> dots = dotMiddles(*line);
  ASSERT_EQ(dots.size(), 5u);
  for (size_t i = 0; i < dots.size(); ++i) {
    EXPECT_NEAR(dots[i].x, 610 + 20.0f * static_cast<float>(i), 1e-3f) << "dot " << i;
    EXPECT_NEAR(dots[i].y, 360, 1e-3f);
    EXPECT_NEAR(dotEdge(*line, i), 6, 1e-3f) << "full size inside both progress limits";
  }
  EXPECT_EQ(line->vertexStream[0].uv, Vec2(0, 0)) << "the template quad's corners";
  EXPECT_EQ(line->vertexStream[1].uv, Vec2(0, 1));
  Vec2 middle = line->warningIcon->anchoredPosition();
  EXPECT_NEAR(middle.x, 640, 1e-3f) << "the warning icon marks the middle";
  EXPECT_NEAR(middle.y, 360, 1e-3f);
  line->enableSolidLines = true;
  line->lineWidth = 4;
  build();
  // Each step writes six vertices for its dot and then six for its strip, so vertex 6 is the first
  // corner of the first strip.
  ASSERT_EQ(line->vertexStream.size(), 5u * 12u) << "a dot and a strip for each step";
  const UIVertex& stripCorner = line->vertexStream[6];
  // The strip samples one point in the middle of the texture.
  EXPECT_EQ(stripCorner.uv, Vec2(0.5f, 0.5f));
  EXPECT_NEAR(std::fabs(stripCorner.position.y - 360), 2, 1e-3f) << "half the width across the line";
  line->path.clear();
  build();
  EXPECT_TRUE(line->vertexStream.empty()) << "no path, no test line: nothing";
}

TEST_F(ScreenLinesTest, WhereTheLineBendsBackTheNextDotIsPushedOnUntilItIsFarEnough) {
  std::vector<Vec3> points{{0, 0, 0}, {100, 0, 0}, {60, 0, 0}, {60, 100, 0}};
  // A position is a segment's index and the distance along it in units, so this one is at x = 90
  // on the first segment, 10 before the turn.
  UILineRenderer::LinePosition at{0, 90, &points}, next;
  ASSERT_TRUE(UILineRenderer::nextPosition(at, 30, 30, next));
  EXPECT_EQ(next.index, 1);
  // Thirty units along the path lead round the turn to x = 80, just 10 from the last dot. At
  // progress 35 the gap is 25; at 40 the dot is at x = 60 and the gap is the required 30.
  EXPECT_NEAR(next.progress, 40, 1e-4f) << "30 was too close to the turn; pushed on by fives to 50 units";
  EXPECT_NEAR(glm::length(next.point() - at.point()), 30, 1e-3f);
  // The same variable is start and result here, so nextPosition must be done reading the one
  // before it writes the other.
  ASSERT_TRUE(UILineRenderer::nextPosition(next, 30, 30, next));
  EXPECT_EQ(next.index, 2);
  EXPECT_NEAR(next.progress, 30, 1e-4f);
  // Ten units are left on the last segment, fewer than the step of 30.
  UILineRenderer::LinePosition end{2, 90, &points};
  EXPECT_FALSE(UILineRenderer::nextPosition(end, 30, 30, next)) << "nothing past the last segment";
}

TEST_F(ScreenLinesTest, DotsGrowInAndShrinkOutOverTheFadeDistance) {
  std::vector<Vec3> points{{0, 0, 0}, {100, 0, 0}};
  // The start limit lies one whole fade distance before the line, so the fade at that side is over
  // at progress 0 and does not touch the dots checked here.
  line->startProgress = -0.25f;
  line->endProgress = 0.5f;
  line->fadeDistance = 0.25f;
  // The end limit is at 50 of 100 units and the fade covers the 25 before it: full size up to 25,
  // half at 37.5, nothing from 50 on.
  std::map<float, float> expected{{10, 1}, {25, 1}, {37.5f, 0.5f}, {50, 0}, {60, 0}};
  for (auto [progress, scale] : expected)
    EXPECT_NEAR(line->scaleAt({0, progress, &points}, 100, 2), scale, 1e-4f) << "at " << progress;
  line->startProgress = 0.5f;
  line->endProgress = 2;
  EXPECT_NEAR(line->scaleAt({0, 50, &points}, 100, 2), 0, 1e-4f) << "wiped out from the start";
  // From the start limit at 50 the dots grow over the next 25 units, so 62.5 is halfway.
  EXPECT_NEAR(line->scaleAt({0, 62.5f, &points}, 100, 2), 0.5f, 1e-4f);
}

TEST_F(ScreenLinesTest, TheAnimationDrawsTheLineInAndOutAndShowsNothingBeforeOrAfter) {
  line->path = {{-100, 0, 0}, {100, 0, 0}};
  line->pointSpacing = 20;
  line->quadSize = 8;
  auto& animation = line->object().addComponent<UILineRendererAnimation>();
  animation.lineRenderer = *line;
  line->fadeDistance = 0.25f;
  animation.curve = AnimationCurve::linear();
  animation.duration = 1;
  // Faded dots stay in the stream with no width, so the visible ones are told by their size and
  // not by the number of vertices.
  auto visibleDots = [&] {
    line->mesh();
    int n = 0;
    for (size_t i = 0; i < dotMiddles(*line).size(); ++i)
      if (dotEdge(*line, i) > 1e-4f) ++n;
    return n;
  };
  animation.beginAnimation();
  EXPECT_EQ(visibleDots(), 0) << "at the start";
  seconds(0.5);
  EXPECT_EQ(visibleDots(), 10) << "drawn in, all there";
  // 0.85 of the one second has now passed; the last step below takes it to 1.15, beyond the
  // duration.
  seconds(0.35);
  int wiping = visibleDots();
  EXPECT_GT(wiping, 0);
  EXPECT_LT(wiping, 10) << "being wiped out from its start";
  // Index 9 is still the tenth dot although earlier ones are gone from view, since they keep their
  // places in the stream.
  EXPECT_EQ(dotEdge(*line, 9), 8) << "the far end is still whole";
  seconds(0.3);
  EXPECT_EQ(visibleDots(), 0) << "after the end";
}

class HexPathRendererTest : public EngineTest {
 protected:
  HexPathRendererTest() { arrows.useDefaultArrows(); }
  // The ends of a piece's ribbon centre line, in world space.
  static std::pair<Vec3, Vec3> ribbonEnds(SceneObject& piece) {
    // The first two vertices are the pair across one end of the ribbon and the last two the pair
    // across the other; averaging each pair gives the centre line.
    const Mesh& m = *piece.getComponent<MeshRenderer>()->mesh;
    Vec3 a = (m.vertices[0] + m.vertices[1]) * 0.5f;
    size_t n = m.vertices.size();
    if (piece.name() == "arrow end") n -= 3;  // the head comes after the ribbon
    Vec3 b = (m.vertices[n - 2] + m.vertices[n - 1]) * 0.5f;
    return {piece.transform().transformPoint(a), piece.transform().transformPoint(b)};
  }
  // The middle of the edge of `at` that faces `neighbour`, at the pieces' height.
  static Vec3 edgeTowards(GridPoint at, GridPoint neighbour) {
    // Neighbouring tiles share an edge, and its middle is halfway between their centres.
    Vec3 c = at.worldPoint(), n = neighbour.worldPoint();
    return (c + n) * 0.5f + Vec3{0, HexPathRenderer::height, 0};
  }

  HexPathRenderer& arrows = createObject("Arrows").addComponent<HexPathRenderer>();
};

TEST_F(HexPathRendererTest, EveryPieceIsTurnedToJoinTheEdgesTowardsItsNeighbours) {
  std::vector<GridPoint> path{{4, 4}};
  // The steps cover going straight on, bends of 60° and of 120°, each to both sides, and one
  // reversal from south to north.
  for (Direction d : {Direction::northEast, Direction::northEast, Direction::southEast, Direction::south,
                      Direction::north, Direction::northWest, Direction::south, Direction::southWest})
    path.push_back(path.back().pointInDirection(d));
  arrows.drawPath(path);
  ASSERT_EQ(arrows.arrowSegments.size(), path.size() - 1);
  std::map<std::string, int> kinds;
  // The first tile gets no piece, so the piece for path[i] is at i - 1. The last tile is left out
  // here because its end piece is checked separately.
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    SceneObject& piece = *arrows.arrowSegments[i - 1];
    ++kinds[piece.name()];
    auto [a, b] = ribbonEnds(piece);
    Vec3 back = edgeTowards(path[i], path[i - 1]), ahead = edgeTowards(path[i], path[i + 1]);
    // Such a piece comes in and leaves by the same edge, so `back` equals `ahead` and its two ends
    // cannot be matched to separate edges; the middle between them has to lie near that edge
    // instead.
    if (piece.name() == "arrow turn back") {
      EXPECT_LT(math::distance((a + b) * 0.5f, back), 0.5f) << "piece " << i << " turns at the edge it came in by";
      continue;
    }
    // A piece may lie with either end of its ribbon towards the previous tile, so both ways round
    // are accepted.
    bool forwards = math::distance(a, back) < 0.01f && math::distance(b, ahead) < 0.01f;
    bool backwards = math::distance(a, ahead) < 0.01f && math::distance(b, back) < 0.01f;
    EXPECT_TRUE(forwards || backwards) << "piece " << i << " (" << piece.name() << ")";
  }
  EXPECT_EQ(kinds.size(), 4u) << "straight, both turns and a turn back";
  SceneObject& end = *arrows.arrowSegments.back();
  EXPECT_EQ(end.name(), "arrow end");
  // The end piece has a direction, with the head after the ribbon, so here the first end of the
  // ribbon must be at the incoming edge.
  EXPECT_LT(math::distance(ribbonEnds(end).first, edgeTowards(path.back(), path[path.size() - 2])), 0.01f)
      << "the end piece comes in by the last step's edge";
  arrows.clearPath();
  EXPECT_TRUE(arrows.arrowSegments.empty());
}

TEST_F(HexPathRendererTest, ATwoTilePathHasOnlyAnEndAndAGapIsAnError) {
  arrows.drawPath(std::vector<GridPoint>{{2, 2}, GridPoint{2, 2}.pointSouth()});
  ASSERT_EQ(arrows.arrowSegments.size(), 1u);
  EXPECT_EQ(arrows.arrowSegments[0]->name(), "arrow end");
  // The first two tiles touch; the step from index 1 to (9, 9) does not, and the logged message
  // names index 1.
  std::vector<GridPoint> broken{{2, 2}, GridPoint{2, 2}.pointSouth(), {9, 9}};
  EXPECT_THROW(arrows.drawPath(broken), std::logic_error);
  EXPECT_TRUE(log.contains("Invalid path: not connected at 1"));
}
