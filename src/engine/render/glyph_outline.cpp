#include "engine/render/glyph_outline.h"

#include <algorithm>
#include <cmath>

namespace {

// Segments enough that a flattened Bézier curve stays within the tolerance (Wang's bound: it grows with the
// curve's largest second difference). `degreeFactor` is n (n - 1) / 8 for a curve of degree n.
int segmentsFor(float secondDifference, float degreeFactor, float tolerance) {
  if (tolerance <= 0) return 64;
  float n = std::ceil(std::sqrt(degreeFactor * secondDifference / tolerance));
  return std::clamp(static_cast<int>(n), 1, 64);
}

}  // namespace

void GlyphOutline::add(Vec2 point, bool isJoin) {
  Contour& c = contours_.back();
  if (!c.points.empty() && c.points.back() == point) {
    // A zero-length edge: keep one point, a corner if either was one.
    if (isJoin) c.isJoin.back() = true;
    return;
  }
  c.points.push_back(point);
  c.isJoin.push_back(isJoin);
}

void GlyphOutline::moveTo(Vec2 to) {
  finishContour();
  contours_.emplace_back();
  open_ = true;
  add(to, true);
  pen_ = to;
}

void GlyphOutline::lineTo(Vec2 to) {
  if (!open_) moveTo(pen_);
  add(to, true);
  pen_ = to;
}

void GlyphOutline::quadTo(Vec2 control, Vec2 to) {
  if (!open_) moveTo(pen_);
  Vec2 from = pen_;
  int n = segmentsFor(glm::length(from - 2.0f * control + to), 0.25f, tolerance_);
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
    add(u * u * from + 2 * u * t * control + t * t * to, i == n);
  }
  pen_ = to;
}

void GlyphOutline::cubicTo(Vec2 control1, Vec2 control2, Vec2 to) {
  if (!open_) moveTo(pen_);
  Vec2 from = pen_;
  float d = std::max(glm::length(from - 2.0f * control1 + control2), glm::length(control1 - 2.0f * control2 + to));
  int n = segmentsFor(d, 0.75f, tolerance_);
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
    add(u * u * u * from + 3 * u * u * t * control1 + 3 * u * t * t * control2 + t * t * t * to, i == n);
  }
  pen_ = to;
}

void GlyphOutline::finishContour() {
  if (!open_) return;
  open_ = false;
  Contour& c = contours_.back();
  // Fonts close a contour by drawing back to its start: that point is already the first.
  if (c.points.size() > 1 && c.points.back() == c.points.front()) {
    if (c.isJoin.back()) c.isJoin.front() = true;
    c.points.pop_back();
    c.isJoin.pop_back();
  }
  // A point on the straight line between its neighbours adds nothing but a seam: walls and caps would not meet.
  for (size_t i = 0; c.points.size() >= 3 && i < c.points.size();) {
    size_t n = c.points.size();
    const Vec2& a = c.points[(i + n - 1) % n];
    const Vec2& b = c.points[i];
    const Vec2& d = c.points[(i + 1) % n];
    double turn = (static_cast<double>(b.x) - a.x) * (static_cast<double>(d.y) - a.y) -
                  (static_cast<double>(b.y) - a.y) * (static_cast<double>(d.x) - a.x);
    if (turn != 0) {
      ++i;
      continue;
    }
    c.points.erase(c.points.begin() + static_cast<ptrdiff_t>(i));
    c.isJoin.erase(c.isJoin.begin() + static_cast<ptrdiff_t>(i));
    if (i > 0) --i;  // the point before may now lie on a line too
  }
  if (c.points.size() < 3) contours_.pop_back();
}

const std::vector<GlyphOutline::Contour>& GlyphOutline::contours() {
  finishContour();
  return contours_;
}

double GlyphOutline::signedArea(const std::vector<Vec2>& polygon) {
  double twice = 0;
  for (size_t i = 0, n = polygon.size(); i < n; ++i) {
    const Vec2& a = polygon[i];
    const Vec2& b = polygon[(i + 1) % n];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return twice / 2;
}
