#pragma once
// Where the level's hazards are over time, as a run without touches shows them: every collider on the obstacle and
// trigger layers that moves, comes or goes (tornadoes, lava blobs, gates' doors, lightning), as a column on the
// ground with its height range, and every Tesla coil's growing ring. Nothing the player does moves them (unless
// an airplane is caught, which a plan avoids anyway), so a flight planned against the timeline meets them where
// the game will. World units, game seconds.
#include <vector>

#include "engine/math.h"

class LevelRun;

struct Danger {
  Vec3 centre{0, 0, 0};  // on the ground
  float radius = 0;
  float low = 0, high = 0;  // heights it spans (a ring: all)
  float ringWidth = -1;     // a ring: airplanes this near its line are struck; otherwise a solid column
  bool isRing() const { return ringWidth >= 0; }
};

class HazardTimeline {
 public:
  static constexpr float clearance = 2.0f;  // an airplane's radius and a margin

  // Runs `run` from its start without touches to the level's time (and half a minute more), watching.
  static HazardTimeline watch(LevelRun& run);

  bool isEmpty() const { return frames_.empty(); }
  // Whether an airplane at `p` at game time `time` meets a hazard; rings strike only a flying airplane.
  bool meets(Vec3 p, double time, bool flying) const;

 private:
  double start_ = 0, step_ = 1.0 / 60.0;
  std::vector<std::vector<Danger>> frames_;  // the dangers present in each frame
};
