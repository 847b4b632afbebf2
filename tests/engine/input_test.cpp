// Touches per frame, the primary pointer, replay files and their determinism.
#include <sstream>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

// The cases here feed Input by hand or from replay text and step frames in between, because queued
// events show up in the touch list only once a frame has run. The free-standing tests further down
// build their own engines instead, to compare one whole run with another.
class InputTest : public EngineTest {};

TEST_F(InputTest, FingersChangePhaseOncePerFrameAndStayWhileDown) {
  Input& input = engine.input();
  input.push({0, TouchPhase::began, {10, 10}});
  input.push({0, TouchPhase::moved, {20, 10}});  // same frame: waits for the next
  frames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::began);
  EXPECT_TRUE(input.pointerPressed());
  frames(1);
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::moved);
  // The move held back from the first frame arrives here, so the delta is 20 - 10 = 10 in x and
  // the press flag of the frame before has cleared.
  EXPECT_EQ(input.getTouch(0).deltaPosition, (Vec2{10, 0}));
  EXPECT_FALSE(input.pointerPressed());
  EXPECT_TRUE(input.pointerHeld());
  frames(1);
  // No event was queued for finger 0, yet it is still listed, because a finger that is down turns
  // stationary instead of dropping out.
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::stationary);
  input.push({1, TouchPhase::began, {50, 50}});
  // One finger lands while the other lifts in the same frame. The ended touch is still listed for
  // that frame, hence a count of 2, and is gone in the next, when index 0 means finger 1. Index
  // and finger id are therefore not interchangeable.
  input.push({0, TouchPhase::ended, {20, 10}});
  frames(1);
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_TRUE(input.pointerReleased()) << "finger 0 went down first: it is the primary pointer";
  frames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.getTouch(0).fingerId, 1);
  EXPECT_FALSE(input.pointerHeld()) << "a second finger does not become the primary pointer mid-press";
}

TEST_F(InputTest, MovesMergedIntoOneFrameKeepEveryPositionTheFingerPassed) {
  Input& input = engine.input();
  input.push({0, TouchPhase::began, {10, 10}});
  frames(1);
  // Unlike a began followed by a move, several moves of one finger fold into a single frame. The
  // delta spans the whole path, 40 - 10 = 30, while the passed positions list the three new points
  // and leave out the start at 10.
  for (float x : {20.0f, 30.0f, 40.0f}) input.push({0, TouchPhase::moved, {x, 10}});
  frames(1);
  const Touch& touch = input.getTouch(0);
  EXPECT_EQ(touch.deltaPosition, (Vec2{30, 0}));
  EXPECT_EQ(touch.passedPositions, (std::vector<Vec2>{{20, 10}, {30, 10}, {40, 10}}));
  // Without a move the list holds the current position and is not empty, so code that walks it
  // still sees where the finger is.
  frames(1);
  EXPECT_EQ(input.getTouch(0).passedPositions, (std::vector<Vec2>{{40, 10}})) << "standing still";
}

