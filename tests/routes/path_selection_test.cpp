// Route drawing driven by touches in a headless level: spacing, the 399-point cap, the final path with its cut and
// blended seams, listener vetoes, the collision warning, one drawing finger, slow motion, and the meshes it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/raycast.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "routes/cylinder_line_renderer.h"
#include "routes/free_path_renderer.h"
#include "routes/path_selection.h"
#include "support/engine_fixture.h"
#include "support/world_touch.h"

namespace {
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Records what route drawing tells it and answers as it is told to.
class Listener : public Component, public PathSelection::Callback {
 public:
  bool acceptStart = true;
  bool acceptEnd = true;
  bool reportCollision = false;
  bool clearCollision = false;  // sets the shared flag back to false
  std::vector<std::string> calls;
  // The collision flag as it came in, before this listener changes it, which shows what earlier
  // listeners left in it.
  bool lastFlagSeen = false;
  // -1 stands for pathEnded not called yet, since 0 is a real count.
  int finalPathCountAtEnd = -1;
  // Runs inside the callback, so a test can edit the path while the selection is still handling
  // the move.
  std::function<void(PathSelection&)> onMove;

  bool shouldStartPath(PathSelection&, Vec3) override {
    calls.push_back("start");
    return acceptStart;
  }
  void pathMoved(PathSelection& s, Vec3, bool& hasCollision) override {
    calls.push_back("moved");
    lastFlagSeen = hasCollision;
    if (reportCollision) hasCollision = true;
    if (clearCollision) hasCollision = false;
    if (onMove) onMove(s);
  }
  bool shouldAcceptPath(PathSelection&) override {
    calls.push_back("accept?");
    return acceptEnd;
  }
  void pathEnded(PathSelection& s) override {
    calls.push_back("ended");
    // Counted here and not after the stroke, because the selection clears its final path once the
    // route has been taken.
    finalPathCountAtEnd = s.finalPath().count();
  }
  void pathCancelled(PathSelection&) override { calls.push_back("cancelled"); }
  int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};
}  // namespace

// The scene is built by member initializers, which C++ runs in the order of declaration. The
// materials must stand before the ribbon and the tube, and those before the selection that points
// to them; the listener comes last because it registers with the selection.
class PathSelectionTest : public EngineTest {
 protected:
  // A camera 60 units up looking straight down, so the flight-height plane fills the screen.
  SceneObject& cameraObject = [this]() -> SceneObject& {
    SceneObject& o = createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition({0, 60, 0});
    o.transform().setEulerAngles({90, 0, 0});
    o.addComponent<Camera>();
    return o;
  }();
  std::shared_ptr<Material> normal = Material::create(shaders::unlit, Color::white(), "route");
  std::shared_ptr<Material> warning = Material::create(shaders::unlit, Color{1, 0, 0}, "route warning");
  FreePathRenderer& ribbon = [this]() -> FreePathRenderer& {
    SceneObject& o = createObject("Route ribbon");
    auto& r = o.addComponent<FreePathRenderer>();
    r.meshRenderer = &o.addComponent<MeshRenderer>();
    r.normalColor = normal;
    r.warningColor = warning;
    r.setWarningColor(false);
    return r;
  }();
  CylinderLineRenderer& tube = [this]() -> CylinderLineRenderer& {
    SceneObject& o = createObject("Route tube");
    auto& t = o.addComponent<CylinderLineRenderer>();
    t.meshRenderer = &o.addComponent<MeshRenderer>();
    t.normalMaterial = normal;
    t.warningMaterial = warning;
    return t;
  }();
  PathSelection& selection = [this]() -> PathSelection& {
    auto& s = createObject("PathSelection").addComponent<PathSelection>();
    s.freePathRenderer = &ribbon;
    s.cylinderLineRenderer = &tube;
    return s;
  }();
  Listener& listener = [this]() -> Listener& {
    auto& l = createObject("listener").addComponent<Listener>();
    selection.registerCallback(l);
    return l;
  }();

