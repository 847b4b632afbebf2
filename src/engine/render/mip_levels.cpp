/*
 * Halves an RGBA picture by bilinear filtering. The sample positions and weights are worked out
 * once per axis, then each output channel is blended across two rows and the results blended down.
 */
#include "engine/render/mip_levels.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a texel of the smaller level samples the larger along one axis: the two texels and the weight of the
// second, in 1/256.
struct Tap {
  int first, second, weight;
};

std::vector<Tap> taps(int from, int to) {
  std::vector<Tap> out(static_cast<size_t>(to));
  double scale = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    // Maps texel centres to texel centres. From 5 texels to 2 the scale is 2.5, so texel 0 samples
    // at 0.75 (texels 0 and 1, weight 192) and texel 1 at 3.25 (texels 3 and 4, weight 64).
    double at = std::max((i + 0.5) * scale - 0.5, 0.0);
    int first = static_cast<int>(std::floor(at));
    int weight = static_cast<int>(std::lround((at - first) * 256.0));
    // Clamping lets an axis of one texel use that texel twice.
    out[i] = {std::min(first, from - 1), std::min(first + 1, from - 1), weight};
  }
  return out;
}

// Adding 128 rounds to nearest: 10 and 13 at weight 128 give 12.
int blend(int a, int b, int weight) { return a + (((b - a) * weight + 128) >> 8); }

}  // namespace

void halveMipLevel(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& out) {
  int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
  out.resize(static_cast<size_t>(w) * h * 4);
  std::vector<Tap> across = taps(width, w), down = taps(height, h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row0 = pixels + static_cast<size_t>(down[y].first) * width * 4;
    const uint8_t* row1 = pixels + static_cast<size_t>(down[y].second) * width * 4;
    uint8_t* dst = out.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      const Tap& t = across[x];
      for (int c = 0; c < 4; ++c) {
        int top = blend(row0[t.first * 4 + c], row0[t.second * 4 + c], t.weight);
        int bottom = blend(row1[t.first * 4 + c], row1[t.second * 4 + c], t.weight);
        dst[x * 4 + c] = static_cast<uint8_t>(blend(top, bottom, down[y].weight));
      }
    }
  }
}
