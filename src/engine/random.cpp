#include "engine/random.h"

#include <cmath>

void Random::initState(uint32_t seed) {
  // Spread the seed over the four words the way a Mersenne-style initialiser does; never all zero.
  state_.x = seed;
  state_.y = state_.x * 1812433253u + 1;
  state_.z = state_.y * 1812433253u + 1;
  state_.w = state_.z * 1812433253u + 1;
}

uint32_t Random::nextUInt() {
  uint32_t t = state_.x ^ (state_.x << 11);
  state_.x = state_.y;
  state_.y = state_.z;
  state_.z = state_.w;
  state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
  return state_.w;
}

float Random::value() { return static_cast<float>(nextUInt() & 0x7fffffu) / static_cast<float>(0x7fffffu); }

int Random::range(int minInclusive, int maxExclusive) {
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
