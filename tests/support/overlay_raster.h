#pragma once
// Draws overlay batches into a picture on the CPU, the way a backend is meant to: vertices in screen pixels (origin
// bottom-left), texture times vertex colour, straight alpha blended over what is there, the clip rectangle applied.
// Slow and simple: for tests that look at what the interface puts on the screen.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/overlay.h"
#include "engine/render/texture.h"

struct OverlayPicture {
  int width = 0, height = 0;
  std::vector<Color> pixels;  // rows bottom to top

  OverlayPicture(int w, int h, Color background) : width(w), height(h), pixels(static_cast<size_t>(w) * h, background) {}
  Color at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  void draw(const std::vector<OverlayBatch>& batches) {
    for (const OverlayBatch& b : batches) drawBatch(b);
  }

 private:
  static Color sample(const Texture& t, Vec2 uv) {
    int x = std::clamp(static_cast<int>(uv.x * t.width), 0, t.width - 1);
    int y = std::clamp(static_cast<int>(uv.y * t.height), 0, t.height - 1);
    return t.pixel(x, y);
  }

  void drawBatch(const OverlayBatch& b) {
    const Mesh& m = *b.mesh;
    const std::vector<uint32_t>& idx = m.triangles(0);
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      uint32_t t[3] = {idx[i], idx[i + 1], idx[i + 2]};
      Vec2 p[3];
      for (int k = 0; k < 3; ++k) p[k] = {m.vertices[t[k]].x, m.vertices[t[k]].y};
      float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
      if (std::fabs(area) < 1e-9f) continue;
      int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
      int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
      int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
      int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          Vec2 c{x + 0.5f, y + 0.5f};
          if (b.clipped && !b.clip.contains(c)) continue;
          // Barycentric weights; either winding counts.
          float w0 = ((p[1].x - c.x) * (p[2].y - c.y) - (p[2].x - c.x) * (p[1].y - c.y)) / area;
          float w1 = ((p[2].x - c.x) * (p[0].y - c.y) - (p[0].x - c.x) * (p[2].y - c.y)) / area;
          float w2 = 1 - w0 - w1;
          if (w0 < 0 || w1 < 0 || w2 < 0) continue;
          Vec2 uv = m.uv[t[0]] * w0 + m.uv[t[1]] * w1 + m.uv[t[2]] * w2;
          Color vc = m.colors[t[0]];  // interface meshes colour whole quads alike
          Color tex = b.texture ? sample(*b.texture, uv) : Color::white();
          Color src{tex.r * vc.r * b.tint.r, tex.g * vc.g * b.tint.g, tex.b * vc.b * b.tint.b, tex.a * vc.a * b.tint.a};
          Color& dst = pixels[static_cast<size_t>(y) * width + x];
          dst = {src.r * src.a + dst.r * (1 - src.a), src.g * src.a + dst.g * (1 - src.a),
                 src.b * src.a + dst.b * (1 - src.a), src.a + dst.a * (1 - src.a)};
        }
    }
  }
};
