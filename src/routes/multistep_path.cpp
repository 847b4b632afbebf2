/*
 * Turns a chain of local points into world positions and answers questions about distance along
 * it. Measuring and sampling both read the one list from worldPoints(), where segment i runs from
 * entry i to entry i + 1. That list is built on first use and does not follow later changes: after
 * the object moves or points is edited, recalculateWorldPoints() must run before the next query,
 * as subdividePath does.
 */
#include "routes/multistep_path.h"

#include "engine/transform.h"
#include "routes/index_errors.h"
#include "routes/vector_extensions.h"

const std::shared_ptr<const PointList>& MultistepPath::worldPoints() {
  if (!worldPoints_) {
    auto list = std::make_shared<PointList>();
    list->reserve(points.size() + 1);
    list->push_back(transform().position());
    for (Vec3 p : points) list->push_back(transform().transformPoint(p));
    worldPoints_ = std::move(list);
  }
  return worldPoints_;
}

Vec3 MultistepPath::worldPoint(int index) {
  // The bounds come from points but the read goes to the cached list, so the two must be in step.
  if (index < 0 || index >= static_cast<int>(points.size()))
    throwIndexOutOfBounds(index, static_cast<long long>(points.size()));
  return (*worldPoints())[static_cast<size_t>(index) + 1];
}

Vec3 MultistepPath::endPoint() { return worldPoints()->back(); }

float MultistepPath::segmentLength(int pointIndex) {
  if (pointIndex < 0 || pointIndex >= static_cast<int>(points.size()))
    throwIndexOutOfBounds(pointIndex, static_cast<long long>(points.size()));
  const PointList& w = *worldPoints();
  return math::distance(w[static_cast<size_t>(pointIndex)], w[static_cast<size_t>(pointIndex) + 1]);
}

float MultistepPath::length() {
  const PointList& w = *worldPoints();
  float total = 0;
  for (size_t i = 1; i < w.size(); ++i) total += math::distance(w[i - 1], w[i]);
  return total;
}

float MultistepPath::localToPathProgress(int pointIndex, float progress) {
  float total = length();
  // A path of no length has only one place: its start.
  if (total <= 0) return 0;
  float before = 0;
  for (int i = 0; i < pointIndex; ++i) before += segmentLength(i);
  // With segments of length 2 and 6, index 1 and progress 0.5 give (2 + 3) / 8 = 0.625.
  return (before + segmentLength(pointIndex) * progress) / total;
}

Vec3 MultistepPath::lerp(float progress) {
  const PointList& w = *worldPoints();
  if (points.empty()) return w[0];
  float wanted = length() * progress;
  float passed = 0;
  for (size_t i = 1; i < w.size(); ++i) {
    float d = math::distance(w[i - 1], w[i]);
    // From progress 0 up, wanted is not below passed here, so a segment of no length fails the
    // test and d is above zero in the division.
    if (wanted < passed + d) return w[i - 1] + (w[i] - w[i - 1]) * math::clamp01((wanted - passed) / d);
    passed += d;
  }
  return endPoint();
}

Vec3 MultistepPath::averagedLerp(float progress) {
  float total = length();
  // Without length every sample is the same point, and the step would divide by zero.
  if (total <= 0) return lerp(progress);
  // On a straight path of length 10 with factor 1, s is 0.1. At progress 1 the samples lie at 8,
  // 9, 10, 10 and 10, so the mean is 9.4 and stops short of the end.
  float s = smoothingFactor / total;
  Vec3 sum = lerp(math::clamp01(progress - 2 * s)) + lerp(math::clamp01(progress - s)) + lerp(progress) +
             lerp(math::clamp01(progress + s)) + lerp(math::clamp01(progress + 2 * s));
  return sum / 5.0f;
}

float MultistepPath::closestPointOnPathProgress(Vec3 toPoint) {
  const PointList& w = *worldPoints();
  if (w.size() < 2) return 0;
  int bestSegment = 0;
  float bestT = 0;
  float bestDistance = 0;
  for (size_t i = 1; i < w.size(); ++i) {
    float t = Vector3Extensions::closestPointProgress(toPoint, w[i - 1], w[i]);
    float d = math::distance(toPoint, w[i - 1] + (w[i] - w[i - 1]) * t);
    // The first segment seeds the search; on equal distances the earlier segment stays.
    if (i == 1 || d < bestDistance) {
      bestSegment = static_cast<int>(i) - 1;
      bestT = t;
      bestDistance = d;
    }
  }
  return localToPathProgress(bestSegment, bestT);
}

void MultistepPath::subdividePath() {
  std::vector<Vec3> subdivided;
  subdivided.reserve(points.size() * 2);
  Vec3 previous{0, 0, 0};  // the object's own position, in local space
  for (Vec3 p : points) {
    // Points at 4 and 10 on one axis become 2, 4, 7 and 10.
    subdivided.push_back((previous + p) * 0.5f);
    subdivided.push_back(p);
    previous = p;
  }
  points = std::move(subdivided);
  // The cached world points no longer match the points.
  recalculateWorldPoints();
}