  // One touch event at a point of the flight-height plane, then one frame.
  void touch(TouchPhase phase, Vec3 at, int finger = 0) {
    // One event, one frame: each touch is handled before the next is pushed, so a test can check
    // the state after any call.
    pushWorldTouch(engine, phase, at, finger);
    frames(1);
  }
  // A stroke from `from` along +X in steps of `step`, `moves` moves long; the finger stays down.
  void drawAlongX(Vec3 from, int moves, float step = 1.5f) {
    // The first touch is a point too, so n moves leave n + 1 points. That needs a step above the
    // spacing of one unit, as the default of 1.5 is; shorter steps would drop points.
    touch(TouchPhase::began, from);
    for (int i = 1; i <= moves; ++i) touch(TouchPhase::moved, from + Vec3{step * i, 0, 0});
  }
  int tubeVertices() const {
    const Mesh* mesh = tube.meshRenderer->drawMesh();
    return mesh ? static_cast<int>(mesh->vertices.size()) : 0;
  }
};

TEST_F(PathSelectionTest, MovesShorterThanOneUnitAddNothingAndTellNobody) {
  touch(TouchPhase::began, {0, 0, 0});
  ASSERT_TRUE(selection.pathStarted);
  ASSERT_EQ(selection.path().size(), 1u);
  expectNear(selection.path()[0], {0, 5, 0}, 1e-3f, "drawn points lie at the flight height");
  touch(TouchPhase::moved, {0.6f, 0, 0});
  touch(TouchPhase::moved, {0.99f, 0, 0});
  EXPECT_EQ(selection.path().size(), 1u);
  EXPECT_EQ(listener.count("moved"), 0);
  // The spacing is measured from the last point kept, not from the last touch: 1.01 is 0.02 from
  // the touch before it but 1.01 from the point at 0, so it is added.
  touch(TouchPhase::moved, {1.01f, 0, 0});
  EXPECT_EQ(selection.path().size(), 2u);
  EXPECT_EQ(listener.count("moved"), 1);
}

TEST_F(PathSelectionTest, ShortRoutesFlyAsSevenPointsOnTheirLine) {
  drawAlongX({0, 0, 0}, 1);
  EXPECT_EQ(selection.finalPath().count(), 0) << "fewer than 3 points: no final path";
  touch(TouchPhase::moved, {3, 0, 2});
  ASSERT_EQ(selection.finalPath().count(), 7);
  // The seven points lie evenly on the straight line from the first drawn point to the last, at
  // 1/7, 2/7 and on to 7/7. The start itself is not among them, and the point drawn at x = 1.5 is
  // passed over.
  for (int k = 0; k < 7; ++k)
    expectNear(selection.finalPath()[k], Vec3{0, 5, 0} + Vec3{3, 0, 2} * ((k + 1) / 7.0f), 1e-3f,
               "point " + std::to_string(k));
  for (int i = 3; i < 6; ++i) touch(TouchPhase::moved, {3 + 1.5f * i, 0, 2});
  EXPECT_EQ(selection.path().size(), 6u);
  EXPECT_EQ(selection.finalPath().count(), 7) << "six points still fly as seven";
  // The seventh drawn point ends the straightening: the final path now takes the drawn points
  // themselves.
  touch(TouchPhase::moved, {20, 0, 2});
  EXPECT_EQ(selection.finalPath().count(), 7) << "seven drawn points fly as drawn";
  expectNear(selection.finalPath()[1], selection.path()[1], 1e-5f);
}

TEST_F(PathSelectionTest, PastTheCapTheTailFollowsTheFinger) {
  // 420 points in a zigzag that stays on screen.
  touch(TouchPhase::began, {-20, 0, -20});
  Vec3 p{-20, 0, -20};
  for (int i = 1; i < 420; ++i) {
    // Rows of 40 points 1.2 apart, each row 3 further along z; i / 40 drops the fraction, so z
    // changes once a row. Each step is longer than one unit, so without the cap all 420 touches
    // would stay. The last, i = 419, has x = 2.8 and z = 10.
    p = {-20 + (i % 40) * 1.2f, 0, -20 + (i / 40) * 3.0f};
    touch(TouchPhase::moved, p);
  }
  ASSERT_EQ(selection.path().size(), 399u);
  const PointList& path = selection.path();
  // Index 395 is the fourth-last of 399 and stays fixed. The last point follows the finger and the
  // two between are laid at 0.33 and 0.66 of the way: from x = 0 to 10 they would sit at 3.3 and
  // 6.6.
  Vec3 a = path[395];
  expectNear(path[398], {p.x, 5, p.z}, 1e-3f, "the last point is the finger");
  expectNear(path[396], a + (path[398] - a) * 0.33f, 1e-4f);
  expectNear(path[397], a + (path[398] - a) * 0.66f, 1e-4f);
  // A further move keeps the count and stretches the tail again from the same fourth-last point.
  touch(TouchPhase::moved, p + Vec3{0, 0, 4});
  EXPECT_EQ(selection.path().size(), 399u);
  expectNear(selection.path()[395], a, 1e-6f);
  expectNear(selection.path()[398], Vec3{p.x, 5, p.z + 4}, 1e-3f);
}

