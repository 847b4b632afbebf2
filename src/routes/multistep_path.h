#pragma once
// An authored chain of points on a scene object (take-off and landing approaches, an airplane's forward run, a
// snap point's entry). The path starts at the object's own position and runs through `points`, which are in the
// object's local space (position, rotation and scale apply). Segment 0 runs from the object to points[0].
// World points are computed once and cached; the cached list is shared with the Multilists built from it, so
// recalculating hands out a new list and leaves routes already built untouched.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "routes/multilist.h"

class MultistepPath : public Component {
 public:
  float smoothingFactor = 1;  // world units between the samples averagedLerp takes
  std::vector<Vec3> points;

  // [object position, world point 0, world point 1, …], from the cache.
  const std::shared_ptr<const PointList>& worldPoints();
  // The cache is dropped; the next use computes it from the present transform.
  void recalculateWorldPoints() { worldPoints_.reset(); }

  // points[index] in world space; outside 0 … points.size()−1 fails.
  Vec3 worldPoint(int index);
  // The last point, or the object's position for an empty path.
  Vec3 endPoint();
  // Sum of the segment lengths; 0 for an empty path.
  float length();
  float segmentLength(int pointIndex);
  // The fraction of the whole path at fraction `progress` of segment `pointIndex`; 0 for a path of no length.
  float localToPathProgress(int pointIndex, float progress);
  // The point at fraction `progress` of the length: the start below 0, the end from 1 on.
  Vec3 lerp(float progress);
  // The mean of lerp at progress − 2s … progress + 2s in steps of s = smoothingFactor / length; the shifted
  // arguments are clamped to 0 … 1.
  Vec3 averagedLerp(float progress);
  // The path fraction of the path point nearest to `toPoint`; 0 for an empty path.
  float closestPointOnPathProgress(Vec3 toPoint);
  // Halves every segment by inserting midpoints, in local space: n points become 2n.
  void subdividePath();

 private:
  std::shared_ptr<const PointList> worldPoints_;
};
