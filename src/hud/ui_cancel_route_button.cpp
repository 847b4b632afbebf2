/*
 * Sets an absolute scale, 3 or 1, so repeated calls do not add up.
 */
#include "hud/ui_cancel_route_button.h"

#include "engine/scene_object.h"

void UICancelRouteButton::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  float s = highlighted ? 3.0f : 1.0f;
  transform().setLocalScale({s, s, s});
  if (SceneObject* t = title.get()) t->setActive(highlighted);
}
