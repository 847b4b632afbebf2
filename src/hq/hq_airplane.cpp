/*
 * Shows one hangar airplane by switching its model, cloth, outline and spotlight objects on and
 * off. setState is the centre: it records the state and sets model and cloth to match, and
 * setShown and makeDisplayModel go through it. The linked parts are optional, so each is tested
 * before use.
 */
#include "hq/hq_airplane.h"

#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "hq/hq_airplane_cloth.h"
#include "hq/hq_spawn_fireworks.h"

void HQAirplane::setState(State newState, bool animated) {
  state = newState;
  HQAirplaneCloth* c = cloth.get();
  SceneObject* body = model.get();
  if (!c) {
    // With no cloth to cover it, a locked model is hidden just like an unavailable one.
    if (body) body->setActive(state == State::available);
    return;
  }
  switch (state) {
    case State::available:
      if (body) body->setActive(true);
      if (animated) {
        c->object().setActive(true);
        c->beginAnimation();
      } else {
        c->object().setActive(false);
      }
      break;
    case State::locked:
      if (body) body->setActive(true);
      c->object().setActive(true);
      // A finished lift-off leaves the cloth at scale 0 and 40 units up, so it has to be put back
      // over the model.
      c->rest();
      break;
    case State::unavailable:
      if (body) body->setActive(false);
      c->object().setActive(false);
      break;
  }
}

// Hiding leaves `state` alone, which lets a later call with true rebuild the right look from it,
// without animation.
void HQAirplane::setShown(bool shown) {
  if (!shown) {
    if (SceneObject* body = model.get()) body->setActive(false);
    if (HQAirplaneCloth* c = cloth.get()) c->object().setActive(false);
    return;
  }
  setState(state, false);
}

void HQAirplane::setPurchased() {
  if (SceneObject* o = hideOnPurchase.get()) o->setActive(false);
}

bool HQAirplane::isSpotlightVisible() const {
  Renderer* light = spotlight.get();
  return light && light->object().activeInHierarchy();
}

void HQAirplane::setSelected(bool selected) {
  if (HQAirplaneCloth* c = cloth.get(); c && c->object().activeInHierarchy()) c->setHighlighted(selected);
  // The outline is left as it is unless the model is available and displaysOutline is set. A
  // visible spotlight keeps it off even when selected.
  if (SceneObject* outline = outlineObject.get())
    if (displaysOutline && state == State::available) outline->setActive(selected && !isSpotlightVisible());
}

void HQAirplane::setSpotlightVisible(bool visible) {
  if (Renderer* light = spotlight.get()) light->object().setActive(visible);
  if (Renderer* body = meshRenderer.get()) body->castShadows = !visible;
}

void HQAirplane::setStenciled(bool stenciled) {
  for (Look& look : looks)
    if (Renderer* r = look.renderer.get()) r->sharedMaterials = stenciled ? look.colorsStenciled : look.colors;
  if (HQAirplaneCloth* c = cloth.get()) c->setStenciled(stenciled);
}

void HQAirplane::makeDisplayModel(bool displayModel) {
  setState(State::available, false);
  // Switched off here because setSelected no longer touches the outline once displaysOutline is
  // false.
  if (SceneObject* outline = outlineObject.get()) outline->setActive(false);
  displaysOutline = !displayModel;
  if (SceneObject* t = trigger.get()) {
    // Starts from the scale as built, not the current one, so repeated calls do not add up: a
    // depth of 1.5 gives 3 each time, and 1.5 again when the model leaves the display.
    Vec3 scale = originalTriggerScale;
    scale.z *= displayModel ? 2 : 1;
    t->transform().setLocalScale(scale);
  }
}

void HQAirplane::showFireworks() {
  if (HQSpawnFireworks* s = fireworksSpawner.get()) s->spawn();
}

void HQAirplane::showPuffCloud() {
  if (HQSpawnFireworks* s = puffCloudSpawner.get()) s->spawn();
}