TEST_F(InputTest, ReplayParsingNamesTheFaultyLine) {
  // The four leading # lines are settings and yield no events, and the # comment behind the move
  // is dropped. That leaves six events: two touches, one back, one scroll and two focus changes.
  Replay r = Replay::parse("# level 1-1\n# seed 7\n# fixed-dt 0.02\n# save new\n0.5 0 began screen 10 20\n"
                           "0.6 0 moved world 1 2 3 # comment\n1 back\n1.2 scroll -2\n2 focus lost\n3 focus gained\n");
  EXPECT_EQ(r.level, "1-1");
  EXPECT_EQ(r.seed, 7u);
  // The step is optional in a replay, hence the dereference.
  EXPECT_DOUBLE_EQ(*r.fixedDt, 0.02);
  EXPECT_TRUE(r.newSave);
  EXPECT_FALSE(Replay::parse("# level 1-1\n").newSave) << "the player's own save game unless the replay asks";
  EXPECT_EQ(Replay::parse("# scene Level select \n").scene, "Level select") << "the name is the rest of the line";
  ASSERT_EQ(r.events.size(), 6u);
  EXPECT_TRUE(r.events[1].touch.hasWorldPosition);
  EXPECT_EQ(r.events[2].kind, ReplayEvent::Kind::back);
  EXPECT_EQ(r.events[3].kind, ReplayEvent::Kind::scroll);
  EXPECT_EQ(r.events[3].scrollSteps, -2);
  EXPECT_EQ(r.events[4].kind, ReplayEvent::Kind::focus);
  EXPECT_FALSE(r.events[4].focused);
  EXPECT_TRUE(r.events[5].focused);
  struct Bad {
    const char* text;
    const char* message;
  };
  for (Bad b : {Bad{"0.1 0 began screen 1\n", "x.replay:1: expected screen x y"},
                {"\n0.1 0 tapped screen 1 1\n", "x.replay:2: unknown phase 'tapped'"},
                {"0.5 0 began screen 1 1\n0.2 0 ended screen 1 1\n", "x.replay:2: time goes backwards"},
                {"0.1 x began screen 1 1\n", "x.replay:1: bad finger id 'x'"},
                {"0.1 0 began screen 1 1 1\n", "x.replay:1: unexpected '1'"},
                {"# seed -3\n", "x.replay:1: bad seed '-3'"},
                {"0.1 scroll up\n", "x.replay:1: expected wheel steps"},
                {"# save mine\n", "x.replay:1: unknown save 'mine' (only 'new')"},
                {"0.1 focus away\n", "x.replay:1: expected 'focus lost' or 'focus gained'"},
                {"0.1 focus lost now\n", "x.replay:1: unexpected 'now'"}}) {
    try {
      Replay::parse(b.text, "x.replay");
      // Reached when parse returns without throwing. It records the failure and lets the loop go
      // on to the remaining cases.
      ADD_FAILURE() << "accepted: " << b.text;
    } catch (const ReplayError& e) {
      EXPECT_EQ(std::string(e.what()), b.message);
    }
  }
}

TEST_F(InputTest, WorldPositionsAreProjectedThroughTheMainCamera) {
  SceneObject& cam = createObject("camera");
  cam.setTag("MainCamera");
  Camera& camera = cam.addComponent<Camera>();
  // From 50 up and 50 back, looking at the origin, the view slopes down at 45 degrees, so the ray
  // cast below is certain to meet the ground instead of running along it.
  cam.transform().setPosition({0, 50, -50});
  cam.transform().lookAt({0, 0, 0});
  // The event is due at time 0, so the first frame already plays it. The camera has to exist and
  // carry its tag before then, since the world point becomes a screen position through it.
  engine.setReplay(Replay::parse("0 0 began world 3 0 4\n"));
  frames(1);
  ASSERT_EQ(engine.input().touchCount(), 1);
  Vec3 expected = camera.worldToScreenPoint({3, 0, 4});
  EXPECT_NEAR(engine.input().getTouch(0).position.x, expected.x, 1e-3);
  EXPECT_NEAR(engine.input().getTouch(0).position.y, expected.y, 1e-3);
  // And back: the ray through that screen point passes the world point.
  Ray ray = camera.screenPointToRay(engine.input().getTouch(0).position);
  float enter = 0;
  // A screen point has lost its depth, so the way back needs a surface to stop at. The touched
  // point has y = 0, which makes the ground plane the right one.
  ASSERT_TRUE(Plane(math::up, {0, 0, 0}).raycast(ray, enter));
  Vec3 hit = ray.getPoint(enter);
  EXPECT_NEAR(hit.x, 3, 1e-2);
  EXPECT_NEAR(hit.z, 4, 1e-2);
}

