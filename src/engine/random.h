#pragma once
// The engine's seedable random source (xorshift128). Its state can be read and restored, so a caller can
// draw a reproducible sequence (a day's contract) without disturbing the game's own sequence.
#include <cstdint>

#include "engine/math.h"

class Random {
 public:
  struct State {
    uint32_t x = 0, y = 0, z = 0, w = 0;
    bool operator==(const State&) const = default;
  };

  explicit Random(uint32_t seed = 0) { initState(seed); }

  void initState(uint32_t seed);
  State state() const { return state_; }
  void setState(State s) { state_ = s; }

  uint32_t nextUInt();
  float value();                                // uniform in [0, 1]
  int range(int minInclusive, int maxExclusive);  // minInclusive when the range is empty
  float range(float minInclusive, float maxInclusive);
  Vec3 insideUnitSphere();
  Vec3 onUnitSphere();
  Vec2 insideUnitCircle();
  Quat rotation();

 private:
  State state_;
};
