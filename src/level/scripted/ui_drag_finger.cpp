/*
 * Moves a FloatingUI from one object towards another in a repeating, eased slide on unscaled time.
 */
#include "level/scripted/ui_drag_finger.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "interface/floating_ui.h"

void UIDragFinger::setPath(SceneObject& start, SceneObject& end) {
  from = Ref<SceneObject>(start);
  to = Ref<SceneObject>(end);
  if (FloatingUI* f = floating.get()) f->attachedTo = from;
}

// Each activation begins again at the press.
void UIDragFinger::onEnable() { startedAt_ = engine().clock().unscaledTime(); }

void UIDragFinger::update() {
  FloatingUI* f = floating.get();
  SceneObject* start = from.get();
  SceneObject* end = to.get();
  if (!f || !start || !end) return;
  double cycle = dragSeconds + restSeconds;
  // A cycle lasts 2.1 s: at 0.7 s t is 0.5, and from 1.4 s the clamp holds it at 1, resting at the
  // end.
  float t = math::clamp01(static_cast<float>(std::fmod(engine().clock().unscaledTime() - startedAt_, cycle) / dragSeconds));
  t = t * t * (3 - 2 * t);  // eased at both ends, as a hand moves
  f->attachedTo = from;
  f->offset = (end->transform().position() - start->transform().position()) * t;
}