namespace {
// Drops a ball with a random push wherever a finger goes down, and logs what happened.
class BallDropper : public Component {
 public:
  // A finger stays in the touch list for as long as it is down, so the phase check is what limits
  // a press to one ball. Moves and lifts drop nothing.
  void update() override {
    Input& input = engine().input();
    for (const Touch& t : input.touches()) {
      if (t.phase != TouchPhase::began) continue;
      SceneObject& ball = scene().createObject("ball");
      // Screen x and y become world x and z at a hundredth of their size: a press at 100, 200
      // drops its ball from (1, 10, 2).
      ball.transform().setPosition({t.position.x / 100, 10, t.position.y / 100});
      ball.addComponent<SphereCollider>();
      Rigidbody& body = ball.addComponent<Rigidbody>();
      // The push comes from the engine's own generator, so it depends on the seed and on how many
      // numbers were drawn before. An extra or missing draw would show in the end state.
      body.addForce(engine().random().onUnitSphere() * 300.0f);
      // std::to_string writes a float with six decimals, which is why the expected log line reads
      // 100.000000,200.000000.
      Log::info("ball at " + std::to_string(t.position.x) + "," + std::to_string(t.position.y));
    }
  }
};

// Two views of one run: the log lines show when things happened, the hash shows where the root
// objects ended up.
struct RunResult {
  std::vector<std::string> lines;
  size_t hash = 0;
};

// Runs the text in a fresh engine with a fixed seed, so nothing carries over from one call to the
// next. The capture is created before the engine and therefore also outlives it. The scene is
// loaded before the replay is set, so the dropper is there when the first event plays.
RunResult runReplay(const std::string& text) {
  LogCapture capture;
  EngineOptions options;
  options.seed = 42;
  Engine engine(options);
  engine.registerScene("Balls", [](Scene& s) { s.createObject("dropper").addComponent<BallDropper>(); });
  engine.loadSceneNow("Balls");
  engine.setReplay(Replay::parse(text));
  engine.stepFrames(240);
  RunResult r;
  for (const LogEntry& e : capture.entries()) r.lines.push_back(Log::format(e));
  for (SceneObject* o : engine.scene().roots()) {
    Vec3 p = o->transform().position();
    // Multiplication binds tighter than the exclusive or, so the running hash is scaled first and
    // then mixed with the next coordinate. This makes the result depend on the order of
    // coordinates and of root objects, not just on the set of values.
    for (float v : {p.x, p.y, p.z}) r.hash = r.hash * 1000003u ^ std::hash<float>()(v);
  }
  return r;
}
}  // namespace

TEST(ReplayDeterminismTest, SameReplayAndSeedGiveTheSameLogAndEndState) {
  const std::string replay = "0.1 0 began screen 100 200\n0.2 0 ended screen 100 200\n1.0 1 began screen 640 360\n"
                             "1.5 1 moved screen 700 300\n2.0 1 ended screen 700 300\n";
  RunResult first = runReplay(replay), second = runReplay(replay);
  // Five events but two lines: the dropper logs the two presses and ignores the move and the
  // lifts.
  ASSERT_EQ(first.lines.size(), 2u);
  EXPECT_EQ(first.lines[0], "[6] ball at 100.000000,200.000000") << "frame 6 is the first to reach 0.1 s";
  EXPECT_EQ(first.lines, second.lines);
  EXPECT_EQ(first.hash, second.hash);
  // This run has a single press one pixel further right, so its ball starts at x = 1.01 instead of
  // 1.00 and there is no second ball.
  RunResult other = runReplay("0.1 0 began screen 101 200\n");
  EXPECT_NE(first.hash, other.hash) << "the hash sees the end state";
}

