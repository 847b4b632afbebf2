/*
 * Each progress call picks one of three paths by which transforms are set, and moves the object to
 * the point for that progress. The done call then places it on the end that belongs to the
 * direction of the run.
 */
#include "anim/position_animation.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/world_centre.h"

namespace {
// A missing object counts as the world origin.
Vec3 worldPositionOf(const SceneObject* object) { return object ? object->transform().position() : Vec3{0, 0, 0}; }

// An interface rectangle is aimed at by its middle, anything else by its position.
Vec3 targetPointOf(const SceneObject* object) {
  if (!object) return Vec3{0, 0, 0};
  if (auto* centre = object->getComponent<WorldCentre>()) return centre->worldCentre();
  return object->transform().position();
}
}  // namespace

bool PositionAnimation::isKnownSpace() const {
  if (space == Space::world || space == Space::local) return true;
  Log::error("Unknown space", &object());
  return false;
}

Vec3 PositionAnimation::currentPosition() const {
  // An unknown space reads as the origin, whereas setCurrentPosition() leaves the object where it
  // is.
  if (!isKnownSpace()) return Vec3{0, 0, 0};
  return space == Space::world ? transform().position() : transform().localPosition();
}

void PositionAnimation::setCurrentPosition(Vec3 position) {
  if (!isKnownSpace()) return;
  if (space == Space::world)
    transform().setPosition(position);
  else
    transform().setLocalPosition(position);
}

void PositionAnimation::onAnimationProgress(float progress) {
  if (throughTransform) {
    // Blending two blends by the same progress gives the quadratic curve: at 0.5 the from, through
    // and to points weigh 0.25, 0.5 and 0.25. The positions are read at every step, so the path
    // follows objects that move during the run.
    Vec3 a = math::lerpUnclamped(worldPositionOf(fromTransform.get()), worldPositionOf(throughTransform.get()), progress);
    Vec3 b = math::lerpUnclamped(worldPositionOf(throughTransform.get()), worldPositionOf(toTransform.get()), progress);
    transform().setPosition(math::lerpUnclamped(a, b, progress));
  } else if (toTransform) {
    transform().setPosition(
        math::lerpUnclamped(worldPositionOf(fromTransform.get()), worldPositionOf(toTransform.get()), progress));
  } else {
    // A progress of 1.1 goes past toPosition by a tenth of the distance.
    setCurrentPosition(math::lerpUnclamped(fromPosition, toPosition, progress));
  }
}

void PositionAnimation::onAnimationDone() {
  if (!toTransform) {
    setCurrentPosition(isPlayBack() ? fromPosition : toPosition);
    return;
  }
  SceneObject* target = isPlayBack() ? fromTransform.get() : toTransform.get();
  // With no object at that end, the position stays as the last progress call left it.
  if (target) transform().setPosition(targetPointOf(target));
}
