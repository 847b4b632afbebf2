/*
 * Records a touchless run of a level as a list of dangers per frame, then answers whether a
 * position at a given time meets one. watch() collects collider columns and coil rings separately,
 * drops the colliders that were present and still throughout, and merges the rest into the frames.
 * meets() turns a time into a frame index using the start and step that watch() stored. An empty
 * timeline stands for no hazards.
 */
#include "solver/hazard_timeline.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "level/airplane.h"
#include "level/airport.h"
#include "level/hazards/tesla_coil.h"
#include "level/level_manager.h"
#include "solver/level_run.h"

namespace {
// The column must cover the shape's bounds from above. Horizontal extents of 3 and 4 give a box
// the half diagonal, 5, and other kinds the larger extent, 4. The centre's height is zeroed
// because meets() measures distance on the ground.
Danger columnOf(const WorldShape& shape) {
  Danger d;
  Vec3 c = shape.bounds.center, e = shape.bounds.extents;
  d.centre = {c.x, 0, c.z};
  d.radius = std::sqrt(e.x * e.x + e.z * e.z);
  if (shape.kind != WorldShape::Kind::box) d.radius = std::min(d.radius, std::max(e.x, e.z));  // round ones
  d.low = c.y - e.y;
  d.high = c.y + e.y;
  return d;
}

bool isHazardLayer(int layer) { return layer == layers::obstacles || layer == layers::triggers; }
}  // namespace

HazardTimeline HazardTimeline::watch(LevelRun& run) {
  HazardTimeline timeline;
  LevelManager* manager = run.manager();
  PhysicsWorld* physics = run.engine().scene().findService<PhysicsWorld>();
  if (!manager) return timeline;
  LogCapture quiet;
  // A level without hazards is not watched: nothing on the obstacle or trigger layers but the airplanes' and
  // airports' own parts (a hidden part counts: lightning waits unseen), and no Tesla coil.
  run.step();
  bool hasHazards = !run.engine().scene().findObjectsOfType<TeslaCoil>(true).empty();
  for (Collider* c : run.engine().scene().findObjectsOfType<Collider>(true))
    hasHazards = hasHazards || (isHazardLayer(c->object().layer()) && !c->object().getComponentInParent<Airplane>() &&
                                !c->object().getComponentInParent<Airport>());
  if (!hasHazards) return timeline;
  timeline.step_ = run.settings().fixedDt;
  // A bound in frames, so that a level which does not end without touches still stops the watch:
  // 120 seconds available plus 30, at 1/60 s, is about 9000 frames.
  auto limit = static_cast<int64_t>((manager->timeAvailable() + 30) / timeline.step_);
  // Per collider (by identity), its column in every frame it was there; a collider that stood still throughout is
  // scenery the routes already keep clear of (or harmless, like the airports' own probes).
  std::map<uint64_t, std::vector<std::pair<size_t, Danger>>> seen;
  // Parallel to frames_, one entry a frame. Rings wait here because they skip the stillness filter
  // that the columns go through after the run.
  std::vector<std::vector<Danger>> rings;
  while (!run.isOver() && run.frame() < limit) {
    run.step();
    size_t frame = timeline.frames_.size();
    // Taken after the step, so frame i of the timeline shows the level at start_ + i * step_.
    if (frame == 0) timeline.start_ = run.engine().clock().time();
    timeline.frames_.emplace_back();
    if (physics)
      for (Collider* c : physics->colliders())
        if (c->isActiveAndEnabled() && isHazardLayer(c->object().layer()) && !c->object().getComponentInParent<Airplane>())
          seen[(uint64_t{c->id().index} << 32) | c->id().generation].emplace_back(frame, columnOf(c->worldShape()));
    rings.emplace_back();
    for (TeslaCoil* coil : run.engine().scene().findObjectsOfType<TeslaCoil>())
      if (coil->fireTime) {
        Danger ring;
        Vec3 at = coil->transform().position();
        ring.centre = {at.x, 0, at.z};
        ring.radius = coil->easing.evaluate(*coil->fireTime / coil->growTime) * coil->maxScale * 0.5f;
        ring.ringWidth = coil->minDistanceToCircle;
        rings.back().push_back(ring);
      }
  }
  size_t frames = timeline.frames_.size();
  for (auto& [id, track] : seen) {
    bool always = track.size() == frames;
    bool still = std::all_of(track.begin(), track.end(), [&](const auto& s) {
      return math::distance(s.second.centre, track.front().second.centre) < 0.01f &&
             std::abs(s.second.radius - track.front().second.radius) < 0.01f;
    });
    // Both conditions are needed: a collider that stands still but is absent in some frames is a
    // hazard that comes and goes, and it stays.
    if (always && still) continue;
    for (const auto& [frame, danger] : track) timeline.frames_[frame].push_back(danger);
  }
  for (size_t f = 0; f < frames; ++f)
    timeline.frames_[f].insert(timeline.frames_[f].end(), rings[f].begin(), rings[f].end());
  // Dropping a list of empty frames lets isEmpty() report a level without hazards and meets()
  // return at once.
  if (std::all_of(timeline.frames_.begin(), timeline.frames_.end(), [](const auto& f) { return f.empty(); }))
    timeline.frames_.clear();
  return timeline;
}

bool HazardTimeline::meets(Vec3 p, double time, bool flying) const {
  if (frames_.empty()) return false;
  double f = (time - start_) / step_;
  if (f < 0) return false;
  // Rounds to the nearest frame, and a time beyond the recording uses the last frame, whose
  // dangers then count as staying in place.
  size_t i = std::min(static_cast<size_t>(std::lround(f)), frames_.size() - 1);
  for (const Danger& d : frames_[i]) {
    float ground = math::distance(Vec3{p.x, 0, p.z}, d.centre);
    if (d.isRing()) {
      // Distance to the ring's line counts, not to its centre. With radius 10, ringWidth 1 and
      // clearance 2, an airplane between 7 and 13 units out is struck, and one at 5 is already
      // inside and clear of it.
      if (flying && std::abs(ground - d.radius) < d.ringWidth + clearance) return true;
    } else if (ground < d.radius + clearance && p.y > d.low - clearance && p.y < d.high + clearance) {
      return true;
    }
  }
  return false;
}
