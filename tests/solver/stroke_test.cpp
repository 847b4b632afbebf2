// Strokes as replay lines: each touch is due in the very frame the solver meant for it, and a stroke read back from
// its lines is the same touches, to the bit, that a trial pushed itself.
#include <gtest/gtest.h>

#include "engine/replay.h"
#include "solver/stroke.h"

namespace {
constexpr double step = 1.0 / 60.0;

TEST(Stroke, AnEventWrittenForAFrameIsFedInThatFrame) {
  for (int64_t frame = 1; frame <= 20000; ++frame) {
    Replay r = Replay::parse(frameTime(frame, step) + " 0 began world 1 5 1\n");
    double t = r.events[0].time;
    // The replay player feeds an event once the frame's time has reached it (with a hair of slack).
    ASSERT_LE(t, static_cast<double>(frame) * step + 1e-9) << "late: frame " << frame;
    ASSERT_GT(t, static_cast<double>(frame - 1) * step + 1e-9) << "early: frame " << frame;
  }
}

TEST(Stroke, ItsReplayLinesReadBackAsTheTouchesItPushes) {
  Stroke a{200, {{29.13f, 5, 10.0913f}, {29.1299f, 5, 0.0911f}, {30.0004f, 5, 2.0125f}}};
  Stroke b{260, {{1.0f / 3, 5, -7.77777f}, {2, 5, 2}, {4, 5, 4}, {6, 5, 6}}};
  Replay replay = Replay::parse(replayLines({a, b}, step));
  ASSERT_EQ(replay.events.size(), static_cast<size_t>(a.frames() + b.frames()));
  size_t i = 0;
  for (const Stroke& s : {a, b})
    for (int64_t frame = s.firstFrame; frame <= s.lastFrame(); ++frame, ++i) {
      TouchEvent pushed = *s.eventAt(frame);
      const ReplayEvent& read = replay.events[i];
      EXPECT_EQ(read.touch.phase, pushed.phase) << "frame " << frame;
      EXPECT_EQ(read.touch.worldPosition, pushed.worldPosition) << "frame " << frame;
      EXPECT_EQ(Replay::parse(frameTime(frame, step) + " 0 ended world 0 0 0\n").events[0].time, read.time);
    }
  EXPECT_EQ(replay.events.front().touch.phase, TouchPhase::began);
  EXPECT_EQ(replay.events[static_cast<size_t>(a.frames()) - 1].touch.phase, TouchPhase::ended)
      << "lifted where the last move went";
  EXPECT_EQ(replay.events[static_cast<size_t>(a.frames()) - 1].touch.worldPosition, Stroke::asWritten(a.points.back()));
}
}  // namespace
