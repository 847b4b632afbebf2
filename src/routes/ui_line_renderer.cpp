/*
 * Draws a world-space path as a row of dots on the canvas, optionally joined by solid strips.
 * populateMesh projects the path into canvas units, then steps along it with nextPosition, sizing
 * each dot by scaleAt so that the line fades at its ends. The triangles collect in vertexStream
 * and are copied to the mesh at the end. Each LinePosition points into visualizePoints, so that
 * list must stay unchanged during the walk.
 */
#include "routes/ui_line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace {
float segmentLength(const std::vector<Vec3>& points, int32_t index) {
  return glm::length(points[static_cast<size_t>(index) + 1] - points[static_cast<size_t>(index)]);
}
}  // namespace

// An index at or past the last point gives the last point, and an empty list gives the origin, so
// the segment read below has both its ends.
Vec3 UILineRenderer::LinePosition::point() const {
  const std::vector<Vec3>& p = *points;
  auto i = static_cast<size_t>(index);
  if (i + 1 >= p.size()) return p.empty() ? Vec3{0, 0, 0} : p.back();
  float length = segmentLength(p, index);
  float t = length > 0 ? math::clamp01(progress / length) : 0;
  return math::lerpUnclamped(p[i], p[i + 1], t);
}

UILineRenderer::UILineRenderer() {
  vertexStream.reserve(vertexCapacity);
  raycastTarget = false;
}

void UILineRenderer::showWarningIcon() {
  if (RectTransform* icon = warningIcon.get()) icon->object().setActive(true);
}

// Carries progress beyond a segment's end into the segments after it: with lengths 4 and 10, index
// 0 and progress 7 become index 1 and progress 3. Past the end of the line it returns false and
// leaves `out` as it was.
bool UILineRenderer::correctedPosition(const std::vector<Vec3>& points, int32_t index, float progress,
                                       LinePosition& out) {
  auto segments = static_cast<int32_t>(points.size()) - 1;
  while (index < segments && progress > segmentLength(points, index)) {
    progress -= segmentLength(points, index);
    ++index;
  }
  if (index < 0 || index >= segments) return false;
  out = {index, progress, &points};
  return true;
}

// `distance` is measured along the line, `minimumGap` straight across from the start. Where a bend
// brings the candidate too close, the search goes on until the gap is wide enough or the line
// ends. On false, `out` may hold a rejected candidate and must not be used.
bool UILineRenderer::nextPosition(const LinePosition& from, float distance, float minimumGap, LinePosition& out) {
  Vec3 start = from.point();
  for (;;) {
    if (!correctedPosition(*from.points, from.index, from.progress + distance, out)) return false;
    if (glm::length(out.point() - start) >= minimumGap) return true;
    distance += 5;  // the line bends back: look further along
  }
}

float UILineRenderer::scaleAt(const LinePosition& q, float length, size_t pointCount) const {
  float t = (length > 0 ? q.progress / length : 0) +
            (pointCount > 0 ? static_cast<float>(q.index) / static_cast<float>(pointCount) : 0);
  float f = fadeDistance;
  // With a fade of 0.1 and an end at 1, t = 0.95 gives half size. A fade of 0 answers full size
  // here, which avoids 0 / 0 when t lies exactly on a limit.
  auto ramp = [f](float inside) { return f > 0 ? inside / f : 1.0f; };
  float a = t < endProgress - f ? 1 : (t > endProgress ? 0 : ramp(endProgress - t));
  float b = t - startProgress > f ? 1 : (t < startProgress ? 0 : ramp(t - startProgress));
  return std::min(a, b);
}

Vec3 UILineRenderer::project(const Mat4& viewProjection, Vec2 pixels, Vec3 w, float s) {
  Vec4 c = viewProjection * Vec4{w.x, w.y, w.z, 1};
  // Dividing by c.w gives −1 … 1 across the view, which is moved to 0 … 1, scaled to pixels and
  // divided by the canvas scale. For 0.5 on a view 800 pixels wide at scale 2, x is 0.75 * 800 / 2
  // = 300.
  return {(c.x / c.w + 1) * 0.5f * pixels.x / s, (c.y / c.w + 1) * 0.5f * pixels.y / s, 0};
}

void UILineRenderer::addDot(Vec3 at, float scale) {
  float h = quadSize * scale / 2;
  const Vec2 offsets[4] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
  UIVertex corners[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = cachedQuadVertexBuffer[static_cast<size_t>(i)];
    corners[i].position = Vec2{at} + offsets[i];
  }
  // Two triangles share the diagonal from corner 0 to corner 2; the corner order must match the
  // texture coordinates in the cached quad.
  for (int i : {0, 1, 2, 0, 2, 3}) vertexStream.push_back(corners[i]);
}

