/*
 * Predicts positions on the game clock by replaying a route follower's movement in fixed steps.
 * forecastOf picks one of three cases: standing still, flying straight on past the route's end, or
 * following the rest of the route. In the two flying cases flyAlong produces the samples, asking
 * WindField after each move for the factor of the next. Forecast then answers for a given time by
 * interpolating between samples.
 */
#include "solver/flight_forecast.h"

#include <cmath>

#include "level/airplane.h"
#include "level/planes_manager.h"
#include "routes/direction.h"
#include "routes/follow_free_path.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"

Forecast::Forecast(double start, double step, std::vector<Vec3> samples)
    : start_(start), step_(step), samples_(std::move(samples)) {}

// With a single sample the step has no effect on the result, but at() divides by it, so it must
// not be zero.
Forecast Forecast::standing(Vec3 at, double start) { return Forecast(start, 1.0 / 60.0, {at}); }

Vec3 Forecast::at(double time) const {
  if (samples_.empty()) return {0, 0, 0};
  // The time measured in samples: 0.025 s after the start at 1/60 s a step is 1.5, halfway between
  // samples 1 and 2.
  double f = (time - start_) / step_;
  if (f <= 0) return samples_.front();
  size_t i = static_cast<size_t>(f);
  if (i + 1 >= samples_.size()) return samples_.back();
  return math::lerpUnclamped(samples_[i], samples_[i + 1], static_cast<float>(f - static_cast<double>(i)));
}

Forecast Forecast::delayed(double seconds) const {
  Forecast later = *this;
  later.start_ += seconds;
  return later;
}

WindField::WindField(const HexGrid* grid) {
  if (!grid) return;
  for (const Ref<HexTile>& ref : grid->tiles)
    if (HexTile* tile = ref.get(); tile && tile->hasWind)
      windRotation_.emplace(tile->gridPoint, DirectionMethods::rotation(tile->windDirection));
}

float WindField::factor(Vec3 position, Vec3 direction) const {
  if (windRotation_.empty()) return 1;
  // The tile the game finds under the position: the first tile on that grid point wins there too.
  auto it = windRotation_.find(GridPoint(Vec3{position.x, 0, position.z}));
  // A move of almost no length has no usable heading, so it counts as calm.
  if (it == windRotation_.end() || math::magnitude(direction) < 1e-6f) return 1;
  return PlanesManager::windSpeedFactor(math::yawOf(direction), it->second);
}

std::vector<Vec3> flyAlong(const std::vector<Vec3>& path, int index, float progress, float speed, double step,
                           const WindField& wind, float modifier) {
  std::vector<Vec3> samples;
  if (path.empty()) return samples;
  int n = static_cast<int>(path.size());
  // Works on its own copies of index and progress, carrying progress over whole segments. Past the
  // last point it drops the remainder and returns index n - 1, which ends the flight loop.
  auto pointAt = [&](int i, float p) {
    while (i + 1 < n && math::distance(path[i], path[i + 1]) < p) {
      p -= math::distance(path[i], path[i + 1]);
      ++i;
    }
    if (i >= n - 1) return std::pair{path[n - 1], n - 1};
    float d = math::distance(path[i], path[i + 1]);
    return std::pair{path[i] + (path[i + 1] - path[i]) * (d > 0 ? math::clamp01(p / d) : 1.0f), i};
  };
  auto [position, at] = pointAt(index, progress);
  samples.push_back(position);
  // A bound well past any route: 1300 points a unit apart at the slowest wind.
  for (int frame = 0; frame < 20000 && at < n - 1; ++frame) {
    // Uses the factor left by the previous move; the new one is computed below from the move just
    // made. Swapping the two would shift the wind by a frame.
    progress += speed * modifier * static_cast<float>(step);
    // Surplus distance carries into the next segment: progress 1.3 on a segment of length 1
    // becomes 0.3 on the following one.
    while (index + 1 < n && math::distance(path[index], path[index + 1]) < progress) {
      progress -= math::distance(path[index], path[index + 1]);
      ++index;
    }
    Vec3 next;
    std::tie(next, at) = pointAt(index, progress);
    modifier = wind.factor(next, next - position);
    position = next;
    samples.push_back(position);
  }
  return samples;
}

Forecast forecastOf(const FollowFreePath& follower, Vec3 position, double now, double step, const WindField& wind) {
  if (!follower.hasPath() || follower.pathLength < 2) return Forecast::standing(position, now);
  // The follower's route is the first pathLength points, so points stored after them must not be
  // flown.
  std::vector<Vec3> path(follower.currentPath.begin(), follower.currentPath.begin() + follower.pathLength);
  if (follower.mode == FollowFreePath::Mode::continueAfterEnd && follower.pathEnded()) {
    // Flying on beyond its route's end, straight ahead: a minute of it is more than any plan looks at.
    Vec3 last = path.back(), ahead = math::normalized(last - path[path.size() - 2]);
    path = {position, position + ahead * follower.speed * 60.0f};
    return Forecast(now, step, flyAlong(path, 0, 0, follower.speed, step, wind));
  }
  return Forecast(now, step,
                  flyAlong(path, follower.index, follower.progress, follower.speed, step, wind, follower.speedModifier));
}
