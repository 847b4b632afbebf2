#include "camera/camera_framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float infinity = std::numeric_limits<float>::infinity();

struct Slopes {
  float acrossLow, acrossHigh, upLow, upHigh;
};

Slopes slopesFor(const ScreenMargins& m, float tanUp, float tanAcross) {
  // A margin of m at one edge moves that edge's plane in by 2m of the half-screen; margins that meet leave a sliver.
  auto in = [](float tangent, float margin) { return tangent * std::max(1 - 2 * margin, 0.01f); };
  return {in(tanAcross, m.left), in(tanAcross, m.right), in(tanUp, m.bottom), in(tanUp, m.top)};
}
}  // namespace

Vec3 fitCamera(std::span<const FramedPoints> sets, Quat rotation, float fieldOfView, float aspect) {
  Vec3 right = rotation * math::right, up = rotation * math::up, forward = rotation * math::forward;
  float tanUp = std::tan(fieldOfView * 0.5f * math::deg2rad), tanAcross = tanUp * aspect;
  // The camera at (A, B, C) in its own axes. A point p is inside when, with a = p·right − A, c = p·forward − C,
  // −lowSlope · c ≤ a ≤ highSlope · c, i.e. A + lowSlope · C ≤ p·right + lowSlope · p·forward and
  // highSlope · C − A ≤ highSlope · p·forward − p·right; likewise up the screen. Each point's slopes are its set's,
  // so the nearest depth C is the largest that leaves some A (and B) meeting every pair of bounds.
  struct Bound {
    float along, depth, lowSlope, highSlope;
  };
  std::vector<Bound> across, vertical;
  for (const FramedPoints& set : sets) {
    Slopes s = slopesFor(set.margins, tanUp, tanAcross);
    for (const Vec3& p : set.points) {
      float depth = glm::dot(p, forward);
      across.push_back({glm::dot(p, right), depth, s.acrossLow, s.acrossHigh});
      vertical.push_back({glm::dot(p, up), depth, s.upLow, s.upHigh});
    }
  }
  if (across.empty()) return {0, 0, 0};
  // For a camera depth C, the offsets along one axis that keep every point inside: [least, most].
  auto room = [](const std::vector<Bound>& bounds, float cameraDepth, float& least, float& most) {
    least = -infinity;
    most = infinity;
    for (const Bound& b : bounds) {
      least = std::max(least, b.along - b.highSlope * (b.depth - cameraDepth));
      most = std::min(most, b.along + b.lowSlope * (b.depth - cameraDepth));
    }
  };
  auto fits = [&](float cameraDepth) {
    float l1, m1, l2, m2;
    room(across, cameraDepth, l1, m1);
    room(vertical, cameraDepth, l2, m2);
    return l1 <= m1 && l2 <= m2;
  };
  // The room only grows as the camera backs away, so the nearest depth that fits is found by halving.
  float nearest = infinity;
  for (const Bound& b : across) nearest = std::min(nearest, b.depth);
  float far = nearest - 1;
  for (int i = 0; i < 64 && !fits(far); ++i) far = nearest - (nearest - far) * 2;
  float near = nearest;
  for (int i = 0; i < 60; ++i) {
    float mid = (near + far) * 0.5f;
    (fits(mid) ? far : near) = mid;
  }
  float l1, m1, l2, m2;
  room(across, far, l1, m1);
  room(vertical, far, l2, m2);
  return right * ((l1 + m1) * 0.5f) + up * ((l2 + m2) * 0.5f) + forward * far;
}

ViewDepths viewDepths(std::span<const FramedPoints> sets, Vec3 position, Quat rotation) {
  ViewDepths depths;
  Vec3 forward = rotation * math::forward;
  Vec3 lowest{infinity}, highest{-infinity};
  bool any = false;
  for (const FramedPoints& set : sets)
    for (const Vec3& p : set.points) {
      any = true;
      lowest = glm::min(lowest, p);
      highest = glm::max(highest, p);
      depths.farthest = std::max(depths.farthest, glm::dot(p - position, forward));
    }
  if (any) depths.center = glm::dot((lowest + highest) * 0.5f - position, forward);
  return depths;
}