void UILineRenderer::addStrip(Vec3 a, Vec3 b, float scaleA, float scaleB) {
  // The cross product with the z axis turns the direction a quarter turn within the canvas plane:
  // (1, 0, 0) gives (0, 1, 0).
  Vec3 n = math::normalized(glm::cross(b - a, Vec3{0, 0, -1}));
  Vec2 across{n};
  Vec2 aPlus = Vec2{a} + across * lineWidth * scaleA / 2.0f, aMinus = Vec2{a} - across * lineWidth * scaleA / 2.0f;
  Vec2 bMinus = Vec2{b} - across * lineWidth * scaleB / 2.0f, bPlus = Vec2{b} + across * lineWidth * scaleB / 2.0f;
  UIVertex v = cachedQuadVertexBuffer[0];
  // Every corner samples the middle of the texture, so the strip takes one even colour instead of
  // the dot's shape.
  v.uv = {0.5f, 0.5f};
  for (Vec2 p : {aMinus, aPlus, bPlus, aMinus, bPlus, bMinus}) {
    v.position = p;
    vertexStream.push_back(v);
  }
}

void UILineRenderer::populateMesh(UIMesh& mesh) {
  vertexStream.clear();
  // The colour is baked into the cached quad, so a new colour shows only once quadCached_ has been
  // cleared.
  if (!quadCached_) {
    Color c = color();
    cachedQuadVertexBuffer = {UIVertex{{0, 0}, {0, 0}, c}, UIVertex{{0, 0}, {0, 1}, c}, UIVertex{{0, 0}, {1, 1}, c},
                              UIVertex{{0, 0}, {1, 0}, c}};
    quadCached_ = true;
  }
  Camera* cam = camera.get();
  if (!cam) cam = Camera::main(scene());
  const std::vector<Vec3>& source = !path.empty() ? path : testLine;
  if (source.empty() || !cam) return;

  float s = canvasScale();
  visualizePoints.clear();
  Mat4 viewProjection = cam->projectionMatrix() * cam->worldToCameraMatrix();
  Vec2 pixels{cam->pixelWidth(), cam->pixelHeight()};
  for (Vec3 p : source) visualizePoints.push_back(project(viewProjection, pixels, p, s));
  float length = 0;
  for (size_t i = 1; i < visualizePoints.size(); ++i)
    length += glm::length(visualizePoints[i] - visualizePoints[i - 1]);
  size_t n = visualizePoints.size();

  LinePosition at{0, 0, &visualizePoints};
  LinePosition next;
  // Room for 12 vertices is one dot and one strip of 6 each, so the stream stays within its
  // capacity. The line's first point gets no dot of its own.
  while (vertexStream.size() + 12 <= vertexCapacity && nextPosition(at, pointSpacing, pointSpacing, next)) {
    float k = scaleAt(next, length, n);
    addDot(next.point(), k);
    if (enableSolidLines) addStrip(at.point(), next.point(), scaleAt(at, length, n), k);
    at = next;
  }
  if (RectTransform* icon = warningIcon.get()) {
    LinePosition middle;
    // Half the projected length puts the icon midway along the line; without a segment the icon
    // stays where it was.
    if (correctedPosition(visualizePoints, 0, length / 2, middle)) icon->setAnchoredPosition(Vec2{middle.point()});
  }

  UIMeshPart& part = mesh.part(texture ? texture : defaultDotTexture());
  part.vertices.assign(vertexStream.begin(), vertexStream.end());
  part.indices.resize(part.vertices.size());
  // Triangles are written out in full with no shared vertices, so the indices simply count up.
  for (size_t i = 0; i < part.indices.size(); ++i) part.indices[i] = static_cast<uint32_t>(i);
}

namespace {
// The dot every line without a texture of its own is drawn with, made once a run.
struct LineDot : SharedAsset {
  std::shared_ptr<Texture> texture;
};

std::shared_ptr<Texture> makeDot() {
  auto t = std::make_shared<Texture>();
  t->name = "line dot";
  t->width = t->height = 16;
  t->pixels.resize(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // A rounded square: opaque inside, a one-pixel soft rim.
      float dx = std::max(0.0f, std::fabs(x + 0.5f - 8) - 4.5f), dy = std::max(0.0f, std::fabs(y + 0.5f - 8) - 4.5f);
      float edge = std::sqrt(dx * dx + dy * dy);
      // Along a side's middle the outermost pixel has edge 3 and alpha 0, and the next has edge 2
      // and alpha 255. Near a corner, pixel (1, 1) has edge 2.83 and alpha 43, which rounds the
      // square.
      auto alpha = static_cast<uint8_t>(255 * math::clamp01(3.0f - edge));
      uint8_t* p = &t->pixels[static_cast<size_t>((y * 16 + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = alpha;
    }
  return t;
}
}  // namespace

std::shared_ptr<Texture> UILineRenderer::defaultDotTexture() const {
  LineDot& dot = engine().shared<LineDot>();
  if (!dot.texture) dot.texture = makeDot();
  return dot.texture;
}