TEST_F(PathSelectionTest, TakeOffAndLandingPathsAreJoinedWhereTheStrokeMeetsThem) {
  drawAlongX({0, 0, 0}, 12, 2);  // x = 0, 2, … 24 at z = 0
  // A take-off path ending at x = 5 and a landing path starting at x = 17.
  std::vector<Vec3> takeoff{{-4, 1, 0}, {-2, 3, 0}, {0, 4, 0}, {2, 5, 0}, {4, 5, 0}, {5, 5, 0}, {5.2f, 5, 0}};
  std::vector<Vec3> landing{{17, 5, 0}, {18, 4, 0}, {19, 3, 0}, {20, 2, 0}, {21, 1, 0}, {22, 0, 0}, {23, 0, 0}};
  selection.setPathStart(takeoff);
  selection.setPathEnd(landing);
  // Both paths are set after the stroke and no move follows, so the final path has to be rebuilt
  // by hand before it is read.
  selection.redrawPath();
  const Multilist& route = selection.finalPath();
  ASSERT_EQ(route.sublists.size(), 3u);
  // The take-off end (5.2) is nearest to x = 6 once the running sum is weighed in; the landing start (17) is as
  // near to x = 16 as to x = 18, and the negative weight picks the later one.
  const PointList& flown = *route.sublists[1];
  // The drawn part is cut to x = 6, 8 and on to 18, both ends included: (18 - 6) / 2 + 1 = 7
  // points.
  ASSERT_EQ(flown.size(), 7u);
  expectNear(flown.front(), {6, 5, 0});
  expectNear(flown.back(), {18, 5, 0});
  // Three parts of 7 less two seams of 6 give 9. The parts start at indices 0, 1 and 2, so index 0
  // belongs to the take-off path alone and index 8 to the landing path alone.
  EXPECT_EQ(route.count(), 7 + 7 + 7 - 12);
  expectNear(route[0], takeoff[0], 1e-5f, "starts on the take-off path");
  expectNear(route[route.count() - 1], landing.back(), 1e-5f, "ends on the landing path");
  // Inside the first seam the weight of the drawn part rises by sevenths.
  expectNear(route[1], math::lerp(takeoff[1], flown[0], 1 / 7.0f), 1e-4f);
}

TEST_F(PathSelectionTest, ListenersDecideStartAndEnd) {
  listener.acceptStart = false;
  // The refused start leaves the finger down, so the four moves still arrive and have to be
  // ignored.
  drawAlongX({0, 0, 0}, 4);
  EXPECT_FALSE(selection.pathStarted);
  EXPECT_TRUE(selection.path().empty()) << "moves add nothing";
  EXPECT_EQ(listener.count("moved"), 0);
  touch(TouchPhase::ended, {6, 0, 0});
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"start", "accept?", "ended"}))
      << "the lift still asks and ends, on an empty route";

  listener.calls.clear();
  listener.acceptStart = true;
  listener.acceptEnd = false;
  drawAlongX({0, 0, 0}, 4);
  // A refused end leads to pathCancelled in place of pathEnded, and the drawn points are dropped.
  touch(TouchPhase::ended, {6, 0, 0});
  EXPECT_EQ(listener.count("cancelled"), 1);
  EXPECT_EQ(listener.count("ended"), 0);
  EXPECT_TRUE(selection.path().empty());

  listener.acceptEnd = true;
  drawAlongX({0, 0, 0}, 4);
  touch(TouchPhase::ended, {6, 0, 0});
  EXPECT_EQ(listener.finalPathCountAtEnd, 7) << "the final path is still there when the route is taken";
  EXPECT_EQ(selection.finalPath().count(), 0) << "and cleared after";
  EXPECT_FALSE(selection.pathStarted);
}

