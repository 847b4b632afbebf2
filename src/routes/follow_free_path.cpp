/*
 * Carries an object along a buffered path of points. Both setPath() overloads fill the buffer and
 * go through startPath(), which measures the segments and resets the position; each update() then
 * calls move(), which advances index and progress, places and turns the object and notifies the
 * listeners. The lookups trust the stored segment lengths, so whatever changes points or path
 * length must measure again.
 */
#include "routes/follow_free_path.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "routes/multilist.h"
#include "routes/multistep_path.h"

namespace {
// Points over which the heading tightens towards the end of the path (the landing path).
constexpr int overPoints = 5;
// How far ahead the heading looks, in world units.
constexpr float lookAhead = 4;

std::string describe(Vec3 v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}
}  // namespace

FollowFreePath::FollowFreePath() : currentPath(capacity, Vec3{0, 0, 0}), segmentLengths_(capacity, 0.0f) {}

// A negative `first` counts as 0, which endPathAtCurrentPoint() relies on near the start of a
// path.
void FollowFreePath::measureSegmentsFrom(int first) {
  for (int i = std::max(first, 0); i + 1 < pathLength; ++i)
    segmentLengths_[i] = math::distance(currentPath[i], currentPath[i + 1]);
}

void FollowFreePath::setPath(const std::vector<Vec3>& points, Mode newMode) {
  if (points.size() > static_cast<size_t>(capacity))
    Log::error("Path of " + std::to_string(points.size()) + " points cut to " + std::to_string(capacity), &object());
  pathLength = static_cast<int>(std::min(points.size(), static_cast<size_t>(capacity)));
  std::copy(points.begin(), points.begin() + pathLength, currentPath.begin());
  mode = newMode;
  startPath();
}

void FollowFreePath::setPath(const Multilist& points, Mode newMode) {
  int count = points.count();
  if (count == 0) {
    Log::info("Empty path on airplane", &object());
    // The path being flown, if there is one, carries on untouched.
    return;
  }
  if (count > capacity) Log::error("Path of " + std::to_string(count) + " points cut to " + std::to_string(capacity), &object());
  pathLength = std::min(count, capacity);
  for (int i = 0; i < pathLength; ++i) currentPath[i] = points[i];
  mode = newMode;
  startPath();
}

void FollowFreePath::startPath() {
  measureSegmentsFrom(0);
  progress = 0;
  index = 0;
  hasPath_ = true;
  pathEnded_ = false;
  // Called last, so listeners find the new path measured and the position reset.
  callbacks_.forEach([&](Callback& c) { c.pathStarted(*this); });
}

void FollowFreePath::onStart() {
  if (MultistepPath* path = initialPath.get()) setPath(*path->worldPoints(), Mode::stopAtEnd);
}

void FollowFreePath::update() {
  if (disables_ <= 0) move(speed * speedModifier * engine().clock().deltaTime());
}

void FollowFreePath::advance(int& i, float& p) const {
  while (i + 1 < pathLength) {
    float d = segmentLengths_[i];
    // With segments of 2 and 3 units, 6 units from point 0 become point 2 with 1 unit left over.
    // What is left beyond the last point stays in `p`, and pointAt() extrapolates by it.
    if (d < p) {
      p -= d;
      ++i;
    } else {
      break;
    }
  }
}

Vec3 FollowFreePath::pointAt(int i, float p, Mode pointMode) const {
  if (pathLength < 2) return pathLength == 1 ? currentPath[0] : transform().position();
  advance(i, p);
  if (i >= pathLength - 1) {
    Vec3 last = currentPath[pathLength - 1];
    if (pointMode == Mode::stopAtEnd) return last;
    return last + math::normalized(last - currentPath[pathLength - 2]) * p;
  }
  Vec3 a = currentPath[i], b = currentPath[i + 1];
  float d = segmentLengths_[i];
  // Points that coincide give the segment's end instead of a division by zero.
  float t = d > 0 ? math::clamp01(p / d) : 1.0f;
  return a + (b - a) * t;
}

Vec3 FollowFreePath::pointInFront(float distance) const { return pointAt(index, progress + distance, Mode::continueAfterEnd); }

void FollowFreePath::move(float distance) {
  if (!hasPath_ || math::approximately(distance, 0)) return;
  progress += distance;
  advance(index, progress);
  updatePositionAndHeading();
  // The flags change before the listeners are called, so a listener may set a new path from
  // pathEnded() without having it dropped here. In continueAfterEnd mode the path is kept, and
  // `progress` goes on growing beyond the last point.
  if (index + 1 >= pathLength && !pathEnded_) {
    pathEnded_ = true;
    if (mode == Mode::stopAtEnd) hasPath_ = false;
    callbacks_.forEach([&](Callback& c) { c.pathEnded(*this); });
  }
}

float FollowFreePath::smoothingTimeDecrease(Vec3 position) const {
  Vec3 a = pointAt(index, 0, mode), b = pointAt(index + 1, 0, mode);
  float segment = math::magnitude(a - b);
  // On the last point both lookups give the same place. Returning the full time leaves no
  // smoothing and avoids dividing by zero.
  if (segment < 0.0001f) return rotationSmoothTime;
  float flown = math::magnitude(a - position) / segment;
  // Grows from 0 over the last points. With 20 points, index 17 and half the segment flown it is
  // (0.5 + 17 - 20 + 5) / 5 = 0.5, so half the smoothing time is taken off; before index 15 the
  // value is negative and is clamped to 0.
  float r = rotationSmoothTime * ((flown + index - pathLength + overPoints) / overPoints);
  if (std::isnan(r)) {
    Log::info("Nan at " + std::to_string(index) + "! pointBefore: " + describe(a) + ", pointAfter: " + describe(b),
              &object());
    return 0;
  }
  return math::clamp(r, 0.0f, rotationSmoothTime);
}

void FollowFreePath::updatePositionAndHeading() {
  Vec3 position = pointAt(index, progress, mode);
  // Extrapolates even in stopAtEnd mode, so that the heading still has a direction when the object
  // nears or reaches the last point.
  Vec3 ahead = pointAt(index, progress + lookAhead, Mode::continueAfterEnd);
  Vec3 target = math::normalized(ahead - position);
  float decrease = math::clamp(smoothingTimeDecrease(position), 0.0f, rotationSmoothTime);
  currentForwardPoint = math::smoothDamped(currentForwardPoint, target, forwardPointVelocity, rotationSmoothTime - decrease,
                                           std::numeric_limits<float>::infinity(), engine().clock().deltaTime());
  // A heading close to zero, as it may be while swinging round to the opposite direction, defines
  // no rotation, so the old one is kept.
  if (math::magnitude(currentForwardPoint) > 0.01f)
    transform().setPositionAndRotation(position, math::lookRotation(currentForwardPoint, math::up));
  else
    transform().setPosition(position);
  callbacks_.forEach([&](Callback& c) { c.updatedPosition(*this); });
}

void FollowFreePath::endPathAtCurrentPoint(bool andFlattenRest, float toHeight) {
  if (andFlattenRest)
    for (int i = std::max(index - 1, 0); i < pathLength; ++i) currentPath[i].y = toHeight;
  // Set here so that move() does not announce the end of the shortened path.
  pathEnded_ = true;
  pathLength = std::max(index + 1, 2);
  // Point index - 1 may have moved, which also changes the segment leading to it, index - 2.
  measureSegmentsFrom(index - 2);
}
