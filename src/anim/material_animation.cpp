#include "anim/material_animation.h"

#include "engine/engine.h"
#include "engine/render/renderer.h"

void MaterialAnimation::update() {
  progress += engine().clock().deltaTime() * speed;
  auto* renderer = object().getComponent<Renderer>();
  if (!renderer) return;
  // The renderer's private copy, made on first use and kept in its material slot.
  if (Material* material = renderer->material(0)) material->setFloat(propertyName, progress);
}
