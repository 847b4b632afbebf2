#pragma once
// Moves its object along a path of world points at `speed` × `speedModifier` units a second, turning it smoothly
// towards where the path goes, and tells its listeners when a path starts, after every move and at its end.
// Every airplane flies its routes with one. The path lives in one preallocated buffer of `capacity` points; the
// lengths of its segments are kept beside it, so a frame's lookups walk the path without a square root a step.
#include <vector>

#include "engine/component.h"
#include "engine/listeners.h"
#include "engine/math.h"

class Multilist;
class MultistepPath;

class FollowFreePath : public Component {
 public:
  enum class Mode {
    stopAtEnd = 0,        // the object stops on the last point and the path is given up
    continueAfterEnd = 1  // the object flies on beyond the last point along the last segment
  };

  class Callback {
   public:
    virtual ~Callback() = default;
    // A new path was set, before the first movement.
    virtual void pathStarted(FollowFreePath& path) {}
    // After every position and heading update.
    virtual void updatedPosition(FollowFreePath& path) {}
    // The last point was reached; once per path.
    virtual void pathEnded(FollowFreePath& path) {}
  };

  static constexpr int capacity = 1300;

  FollowFreePath();

  std::vector<Vec3> currentPath;  // `capacity` entries; the first pathLength count (change them through setPath)
  int pathLength = 0;
  Vec3 forwardPointVelocity{0, 0, 0};  // state of the heading smoothing
  Vec3 currentForwardPoint{0, 0, 0};   // the smoothed heading (a direction, not normalised)
  float progress = 0;                  // distance beyond point `index` towards point index + 1
  int index = 0;                       // the point at which the current segment starts
  Ref<MultistepPath> initialPath;      // flown from creation when set
  float speedModifier = 1;             // the wind's factor
  float speed = 1;                     // world units per second
  float rotationSmoothTime = 1;        // seconds of heading smoothing far from the path's end
  Mode mode = Mode::stopAtEnd;

  bool hasPath() const { return hasPath_; }
  bool pathEnded() const { return pathEnded_; }
  int currentIndex() const { return index; }
  // While above 0 the object does not move; raised and lowered in pairs.
  int disables() const { return disables_; }
  void setDisables(int disables) { disables_ = disables; }

  void addCallback(Callback& callback) { callbacks_.add(callback); }
  void removeCallback(Callback& callback) { callbacks_.remove(callback); }

  // Copies the points in (at most `capacity`) and starts the path.
  void setPath(const std::vector<Vec3>& points, Mode mode);
  // Copies the multilist's elements in, blended seams included; an empty one is refused with a log line.
  void setPath(const Multilist& points, Mode mode);
  // The object stops where it is; nothing is announced.
  void clearPath() { hasPath_ = false; }
  void move(float distance);
  // The path point `distance` units ahead of the current position, extrapolated beyond the end.
  Vec3 pointInFront(float distance) const;
  // Cuts the path short at the current point; with `andFlattenRest` the rest of it is put at `toHeight`.
  void endPathAtCurrentPoint(bool andFlattenRest, float toHeight);

  // The position `p` units beyond point `i`, in `mode` (what the object would reach).
  Vec3 pointAt(int i, float p, Mode mode) const;

  void onStart() override;
  void update() override;

 private:
  void startPath();
  void advance(int& i, float& p) const;
  void updatePositionAndHeading();
  float smoothingTimeDecrease(Vec3 position) const;
  void measureSegmentsFrom(int first);

  bool hasPath_ = false;
  bool pathEnded_ = false;
  int disables_ = 0;
  Listeners<Callback> callbacks_;
  std::vector<float> segmentLengths_;  // segmentLengths_[i]: from point i to point i + 1
};
