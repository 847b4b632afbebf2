#pragma once
// A route drawn as a player draws it, in the world points the replay format carries: the touch goes down over a
// docked airplane, moves through one point a frame, and lifts over the target airport. Points lie on the flight
// height, so the stroke replays the same on any screen; they are kept at the precision a replay file writes, so
// a trial that pushes the touches itself and the replay of its file see the very same numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

struct Stroke {
  int64_t firstFrame = 0;   // the frame whose input holds the touch going down
  std::vector<Vec3> points;  // down at the first, one move a frame through the others; lifted over the last

  // The frame of the lift.
  int64_t lastFrame() const { return firstFrame + static_cast<int64_t>(points.size()); }
  int frames() const { return static_cast<int>(points.size()) + 1; }
  // The touch of `frame`, when the stroke has one then.
  std::optional<TouchEvent> eventAt(int64_t frame) const;

  // A world point as a replay line writes it and reads it back.
  static Vec3 asWritten(Vec3 point);
};

// The replay lines of strokes in frame order; each event's time is the start of the frame it is due in.
std::string replayLines(const std::vector<Stroke>& strokes, double fixedDt);
// The seconds a replay writes for an event due in `frame` (rounded down, so it is never late).
std::string frameTime(int64_t frame, double fixedDt);