TEST_F(PathSelectionTest, OnlyTheDrawingFingerCounts) {
  drawAlongX({0, 0, 0}, 3);
  // Finger 0 is still down. The start, move and lift of finger 1 must all pass without effect; a
  // lift taken for finger 0's would end the route early.
  touch(TouchPhase::began, {-10, 0, 10}, 1);
  touch(TouchPhase::moved, {-5, 0, 10}, 1);
  EXPECT_EQ(selection.path().size(), 4u) << "a second finger neither restarts nor extends the route";
  touch(TouchPhase::ended, {-5, 0, 10}, 1);
  EXPECT_EQ(listener.count("accept?"), 0);
  touch(TouchPhase::ended, {4.5f, 0, 0}, 0);
  EXPECT_EQ(listener.count("ended"), 1);
  // This works only if the lift of finger 0 freed the drawing, since one finger holds it at a
  // time.
  touch(TouchPhase::began, {-10, 0, -10}, 1);
  EXPECT_EQ(selection.currentFingerId, 1) << "after the first lifts, another finger draws";
  expectNear(selection.path()[0], {-10, 5, -10});
}

TEST_F(PathSelectionTest, AStrokeThatBeginsOnTheInterfaceIsLeftToIt) {
  // A button-sized picture over the middle of the screen, where the camera sees the origin.
  Canvas& canvas = createCanvas(scene(), "Interface", {1280, 720});
  RectTransform& rect = createUIObject(scene(), "Button", &canvas.rectTransform());
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.setSizeDelta({80, 80});
  Image& button = rect.object().addComponent<Image>();
  frames(1);
  // Checks the setup first: if the button did not cover the point where the stroke starts, the
  // empty log below would prove nothing about the interface.
  Vec3 middle = Camera::main(scene())->worldToScreenPoint({0, PathSelection::defaultFlyHeight, 0});
  ASSERT_TRUE(rect.containsScreenPoint({middle.x, middle.y}));

  // The start decides for the whole stroke: the six moves and the lift after it are ignored as
  // well.
  drawAlongX({0, 0, 0}, 6);
  touch(TouchPhase::ended, {9, 0, 0});
  EXPECT_TRUE(listener.calls.empty()) << "no listener is asked or told anything";
  EXPECT_TRUE(selection.path().empty());
  EXPECT_FALSE(selection.currentFingerId.has_value()) << "the finger is not taken for drawing";

  touch(TouchPhase::began, {0, 0, 0});
  touch(TouchPhase::began, {-15, 0, 0}, 1);
  EXPECT_EQ(selection.currentFingerId, 1) << "a finger held on the interface keeps no other from drawing";
  touch(TouchPhase::ended, {-15, 0, 0}, 1);
  touch(TouchPhase::ended, {0, 0, 0});

  listener.calls.clear();
  button.raycastTarget = false;  // a picture that takes no touches is no interface to them
  drawAlongX({0, 0, 0}, 6);
  EXPECT_EQ(listener.count("start"), 1);
  EXPECT_EQ(selection.path().size(), 7u);
}

TEST_F(PathSelectionTest, ATouchWhoseRayMissesTheFlightPlaneIsIgnored) {
  // An orthographic camera looking level: every ray runs parallel to the flight plane.
  cameraObject.getComponent<Camera>()->orthographic = true;
  // The camera is at height 15 and the flight plane at 5. A level ray stays at 15 and never meets
  // the plane, so there is no point to start a route from.
  cameraObject.transform().setPosition({0, 15, -50});
  cameraObject.transform().setEulerAngles({0, 0, 0});
  ASSERT_EQ(Raycast::screenRaycast(scene(), {640, 360})->direction.y, 0);
  engine.input().push(TouchEvent{0, TouchPhase::began, {640, 360}});
  frames(1);
  EXPECT_FALSE(selection.currentFingerId.has_value());
  EXPECT_EQ(listener.count("start"), 0);
}

