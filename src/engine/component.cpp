/*
 * Forwards a component's requests to the scene of its owning object, which does the work. Every
 * call goes through object_, so none may be made before an owner is set.
 */
#include "engine/component.h"

#include "engine/log.h"
#include "engine/scene.h"

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
const std::string& Component::name() const { return object_->name(); }

void Component::setEnabled(bool enabled) { object_->scene().setComponentEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroying_ && object_->activeInHierarchy(); }

// Passing this as the owner is what lets stopAllRoutines find the routine later.
RoutineHandle Component::startRoutine(Routine routine) {
  if (!object_->activeInHierarchy()) {
    Log::error("Routine couldn't be started because the object is inactive", object_);
    return {};
  }
  return scene().routines().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineHandle& handle) {
  if (handle) scene().routines().stop(handle);
  // Emptied even when nothing was stopped, so the caller's handle cannot refer to an old routine.
  handle = {};
}

void Component::stopAllRoutines() { scene().routines().stopAllOwnedBy(this); }

bool Component::isRunning(RoutineHandle handle) const { return object_->scene().routines().isRunning(handle); }

void Component::destroy() { object_->scene().markDestroy(*this); }
