#include "routes/cylinder_line_renderer.h"

#include <cmath>

namespace {
constexpr float guideDistance = 10;  // how far beyond the ends the guide points lie

// Signed angle from a to b about the vertical axis, taken into 0 … 360.
float fullAngle(Vec3 a, Vec3 b) {
  float angle = math::signedAngle(a, b, math::up);
  return angle < 0 ? angle + 360 : angle;
}
}  // namespace

Vec3 CylinderLineRenderer::AngleOfCircle::GuidePointAtIndex::value() const {
  const int n = static_cast<int>(points.size());
  if (pointIndex < 0) return points[0] - math::normalized(points[1] - points[0]) * guideDistance;
  if (pointIndex >= n) return points[n - 1] + math::normalized(points[n - 1] - points[n - 2]) * guideDistance;
  return points[static_cast<size_t>(pointIndex)];
}

float CylinderLineRenderer::AngleOfCircle::value() const {
  Vec3 here = points[static_cast<size_t>(pointIndex)];
  Vec3 before = math::normalized(GuidePointAtIndex{points, pointIndex - 1}.value() - here);
  Vec3 after = math::normalized(GuidePointAtIndex{points, pointIndex + 1}.value() - here);
  return fullAngle(before, after) / 2 - fullAngle(before, Vec3{-1, 0, 0});
}

Vec3 CylinderLineRenderer::SubdividePath::PushAmountForPoint::value() const {
  const size_t k = static_cast<size_t>(pointIndex);
  Vec3 here = points[k];
  Vec3 next = k + 1 < points.size() ? points[k + 1] : here;
  Vec3 incoming = k == 0 ? next - here : here - points[k - 1];
  return math::normalized(incoming) * (math::distance(here, next) / 2);
}

Vec3 CylinderLineRenderer::SubdividePath::SmoothedPoint::value() const {
  const size_t k = static_cast<size_t>(pointIndex);
  Vec3 begin = points[k] + PushAmountForPoint{points, pointIndex}.value() * t;
  Vec3 end = k + 1 < points.size() ? points[k + 1] : points[k];
  return begin + (end - begin) * t;
}

void CylinderLineRenderer::SubdividePath::into(std::vector<Vec3>& out) const {
  // One subdivision samples every segment at its start (t = 0): the points themselves.
  if (points.size() <= 2 || subdivisions <= 1) {
    out.assign(points.begin(), points.end());
    return;
  }
  const size_t total = points.size() * static_cast<size_t>(subdivisions);
  out.resize(total);
  for (size_t j = 0; j < total; ++j) {
    int k = static_cast<int>(j / static_cast<size_t>(subdivisions));
    float t = static_cast<float>(j % static_cast<size_t>(subdivisions)) / static_cast<float>(subdivisions);
    out[j] = SmoothedPoint{points, k, t}.value();
  }
}

std::shared_ptr<Mesh> CylinderLineRenderer::meshForLine(std::span<const Vec3> line) {
  const int n = static_cast<int>(line.size());
  const int d = divisions;
  if (n < 2 || d < 1) return nullptr;
  if (!tube_) {
    tube_ = std::make_shared<Mesh>();
    tube_->name = "route tube";
    tube_->dynamic = true;
  }
  Mesh& mesh = *tube_;
  // Every ring is the same circle turned: its sines and cosines once per tube.
  ring_.resize(static_cast<size_t>(d));
  for (int k = 0; k < d; ++k) {
    float phi = 2 * math::pi / static_cast<float>(d) * static_cast<float>(k);
    ring_[static_cast<size_t>(k)] = {radius * std::sin(phi), radius * std::cos(phi)};
  }
  mesh.vertices.resize(static_cast<size_t>(n) * static_cast<size_t>(d));
  // A ring depends on its point, its two neighbours and on being an end ring. While a route is drawn most of it
  // stays as it was, so rings whose inputs are unchanged since the last build keep their vertices.
  const size_t built = builtFrom_.size();
  const bool sameCircle = builtDivisions_ == d && builtRadius_ == radius;
  auto samePoint = [&](int j) {
    return j < 0 || j >= n || (static_cast<size_t>(j) < built && line[static_cast<size_t>(j)] == builtFrom_[static_cast<size_t>(j)]);
  };
  for (int i = 0; i < n; ++i) {
    bool unchanged = sameCircle && static_cast<size_t>(i) < built && (i == n - 1) == (static_cast<size_t>(i) + 1 == built) &&
                     samePoint(i - 1) && samePoint(i) && samePoint(i + 1);
    if (unchanged) continue;
    float angle;
    if (i == 0 || i == n - 1) {
      angle = AngleOfCircle{line, i}.value();
    } else {
      // The same directions AngleOfCircle finds, without the guide-point detour inside the path.
      Vec3 before = math::normalized(line[static_cast<size_t>(i) - 1] - line[static_cast<size_t>(i)]);
      Vec3 after = math::normalized(line[static_cast<size_t>(i) + 1] - line[static_cast<size_t>(i)]);
      angle = fullAngle(before, after) / 2 - fullAngle(before, Vec3{-1, 0, 0});
    }
    float theta = angle * math::deg2rad;
    float cosTheta = std::cos(theta), sinTheta = std::sin(theta);
    Vec3 centre = line[static_cast<size_t>(i)];
    for (int k = 0; k < d; ++k) {
      Vec2 r = ring_[static_cast<size_t>(k)];
      // Upright circle starting at the top, turned about the vertical axis by the ring angle.
      mesh.vertices[static_cast<size_t>(i * d + k)] = centre + Vec3{r.x * cosTheta, r.y, -r.x * sinTheta};
    }
  }
  builtFrom_.assign(line.begin(), line.end());
  builtRadius_ = radius;
  std::vector<uint32_t>& triangles = mesh.triangles(0);
  // The triangles depend only on the number of rings and their size: rebuilt when either changes.
  const size_t indexCount = static_cast<size_t>(n - 1) * static_cast<size_t>(d) * 6;
  bool sameTopology = triangles.size() == indexCount && builtDivisions_ == d;
  builtDivisions_ = d;
  triangles.resize(indexCount);
  for (int i = 0; i + 1 < n && !sameTopology; ++i)
    for (int k = 0; k < d; ++k) {
      uint32_t here = static_cast<uint32_t>(i * d + k);
      uint32_t around = static_cast<uint32_t>(i * d + (k + 1) % d);
      uint32_t ahead = here + static_cast<uint32_t>(d);
      uint32_t aheadAround = around + static_cast<uint32_t>(d);
      size_t at = static_cast<size_t>(6 * (i * d + k));
      triangles[at] = here;
      triangles[at + 1] = ahead;
      triangles[at + 2] = around;
      triangles[at + 3] = around;
      triangles[at + 4] = ahead;
      triangles[at + 5] = aheadAround;
    }
  mesh.markChanged();
  return tube_;
}

void CylinderLineRenderer::drawLine(std::span<const Vec3> line) {
  if (line.data() != originalPoints.data()) originalPoints.assign(line.begin(), line.end());
  SubdividePath{originalPoints, 1, 0.3f}.into(points);
  std::shared_ptr<Mesh> mesh = meshForLine(points);
  if (meshRenderer) meshRenderer->mesh = std::move(mesh);
}

void CylinderLineRenderer::clearPath() {
  if (meshRenderer) meshRenderer->mesh = nullptr;
}

void CylinderLineRenderer::setWarningColor(bool warning) {
  if (meshRenderer) meshRenderer->setSharedMaterial(warning ? warningMaterial : normalMaterial);
}
