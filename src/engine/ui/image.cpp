/*
 * Turns a sprite, or a plain colour when there is none, into a mesh for the image's rectangle: one
 * quad, a nine-part grid with fixed borders, or a part of the picture cut by a fill amount. The
 * setters ignore a value that is already set and otherwise mark the mesh dirty, so populateMesh
 * runs at the next request for the mesh and not in the setter. Positions and texture coordinates
 * are always cut by the same fractions, so a fill uncovers the sprite and does not squeeze it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"

void Image::setSprite(std::shared_ptr<const Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  setVerticesDirty();
  scene().markLayoutChanged();  // the preferred size is the sprite's
}

void Image::setType(Type type) {
  if (type == type_) return;
  type_ = type;
  setVerticesDirty();
}

void Image::setFillMethod(FillMethod method) {
  if (method == fillMethod_) return;
  fillMethod_ = method;
  setVerticesDirty();
}

void Image::setFillAmount(float amount) {
  // Clamped before the comparison, so pushing past 1 on an already full image causes no rebuild.
  amount = math::clamp01(amount);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  setVerticesDirty();
}

void Image::setFillOrigin(FillOrigin origin) {
  if (origin == fillOrigin_) return;
  fillOrigin_ = origin;
  setVerticesDirty();
}

void Image::setFillClockwise(bool clockwise) {
  if (clockwise == fillClockwise_) return;
  fillClockwise_ = clockwise;
  setVerticesDirty();
}

void Image::setPreserveAspect(bool preserve) {
  if (preserve == preserveAspect_) return;
  preserveAspect_ = preserve;
  setVerticesDirty();
}

void Image::setFillCenter(bool fill) {
  if (fill == fillCenter_) return;
  fillCenter_ = fill;
  setVerticesDirty();
}

void Image::setPixelsPerUnitMultiplier(float m) {
  // Zero and negative values are refused because addSliced divides by the multiplier.
  if (m <= 0 || m == pixelsPerUnitMultiplier_) return;
  pixelsPerUnitMultiplier_ = m;
  setVerticesDirty();
}

Vec2 Image::preferredSize() const { return sprite_ ? sprite_->size() : Vec2{0, 0}; }

void Image::setNativeSize() {
  if (sprite_) rectTransform().setSize(preferredSize());
}

Rect Image::drawingRect(Rect r) const {
  if (!preserveAspect_ || !sprite_ || sprite_->rect.height <= 0 || r.height <= 0) return r;
  float spriteAspect = sprite_->rect.width / sprite_->rect.height;
  float rectAspect = r.width / r.height;
  Vec2 c = r.center();
  // The wider shape keeps the full width and is centred vertically: a 200 x 100 sprite in a 100 x
  // 100 rectangle becomes 100 x 50, starting 25 above the bottom.
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    return {r.x, c.y - h / 2, r.width, h};
  }
  float w = r.height * spriteAspect;
  return {c.x - w / 2, r.y, w, r.height};
}

void Image::populateMesh(UIMesh& mesh) {
  Rect r = rectTransform().rect();
  // A sliced image without a sprite or a border falls through to the single quad below;
  // preserveAspect has no effect on a grid.
  if (type_ == Type::sliced && sprite_ && sprite_->hasBorder()) {
    addSliced(mesh, r);
    return;
  }
  if (type_ == Type::filled) {
    addFilled(mesh, drawingRect(r));
    return;
  }
  r = drawingRect(r);
  Rect uv = sprite_ ? sprite_->uvRect() : Rect{0, 0, 1, 1};
  mesh.addQuad(mesh.part(sprite_ ? sprite_->texture : nullptr), {r.x, r.y}, {r.xMax(), r.yMax()}, {uv.x, uv.y},
               {uv.xMax(), uv.yMax()}, color());
}

void Image::addSliced(UIMesh& mesh, Rect r) {
  const Sprite& s = *sprite_;
  // Borders are stored in sprite pixels: with pixelsPerUnit times the multiplier equal to 2, a
  // border of 20 pixels is drawn 10 units wide.
  float unitsPerPixel = 1 / (s.pixelsPerUnit * pixelsPerUnitMultiplier_);
  Vec4 b = s.border * unitsPerPixel;
  // A rectangle smaller than its borders shrinks them evenly instead of folding them over.
  if (b.x + b.z > r.width && b.x + b.z > 0) {
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, which leaves the middle
    // column empty.
    float k = r.width / (b.x + b.z);
    b.x *= k;
    b.z *= k;
  }
  if (b.y + b.w > r.height && b.y + b.w > 0) {
    float k = r.height / (b.y + b.w);
    b.y *= k;
    b.w *= k;
  }
  Rect uv = s.uvRect();
  auto tw = static_cast<float>(s.texture ? s.texture->width : 1), th = static_cast<float>(s.texture ? s.texture->height : 1);
  const float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
  const float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
  // Texture cuts use the unshrunk pixel borders, so a shrunken corner still shows its whole part
  // of the sprite.
  const float us[4] = {uv.x, uv.x + s.border.x / tw, uv.xMax() - s.border.z / tw, uv.xMax()};
  const float vs[4] = {uv.y, uv.y + s.border.y / th, uv.yMax() - s.border.w / th, uv.yMax()};
  UIMeshPart& part = mesh.part(s.texture);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter_) continue;
      // Skips columns and rows without area, such as those of a missing border or a squeezed-out
      // middle.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.addQuad(part, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color());
    }
}

void Image::addFilled(UIMesh& mesh, Rect r) {
  if (fillAmount_ <= 0) return;
  Rect uv = sprite_ ? sprite_->uvRect() : Rect{0, 0, 1, 1};
  UIMeshPart& part = mesh.part(sprite_ ? sprite_->texture : nullptr);
  float f = fillAmount_;
  if (fillMethod_ == FillMethod::horizontal) {
    float w = r.width * f, uw = uv.width * f;
    if (fillOrigin_ == 1)
      mesh.addQuad(part, {r.xMax() - w, r.y}, {r.xMax(), r.yMax()}, {uv.xMax() - uw, uv.y}, {uv.xMax(), uv.yMax()}, color());
    else
      mesh.addQuad(part, {r.x, r.y}, {r.x + w, r.yMax()}, {uv.x, uv.y}, {uv.x + uw, uv.yMax()}, color());
    return;
  }
  if (fillMethod_ == FillMethod::vertical) {
    float h = r.height * f, vh = uv.height * f;
    if (fillOrigin_ == 1)
      mesh.addQuad(part, {r.x, r.yMax() - h}, {r.xMax(), r.yMax()}, {uv.x, uv.yMax() - vh}, {uv.xMax(), uv.yMax()}, color());
    else
      mesh.addQuad(part, {r.x, r.y}, {r.xMax(), r.y + h}, {uv.x, uv.y}, {uv.xMax(), uv.y + vh}, color());
    return;
  }

  // A pie from the centre, worked out on the square [-1, 1]² and stretched onto the rectangle.
  static const float originAngles[4] = {-90, 0, 90, 180};  // bottom, right, top, left (degrees from +x, anticlockwise)
  // Wraps any origin into 0 to 3; the second step is for negatives, as % keeps the sign: -1
  // becomes 3.
  float start = originAngles[((fillOrigin_ % 4) + 4) % 4];
  float sweep = 360 * f;
  auto angleAt = [&](float t) { return fillClockwise_ ? start - t : start + t; };
  auto onSquare = [](float degrees) {
    float a = degrees * math::deg2rad;
    Vec2 d{std::cos(a), std::sin(a)};
    // Dividing by the larger component pushes the point from the circle out to the square's edge:
    // 45 degrees gives (1, 1).
    return d / std::max(std::fabs(d.x), std::fabs(d.y));
  };
  std::vector<std::pair<float, Vec2>> boundary;  // (distance along the sweep, point)
  boundary.push_back({0, onSquare(start)});
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float t = fillClockwise_ ? math::repeat(start - corner, 360) : math::repeat(corner - start, 360);
    // Corners inside the sweep need their own points, or the edge would cut straight across them.
    // One lying exactly at either end is left out, since the end points already cover it.
    if (t > 0 && t < sweep) boundary.push_back({t, onSquare(corner)});
  }
  // The start stays first and the end is appended after sorting. For a half fill clockwise from
  // the bottom, the corners at 225 and 135 degrees get distances 45 and 135, so the outline runs
  // bottom, lower left, upper left, top: the left half.
  std::sort(boundary.begin() + 1, boundary.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  boundary.push_back({sweep, onSquare(angleAt(sweep))});

  std::vector<Vec2> points{{0, 0}};
  for (const auto& [t, p] : boundary) points.push_back(p);
  std::vector<Vec2> positions, uvs;
  Vec2 c = r.center();
  for (Vec2 p : points) {
    // Maps -1..1 to 0..1 for the texture, so a point takes its colour from the same relative place
    // it has in the rectangle.
    Vec2 k = (p + Vec2{1, 1}) * 0.5f;
    positions.push_back({c.x + p.x * r.width * 0.5f, c.y + p.y * r.height * 0.5f});
    uvs.push_back({uv.x + k.x * uv.width, uv.y + k.y * uv.height});
  }
  mesh.addFan(part, positions, uvs, color());
}
