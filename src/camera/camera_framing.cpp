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

Vec2 viewportPoint(Vec3 point, Vec3 position, Quat rotation, float fieldOfView, float aspect) {
  Vec3 local = glm::inverse(rotation) * (point - position);
  float tanUp = std::tan(fieldOfView * 0.5f * math::deg2rad), tanAcross = tanUp * aspect;
  float depth = std::max(local.z, 1e-4f);
  return {0.5f + 0.5f * local.x / (depth * tanAcross), 0.5f + 0.5f * local.y / (depth * tanUp)};
}

Vec3 fitCameraClearOf(std::span<const PointsClearOf> sets, Quat rotation, float fieldOfView, float aspect) {
  struct Kept {
    Vec3 point;
    const PointsClearOf* set;
    float top, bottom;  // the room it keeps off the top and the bottom edge
  };
  std::vector<Kept> kept;
  for (const PointsClearOf& set : sets)
    for (Vec3 p : set.points) kept.push_back({p, &set, set.margins.top, set.margins.bottom});
  // A point once kept off an edge stays kept, and its room only grows, so the fitting ends.
  Vec3 position{0, 0, 0};
  for (int round = 0; round < 16; ++round) {
    std::vector<FramedPoints> framed;  // points of the same room share a set
    for (const Kept& k : kept) {
      const ScreenMargins& edges = k.set->margins;
      auto same = std::find_if(framed.begin(), framed.end(), [&](const FramedPoints& f) {
        return f.margins.top == k.top && f.margins.bottom == k.bottom && f.margins.left == edges.left &&
               f.margins.right == edges.right;
      });
      if (same == framed.end()) {
        ScreenMargins m = edges;
        m.top = k.top;
        m.bottom = k.bottom;
        framed.push_back({{}, m});
        same = framed.end() - 1;
      }
      same->points.push_back(k.point);
    }
    position = fitCamera(framed, rotation, fieldOfView, aspect);
    bool moved = false;
    for (Kept& k : kept) {
      Vec2 v = viewportPoint(k.point, position, rotation, fieldOfView, aspect);
      for (const ScreenBox& box : k.set->boxes) {
        if (!box.contains(v)) continue;
        bool atTop = box.top >= 1;
        float& room = atTop ? k.top : k.bottom;
        float needed = atTop ? 1 - box.bottom : box.top;
        if (needed <= room) continue;
        room = needed;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return position;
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