TEST_F(PathSelectionTest, CollisionWarningColoursTheRouteUntilItIsPulledBack) {
  drawAlongX({0, 0, 0}, 3);
  EXPECT_EQ(ribbon.meshRenderer->sharedMaterial(), normal);
  listener.reportCollision = true;
  // Points 0 to 3 are drawn already, so this one has index 4, the index the warning remembers.
  touch(TouchPhase::moved, {6, 0, 0});
  EXPECT_EQ(ribbon.meshRenderer->sharedMaterial(), warning);
  EXPECT_EQ(tube.meshRenderer->sharedMaterial(), warning);
  EXPECT_EQ(selection.firstPathWarningIndex, 4);
  listener.reportCollision = false;
  touch(TouchPhase::moved, {7.5f, 0, 0});
  EXPECT_EQ(ribbon.meshRenderer->sharedMaterial(), warning) << "clear points after it keep the warning";

  // A listener that pulls the route back before the warning point clears it.
  listener.onMove = [](PathSelection& s) { s.path().resize(3); };
  touch(TouchPhase::moved, {9, 0, 0});
  EXPECT_FALSE(selection.firstPathWarningIndex.has_value());
  EXPECT_EQ(ribbon.meshRenderer->sharedMaterial(), normal);
  EXPECT_EQ(tube.meshRenderer->sharedMaterial(), normal);

  // A warning route lifted: the next stroke that runs into something warns afresh.
  listener.onMove = nullptr;
  listener.reportCollision = true;
  touch(TouchPhase::moved, {10.5f, 0, 0});
  touch(TouchPhase::ended, {10.5f, 0, 0});
  // The route before was lifted while it warned. This stroke collides from its first move on and
  // has to be coloured for that, not by what the last route left behind.
  drawAlongX({0, 0, 20}, 4);
  EXPECT_EQ(ribbon.meshRenderer->sharedMaterial(), warning) << "the second warning route shows as one";
}

TEST_F(PathSelectionTest, AWarningRouteIsShownSmoothedWhereItsPointsZigzag) {
  // A listener that pushes every other point a unit aside, as the scenery pushes points off it.
  listener.onMove = [](PathSelection& s) {
    // An even size means an odd last index, so points 1, 3, 5 and on move to z = 1 while the
    // others stay at 0.
    if (s.path().size() % 2 == 0) s.path().back().z += 1;
  };
  auto zigzag = [](const Multilist& path) {
    // Measures how far a point lies from the middle of its two neighbours, at its largest over the
    // route. Points at z = 0, 1, 0 give 1, a straight line gives 0.
    float most = 0;
    for (int i = 1; i + 1 < path.count(); ++i)
      most = std::max(most, std::fabs(path[i].z - (path[i - 1].z + path[i + 1].z) / 2));
    return most;
  };
  drawAlongX({0, 0, 0}, 12);
  EXPECT_EQ(&selection.shownPath(), &selection.finalPath()) << "a clear route is shown as flown";
  listener.reportCollision = true;
  touch(TouchPhase::moved, {19.5f, 0, 0});
  ASSERT_TRUE(selection.firstPathWarningIndex.has_value());
  EXPECT_EQ(selection.shownPath().count(), selection.finalPath().count());
  EXPECT_GT(zigzag(selection.finalPath()), 0.9f) << "flown as drawn";
  EXPECT_LT(zigzag(selection.shownPath()), 0.3f) << "shown smoothed";
}

TEST_F(PathSelectionTest, TheCollisionFlagIsHandedOnAndCountsOnceSet) {
  auto& second = createObject("second").addComponent<Listener>();
  selection.registerCallback(second);
  listener.reportCollision = true;
  second.clearCollision = true;  // a later listener may set it back for those after it
  drawAlongX({0, 0, 0}, 3);
  EXPECT_TRUE(second.lastFlagSeen) << "the second listener sees the first one's flag";
  // The second listener sets the flag back on each move, yet the very first move, which adds index
  // 1, already warns. So the flag has to be looked at after each listener and not just after the
  // last.
  EXPECT_EQ(selection.firstPathWarningIndex, 1) << "true after any listener's call: the route collides";
}

