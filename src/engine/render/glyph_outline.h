#pragma once
// A glyph's outline as closed polygons: a pen that takes the lines and quadratic and cubic Bézier curves of a font
// outline and flattens the curves into straight edges, no point of an edge further than `tolerance` from the true
// curve. Units are the caller's (em for a font's outlines, y up). A contour closes by itself: its last point joins
// its first.
//
//   GlyphOutline outline(0.001f);
//   font.outline(U'o', outline);      // or moveTo / lineTo / quadTo / cubicTo by hand
//   Mesh letter = makeGlyphMesh(outline, 0.2f);
#include <vector>

#include "engine/math.h"

class GlyphOutline {
 public:
  struct Contour {
    std::vector<Vec2> points;
    // Per point: it ends a line or a whole curve, where the outline may turn a corner. Points inside a flattened
    // curve never do.
    std::vector<bool> isJoin;
  };

  explicit GlyphOutline(float tolerance = 0.001f) : tolerance_(tolerance) {}

  void moveTo(Vec2 to);
  void lineTo(Vec2 to);
  void quadTo(Vec2 control, Vec2 to);
  void cubicTo(Vec2 control1, Vec2 control2, Vec2 to);

  // The contours drawn so far (this closes the open one); a contour with fewer than three points is dropped.
  const std::vector<Contour>& contours();
  float tolerance() const { return tolerance_; }
  // Pen movement to the next character, set by whoever draws the outline (em for a font).
  float advance = 0;

  // The area enclosed by a closed polygon, positive when it runs counter-clockwise (y up).
  static double signedArea(const std::vector<Vec2>& polygon);

 private:
  void add(Vec2 point, bool isJoin);
  void finishContour();

  float tolerance_;
  Vec2 pen_{0, 0};
  bool open_ = false;
  std::vector<Contour> contours_;
};
