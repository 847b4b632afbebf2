// Timed routines: first step at once, waits on both time streams, ordering in the frame, stopping.
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {
using Journal = std::vector<std::string>;

// Writes a journal entry in each of its two frame phases; routines add theirs through the same
// note(), so the order of entries shows where in the frame a routine resumed.
class Runner : public Component {
 public:
  // Must be set before the first frame, since note() dereferences it unchecked; the fixture's
  // runner() does so on creation.
  Journal* journal = nullptr;
  void note(const std::string& s) { journal->push_back(s); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
};

Routine waitScaled(Runner& r, float s, double* resumedAt) {
  co_await wait(s);
  *resumedAt = r.engine().clock().time();
}

Routine waitRealTime(Runner& r, float s, double* resumedAt) {
  co_await waitReal(s);
  *resumedAt = r.engine().clock().unscaledTime();
}
}  // namespace

class RoutineTest : public EngineTest {
 protected:
  Runner& runner() {
    if (!runner_) {
      runner_ = &createObject("runner").addComponent<Runner>();
      runner_->journal = &journal;
    }
    return *runner_;
  }
  Journal journal;
  Runner* runner_ = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnce) {
  Runner& r = runner();
  bool ran = false;
  // The flag goes in as a parameter, not a capture: parameters are copied into the coroutine's
  // frame, while captures would die with the temporary lambda at the end of this statement.
  r.startRoutine([](bool* flag) -> Routine {
    *flag = true;
    co_await nextFrame();
  }(&ran));
  // No frame has been run, so only starting the routine can have set the flag.
  EXPECT_TRUE(ran);
}

TEST_F(RoutineTest, ScaledAndRealWaitsUnderSlowMotion) {
  Runner& r = runner();
  engine.clock().setTimeScale(0.1f);
  // -1 stands for "not resumed yet"; the check after the first second relies on it.
  double scaledAt = -1, realAt = -1;
  r.startRoutine(waitScaled(r, 0.5f, &scaledAt));
  r.startRoutine(waitRealTime(r, 0.5f, &realAt));
  seconds(1.0);
  EXPECT_GE(realAt, 0.5);
  // A wait can only end on a frame, so it may overshoot; one and a half sixtieths of a second are
  // allowed.
  EXPECT_LT(realAt, 0.5 + 1.5 / 60);
  EXPECT_LT(scaledAt, 0) << "half a second of game time takes five real seconds at 0.1";
  // 1.0 + 4.1 = 5.1 real seconds make 0.51 seconds of game time, just past the wait.
  seconds(4.1);
  EXPECT_GE(scaledAt, 0.5);
  EXPECT_LT(scaledAt, 0.5 + 0.1 * 1.5 / 60);
}

TEST_F(RoutineTest, ResumptionOrderWithinAFrame) {
  Runner& r = runner();
  // Gets the runner's first frame out of the way, so the journal holds only what follows the
  // start.
  frames(1);
  journal.clear();
  r.startRoutine([](Runner* self) -> Routine {
    co_await nextFrame();
    self->note("after next frame");
    co_await endOfFrame();
    self->note("end of frame");
    // Awaited during the end of a frame, this waits for the end of the next one instead of
    // resuming at once.
    co_await endOfFrame();
    self->note("end of the following frame");
  }(&r));
  frames(2);
  // Started between frames: the next frame is the very next one run.
  EXPECT_EQ(journal, (Journal{"update", "after next frame", "late", "end of frame", "update", "late",
                              "end of the following frame"}));
}

TEST_F(RoutineTest, ChildRoutinesResumeTheirCallerInTheSameFrame) {
  Runner& r = runner();
  auto child = [](Runner* self) -> Routine {
    self->note("child start");
    co_await nextFrame();
    self->note("child end");
  };
  r.startRoutine([](Runner* self, decltype(child) makeChild) -> Routine {
    self->note("parent start");
    // Awaiting runs the child up to its own first wait, so "child start" is noted before any
    // frame.
    co_await makeChild(self);
    self->note("parent after child");
  }(&r, child));
  EXPECT_EQ(journal, (Journal{"parent start", "child start"}));
  journal.clear();
  frames(1);
  EXPECT_EQ(journal, (Journal{"update", "child end", "parent after child", "late"}));
}

TEST_F(RoutineTest, StoppedByHandleByDeactivationAndByDestruction) {
  Runner& r = runner();
  int ticks[3] = {0, 0, 0};
  auto ticker = [](int* count) -> Routine {
    for (;;) {
      co_await nextFrame();
      // Counts resumptions, not the start: two frames give 2.
      ++*count;
    }
  };
  RoutineHandle h = r.startRoutine(ticker(&ticks[0]));
  frames(2);
  EXPECT_EQ(ticks[0], 2);
  r.stopRoutine(h);
  EXPECT_FALSE(h);
  frames(2);
  EXPECT_EQ(ticks[0], 2);

  r.startRoutine(ticker(&ticks[1]));
  // Stopped before a frame could resume it, so its count stays 0.
  r.object().setActive(false);
  frames(2);
  EXPECT_EQ(ticks[1], 0);
  r.object().setActive(true);
  frames(1);
  EXPECT_EQ(ticks[1], 0) << "reactivation does not resume stopped routines";

  r.startRoutine(ticker(&ticks[2]));
  r.object().destroy();
  frames(3);
  EXPECT_EQ(ticks[2], 1) << "runs in the frame of the destroy, not after";
  EXPECT_EQ(scene().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RefusedOnAnInactiveObjectAndConditionsChecked) {
  Runner& r = runner();
  bool flag = false;
  bool done = false;
  r.startRoutine([](bool* f, bool* d) -> Routine {
    // The condition reads the test's flag through the pointer, so a later change is seen at the
    // next check.
    co_await waitUntil([f] { return *f; });
    *d = true;
  }(&flag, &done));
  frames(3);
  EXPECT_FALSE(done);
  flag = true;
  frames(1);
  EXPECT_TRUE(done);

  r.object().setActive(false);
  RoutineHandle h = r.startRoutine([]() -> Routine { co_return; }());
  EXPECT_FALSE(h);
  EXPECT_TRUE(log.contains("inactive"));
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
  Runner& r = runner();
  Ref<Runner> ref(r);
  r.startRoutine([](Runner* self) -> Routine {
    co_await nextFrame();
    // The body still runs on to its next co_await, so the destroy below is reached; only the
    // resumption after that is lost.
    self->object().setActive(false);  // stops this very routine while it runs
    self->object().destroy();
    co_await nextFrame();
    self->note("never");
  }(&r));
  frames(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "never"), 0);
}