TEST_F(PathSelectionTest, TheRouteIsShownAsRibbonAndTubeMeshes) {
  drawAlongX({0, 0, 0}, 9);
  ASSERT_EQ(selection.finalPath().count(), 10);
  ASSERT_TRUE(ribbon.meshRenderer->enabled());
  const Mesh* ribbonMesh = ribbon.meshRenderer->drawMesh();
  ASSERT_NE(ribbonMesh, nullptr);
  // The route runs along +X, so the ribbon's width lies along z: its first vertex is 0.4 to the
  // side of the first point, at flight height.
  expectNear(ribbonMesh->vertices[0], Vec3{0, 5, 0} + Vec3{0, 0, 0.4f}, 1e-3f, "the ribbon lies on the route");
  EXPECT_EQ(tubeVertices(), 10 * 8) << "a ring of 8 around every point";
  // The two are hidden in different ways: the ribbon's renderer is switched off, the tube is left
  // with no vertices.
  touch(TouchPhase::ended, {13.5f, 0, 0});
  EXPECT_FALSE(ribbon.meshRenderer->enabled());
  EXPECT_EQ(tubeVertices(), 0);
}

TEST_F(PathSelectionTest, APauseCancelsTheStrokeAndAnyFingerDrawsAfterIt) {
  selection.difficultyTimescale = 0.6f;
  struct Case {
    int drawing, next;  // finger ids; the mouse is finger 0
  };
  // Another finger after the mouse, another after a touch, and the same finger again: each has to
  // start a new route.
  for (Case c : {Case{0, 1}, Case{1, 2}, Case{1, 1}}) {
    listener.calls.clear();
    touch(TouchPhase::began, {0, 0, 0}, c.drawing);
    touch(TouchPhase::moved, {1.5f, 0, 0}, c.drawing);
    touch(TouchPhase::moved, {3, 0, 0}, c.drawing);
    selection.setPaused(true);
    EXPECT_EQ(listener.count("cancelled"), 1) << c.drawing;
    EXPECT_TRUE(selection.path().empty());
    EXPECT_EQ(tubeVertices(), 0) << "the half-drawn route leaves the screen";
    touch(TouchPhase::ended, {3, 0, 0}, c.drawing);  // lifted while paused: nobody reads it
    selection.setPaused(false);
    frames(1);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.36f) << "the level's own speed, not slow motion";
    touch(TouchPhase::began, {-10, 0, -10}, c.next);
    // The lift of the old finger was not read, so the pause itself must have freed the drawing.
    // Otherwise a new id would be turned away as a second finger.
    EXPECT_EQ(selection.currentFingerId, c.next);
    EXPECT_TRUE(selection.pathStarted);
    touch(TouchPhase::ended, {-10, 0, -10}, c.next);
  }
}

TEST_F(PathSelectionTest, SlowMotionFollowsDrawingAndTheBase) {
  selection.difficultyTimescale = 0.6f;
  frames(1);
  // The level runs at 0.6 of the base and drawing slows it to 0.1 of it: 0.6 * 0.6 = 0.36 and 0.1
  // * 0.6 = 0.06.
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.36f);
  drawAlongX({0, 0, 0}, 2);
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.06f);
  touch(TouchPhase::ended, {3, 0, 0});
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.36f);

  struct Mode {
    PathSelection::TimeControl control;
    float drawing, idle;
  };
  // The values are the base of 0.6 times 8, 0.4, 0.1 and 0.02. In these four modes drawing changes
  // nothing, so both columns agree.
  for (Mode m : {Mode{PathSelection::TimeControl::fast, 4.8f, 4.8f}, Mode{PathSelection::TimeControl::aBitSlow, 0.24f, 0.24f},
                 Mode{PathSelection::TimeControl::slow, 0.06f, 0.06f}, Mode{PathSelection::TimeControl::verySlow, 0.012f, 0.012f}}) {
    selection.setTimeControl(m.control);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), m.idle) << "applied at once";
    touch(TouchPhase::began, {0, 0, 0});
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), m.drawing);
    touch(TouchPhase::ended, {0, 0, 0});
  }

  selection.setTimeControl(PathSelection::TimeControl::normal);
  selection.setPaused(true);
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.6f) << "paused: the base";
  // This finger goes down during the pause and is not lifted. Afterwards the scale is 0.36 and not
  // 0.06, so the touch is not taken up late as a stroke.
  touch(TouchPhase::began, {0, 0, 0});
  EXPECT_FALSE(selection.pathStarted) << "no input while paused";
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.6f);
  selection.setPaused(false);
  frames(1);
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.36f);

  // The clock belongs to the engine and outlives the level, so the time scale has to be set back
  // when the selection goes. The frame after this lets the removal take effect.
  selection.object().destroy();
  frames(1);
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1) << "leaving the level gives the next scene normal speed";
}
