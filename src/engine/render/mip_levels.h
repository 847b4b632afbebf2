#pragma once
// Mipmap levels of an RGBA picture (8 bits a channel), made on the CPU. A driver's own mipmap generation draws
// each level with its shaders: a software rasteriser compiles those at the first picture it is asked for, which
// stalled the first frame by more than the whole scene took to load. Each texel is the linearly filtered sample
// of the level above at the texel's centre, with weights in 1/256 and each blend rounded, which is how the
// software rasteriser filters: its levels and these are the same bytes.
#include <cstdint>
#include <vector>

// The level below a w × h one: max(w / 2, 1) × max(h / 2, 1) texels, into `out` (resized).
void halveMipLevel(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& out);
