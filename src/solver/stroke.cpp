/*
 * Turns strokes into touch events and into replay text. Both take their positions from eventAt(),
 * which rounds them as a file would, so a pushed touch and a written line hold the same point.
 */
#include "solver/stroke.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int fingerId = 0;

std::string coordinate(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

const char* phaseAt(const Stroke& stroke, int64_t frame) {
  // A one-point stroke starting at frame 10 gives began at 10 and ended at 11.
  if (frame == stroke.firstFrame) return "began";
  return frame == stroke.lastFrame() ? "ended" : "moved";
}
}  // namespace

Vec3 Stroke::asWritten(Vec3 point) {
  return {std::strtof(coordinate(point.x).c_str(), nullptr), std::strtof(coordinate(point.y).c_str(), nullptr),
          std::strtof(coordinate(point.z).c_str(), nullptr)};
}

std::optional<TouchEvent> Stroke::eventAt(int64_t frame) const {
  if (points.empty() || frame < firstFrame || frame > lastFrame()) return std::nullopt;
  TouchEvent event;
  event.fingerId = fingerId;
  event.phase = frame == firstFrame ? TouchPhase::began : frame == lastFrame() ? TouchPhase::ended : TouchPhase::moved;
  event.hasWorldPosition = true;
  // The lift comes one frame after the last point: with 3 points, offset 3 is cut back to index 2,
  // so the finger lifts where it last was.
  size_t index = std::min(static_cast<size_t>(frame - firstFrame), points.size() - 1);
  event.worldPosition = asWritten(points[index]);
  return event;
}

// Frame 1 at a step of 1/60 starts at 0.01666... and is written as 0.0166. The added 1e-6 keeps a
// product that falls a hair below a whole number from losing a full 0.0001.
std::string frameTime(int64_t frame, double fixedDt) {
  // The frame starts at frame × step; rounding down keeps the event in it (the reader allows a hair of slack).
  double seconds = std::floor(static_cast<double>(frame) * fixedDt * 10000.0 + 1e-6) / 10000.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", seconds);
  return text;
}

std::string replayLines(const std::vector<Stroke>& strokes, double fixedDt) {
  std::string text;
  for (const Stroke& stroke : strokes)
    for (int64_t frame = stroke.firstFrame; frame <= stroke.lastFrame(); ++frame) {
      Vec3 p = stroke.eventAt(frame)->worldPosition;
      text += frameTime(frame, fixedDt) + " " + std::to_string(fingerId) + " " + phaseAt(stroke, frame) + " world " +
              coordinate(p.x) + " " + coordinate(p.y) + " " + coordinate(p.z) + "\n";
    }
  return text;
}