TEST(ReplayRecorderTest, ARecordedRunReplaysExactly) {
  TempFolder folder("skylanes-recorder");
  std::string path = (folder / "recorded.replay").string();
  {
    // This engine lives in its own block, so it and the recorder it owns are gone before the file
    // is read back. The flush is asserted first, so a failed write is reported here and not as a
    // puzzling load error.
    Engine engine;
    auto recorder = std::make_unique<ReplayRecorder>(path);
    engine.setRecorder(std::move(recorder));
    // The coordinates are sums of powers of two with few decimals, so they can be compared exactly
    // after the trip through the file.
    engine.input().push({0, TouchPhase::began, {1.25f, 2.5f}});
    engine.step();
    engine.input().push({0, TouchPhase::moved, {3.125f, 2.5f}});
    engine.step();
    engine.input().pushScroll(-1);
    engine.step();
    engine.input().push({0, TouchPhase::ended, {3.125f, 2.5f}});
    engine.input().pushFocus(false);
    engine.step();
    engine.input().pushFocus(true);
    engine.step();
    ASSERT_TRUE(engine.recorder()->flush());
  }
  Replay replay = Replay::load(path);
  // Three touch events, one wheel step and two focus changes. The frame in which the finger merely
  // rested adds no event of its own.
  ASSERT_EQ(replay.events.size(), 6u);
  Engine engine;
  engine.setReplay(replay);
  std::vector<TouchPhase> phases;
  std::vector<float> wheel;
  std::vector<bool> focus;
  Vec2 lifted{0, 0};
  // Five steps mirror the five recorded ones. The finger lifts in the fourth, at index 3, so the
  // fifth has no touch to ask for and getTouch is skipped there.
  for (int i = 0; i < 5; ++i) {
    engine.step();
    if (i < 4) phases.push_back(engine.input().getTouch(0).phase);
    if (i < 4) wheel.push_back(engine.input().scrollDelta());
    if (i == 3) lifted = engine.input().getTouch(0).position;
    // Focus is a lasting state and not an event of one frame, so it is sampled in all five steps:
    // lost at index 3, back at index 4.
    focus.push_back(engine.hasFocus());
  }
  EXPECT_EQ(wheel, (std::vector<float>{0, 0, -1, 0})) << "the wheel step comes back in its own frame";
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::began, TouchPhase::moved, TouchPhase::stationary,
                                             TouchPhase::ended}));
  EXPECT_EQ(lifted, (Vec2{3.125f, 2.5f}));
  EXPECT_EQ(focus, (std::vector<bool>{true, true, true, false, true})) << "the focus changes in their frames";
}

namespace {
// A window someone keeps clicking in, pressing Escape in, scrolling and leaving, every frame.
class FidgetedWindow : public NullPlatform {
 public:
  // The counter goes up while the touch is built, so the first call sees 0 and presses, the second
  // sees 1 and lifts, and so on in turn. The focus line below sees the raised value, so focus is
  // reported lost on calls 3, 6, 9 and 12.
  void pollEvents(Device&, PlatformEvents& events) override {
    events.touches.push_back({0, (polls_++ % 2) ? TouchPhase::ended : TouchPhase::began, {640, 360}});
    events.backReleased = true;
    events.scroll = 1;
    events.focus = polls_ % 3 != 0;
  }

 private:
  int polls_ = 0;
};
}  // namespace

// The window's own input plays when nothing else drives the run; while a replay plays, the replay alone does,
// or a watched window would play another game than the same replay headless.
TEST(ReplayInputTest, AReplayIsTheOnlyInputOfTheRunItDrives) {
  for (bool replaying : {false, true}) {
    Engine engine({}, std::make_unique<FidgetedWindow>());
    if (replaying) engine.setReplay(Replay::parse("0.05 1 began screen 100 200\n0.1 1 ended screen 100 200\n"));
    std::vector<Vec2> downs;
    int backs = 0, focusChanges = 0;
    float scrolled = 0;
    // Twelve steps give the window six presses, twelve back keys and twelve wheel steps, the
    // totals expected when no replay runs.
    for (int i = 0; i < 12; ++i) {
      engine.step();
      const Input& input = engine.input();
      for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::began) downs.push_back(t.position);
      backs += input.backReleased();
      focusChanges += input.focusChange().has_value();
      scrolled += input.scrollDelta();
    }
    if (replaying) {
      // The window clicks at 640, 360 and the replay at 100, 200, so the position tells whose
      // press got through.
      EXPECT_EQ(downs, std::vector<Vec2>{Vec2(100, 200)});
      // Neither count can go below zero, so a sum of 0 proves both are 0.
      EXPECT_EQ(backs + focusChanges, 0);
      EXPECT_EQ(scrolled, 0);
      // The window's twelfth poll reports focus lost, so the engine would end unfocused if that
      // report reached it.
      EXPECT_TRUE(engine.hasFocus());
    } else {
      EXPECT_EQ(downs.size(), 6u) << "the window's clicks";
      EXPECT_EQ(backs, 12);
      EXPECT_GT(focusChanges, 0);
      EXPECT_EQ(scrolled, 12);
    }
  }
}
