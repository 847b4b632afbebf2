/*
 * Passes activation and destruction on to the owning scene, and links a new component to its
 * object before the scene runs its hooks.
 */
#include "engine/scene_object.h"

#include "engine/scene.h"

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void SceneObject::setActive(bool active) { scene_.setActive(*this, active); }

void SceneObject::destroy() { scene_.markDestroy(*this); }

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  // A kept "not found" answer would hide the new component.
  forgetLookups();
  scene_.attachComponent(*this, c);
}
