/*
 * Eases the object towards its target's centre, carrying velocityVector from one frame to the next
 * so that the motion stays smooth when the target moves; without a target it stays put.
 */
#include "interface/ui_attach.h"

#include <limits>

#include "engine/engine.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

void UIAttach::update() {
  RectTransform* target = attachTo.get();
  if (!target) return;
  const Clock& clock = engine().clock();
  float dt = ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
  transform().setPosition(math::smoothDamped(transform().position(), target->worldCenter(), velocityVector, time,
                                             std::numeric_limits<float>::infinity(), dt));
}
