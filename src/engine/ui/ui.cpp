/*
 * Builds interface objects by adding their components in a set order: the RectTransform first, and
 * for a canvas the CanvasScaler with its values filled in before the Canvas itself is added.
 */
#include "engine/ui/ui.h"

RectTransform& createUIObject(Scene& scene, std::string name, RectTransform* parent) {
  SceneObject& o = scene.createObject(std::move(name), parent ? &parent->transform() : nullptr);
  return o.addComponent<RectTransform>();
}

Canvas& createCanvas(Scene& scene, std::string name, Vec2 referenceResolution, float matchWidthOrHeight) {
  SceneObject& o = scene.createObject(std::move(name));
  o.addComponent<RectTransform>();
  CanvasScaler& scaler = o.addComponent<CanvasScaler>();
  scaler.referenceResolution = referenceResolution;
  scaler.matchWidthOrHeight = matchWidthOrHeight;
  return o.addComponent<Canvas>();
}
