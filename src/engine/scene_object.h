#pragma once
// A node of the scene tree: a name, a tag, a physics layer (0..31), an active flag, a transform and components.
// It is active in the hierarchy only when it and all its parents are active.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"

class Scene;

class SceneObject : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }
  // Marked for destruction at the end of this frame.
  bool isDestroying() const { return destroying_; }
  void destroy();

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    // The frame steps skip components whose kind keeps the empty hooks.
    component->updates_ = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    component->lateUpdates_ = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    attach(std::move(component));
    return ref;
  }

  // The first component of kind T on this object, or nullptr. The answer is kept by kind until the object's
  // components change, so asking again costs a short scan of kinds instead of a cast of every component.
  template <class T>
  T* getComponent() const {
    const void* kind = kindKey<T>();
    for (const Lookup& l : lookups_)
      if (l.kind == kind) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
        found = t;
        break;
      }
    lookups_.push_back({kind, found});
    return found;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // Searches this object, then its children depth first. Inactive objects are skipped unless asked for.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->object().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  // Searches this object, then its parents.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->object().getComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  void attach(std::unique_ptr<Component> component);
  // One address per kind of component, standing for the kind in lookups.
  template <class T>
  static const void* kindKey() {
    static const char key = 0;
    return &key;
  }
  struct Lookup {
    const void* kind;
    void* found;  // a T* of that kind, or nullptr
  };
  // Called whenever a component joins the object or begins being destroyed.
  void forgetLookups() const { lookups_.clear(); }
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) child->object().collectInChildren(out, includeInactive);
  }

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the scene when the object joins it
  bool destroying_ = false;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
};
