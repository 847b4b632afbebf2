/*
 * Expands a 32-bit seed into four words of state and steps them with xorshift128. Floats,
 * integers, points and rotations are all built on nextUInt, so the number and order of calls
 * decide what each later draw returns.
 */
#include "engine/random.h"

#include <cmath>

void Random::initState(uint32_t seed) {
  // Spread the seed over the four words with splitmix64, so near seeds give unrelated sequences; never all zero.
  uint64_t z = seed;
  auto next = [&z]() {
    z += 0x9e3779b97f4a7c15ull;
    uint64_t v = z;
    v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ull;
    v = (v ^ (v >> 27)) * 0x94d049bb133111ebull;
    return v ^ (v >> 31);
  };
  uint64_t a = next(), b = next();
  state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
            static_cast<uint32_t>(b >> 32) | 1u};
}

uint32_t Random::nextUInt() {
  uint32_t t = state_.x ^ (state_.x << 11);
  state_.x = state_.y;
  state_.y = state_.z;
  state_.z = state_.w;
  state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
  return state_.w;
}

// Keeps 23 bits, which a float holds exactly, and divides by the largest such number, so both 0
// and 1 can come up.
float Random::value() { return static_cast<float>(nextUInt() & 0x7fffffu) / static_cast<float>(0x7fffffu); }

int Random::range(int minInclusive, int maxExclusive) {
  // An empty range returns before drawing, so the sequence does not advance. For range(3, 7) the
  // span is 4 and results run from 3 to 6.
  if (maxExclusive <= minInclusive) return minInclusive;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return minInclusive + static_cast<int>(nextUInt() % span);
}

float Random::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (math::sqrMagnitude(p) <= 1.0f) return p;
  }
}

Vec3 Random::onUnitSphere() {
  for (;;) {
    Vec3 p = insideUnitSphere();
    float len = math::magnitude(p);
    // Redraws points too near the centre, where dividing by a tiny length would magnify rounding.
    if (len > 1e-4f) return p / len;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Quat Random::rotation() { return math::euler(range(0.0f, 360.0f), range(0.0f, 360.0f), range(0.0f, 360.0f)); }
