#pragma once
// Where a moving thing will be from now on, on the level's game clock: positions one frame step apart, then
// standing at the last one for good (an airplane that has landed, or one that waits at its airport). The solver
// checks a planned flight against the forecasts of everything else in the air before it tries it in the game.
// World units, game seconds.
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "routes/grid_point.h"

class FollowFreePath;
class HexGrid;

class Forecast {
 public:
  Forecast() = default;
  Forecast(double start, double step, std::vector<Vec3> samples);
  // Standing at one place from `start` on.
  static Forecast standing(Vec3 at, double start);

  double start() const { return start_; }
  double step() const { return step_; }
  // The time of the last sample: from then on it stands still.
  double end() const { return start_ + step_ * static_cast<double>(samples_.empty() ? 0 : samples_.size() - 1); }
  const std::vector<Vec3>& samples() const { return samples_; }
  bool isEmpty() const { return samples_.empty(); }
  // Linear between samples; the first sample before the start, the last after the end.
  Vec3 at(double time) const;
  // The same flight begun `seconds` later (it stands at its first sample until then).
  Forecast delayed(double seconds) const;

 private:
  double start_ = 0;
  double step_ = 1.0 / 60.0;
  std::vector<Vec3> samples_;
};

// The wind's factor on a route follower's speed over the level's wind tiles (none: 1 everywhere).
class WindField {
 public:
  explicit WindField(const HexGrid* grid);
  // The factor for flying in `direction` over the ground under `position`.
  float factor(Vec3 position, Vec3 direction) const;
  bool isCalm() const { return windRotation_.empty(); }

 private:
  std::unordered_map<GridPoint, float> windRotation_;  // degrees, by tile
};

// The positions a route follower reaches frame by frame flying `path` from point `index` plus `progress` at
// `speed` units a second times the wind's factor (`modifier` for the first move, as the game sets it after each
// move for the next), as the game moves it, until the path's end.
std::vector<Vec3> flyAlong(const std::vector<Vec3>& path, int index, float progress, float speed, double step,
                           const WindField& wind, float modifier = 1);
// The forecast of a follower as it flies now, from game time `now`: standing when it has no path.
Forecast forecastOf(const FollowFreePath& follower, Vec3 position, double now, double step, const WindField& wind);
