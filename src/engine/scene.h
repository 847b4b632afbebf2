#pragma once
// One loaded scene: the owner of its scene objects, their components and routines, and the per-scene services
// (physics world, render lists). Destruction is deferred to the end of the frame and happens here, in one place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/routine.h"
#include "engine/scene_args.h"
#include "engine/scene_object.h"
#include "engine/template.h"

class Engine;
class Clock;
class Template;

// A per-scene facility created on first use and destroyed after the scene's objects.
class SceneService {
 public:
  virtual ~SceneService() = default;
};

class Scene {
 public:
  Scene(Engine& engine, std::string name, SceneArgs args = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // What the scene was loaded with (a retry loads the same again).
  const SceneArgs& args() const { return args_; }
  Engine& engine() const { return engine_; }
  const Clock& clock() const;
  RoutineScheduler& routines() { return routines_; }
  // Rises whenever an object changes parent or a component is added or begins being destroyed: what is cached
  // about the objects and components above an object holds while it stays the same.
  uint64_t structureVersion() const { return structureVersion_; }
  // Rises with the structure, with every change of what is active or enabled, of the order of siblings, and
  // whenever the interface toolkit marks a change of what its layout reads (sizes, texts, pictures, layout
  // settings): a layout that changed nothing at one value would change nothing again while it stays the same.
  uint64_t layoutVersion() const { return layoutVersion_; }
  void markLayoutChanged() { ++layoutVersion_; }

  // A new, empty, active object (active in the hierarchy when its parent is).
  SceneObject& createObject(std::string name, Transform* parent = nullptr);
  // Builds a fresh subtree from a recipe; its components are created and enabled before this returns.
  SceneObject& instantiate(const Template& recipe, Transform* parent = nullptr);
  SceneObject& instantiate(const Template& recipe, Vec3 position, Quat rotation, Transform* parent = nullptr);

  // Lookups over live objects; inactive ones only when asked for.
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (SceneObject* o : roots())
      if (T* t = o->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (SceneObject* o : roots())
      for (T* t : o->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  SceneObject* findWithTag(const std::string& tag) const;  // first active object with the tag
  std::vector<SceneObject*> findObjectsWithTag(const std::string& tag) const;
  SceneObject* find(const std::string& name) const;  // first active object with the name
  std::vector<SceneObject*> roots() const;            // objects without a parent, in creation order
  size_t objectCount() const { return objects_.size(); }

  template <class S>
  S& service() {
    auto& slot = services_[std::type_index(typeid(S))];
    if (!slot) slot = std::make_unique<S>(*this);
    return static_cast<S&>(*slot);
  }
  template <class S>
  S* findService() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // Frame phases, called by the engine in this order.
  void runStarts();
  void runUpdates();
  void runLateUpdates();
  void runDestroys();
  void dispatchApplicationFocus(bool focused);

  // Every component in creation order (destroyed ones removed at the end of the frame).
  const std::vector<Component*>& components() const { return components_; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  SceneObject& build(const Template& recipe, Transform* parent, const std::function<void(Transform&)>& place);
  void attachComponent(SceneObject& object, Component& component);
  void setActive(SceneObject& object, bool active);
  void propagateActive(SceneObject& object, bool parentActive);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void setComponentEnabled(Component& c, bool enabled);
  void markDestroy(SceneObject& object);
  void markDestroy(Component& component);
  void destroyNow(SceneObject& object);
  void destroyComponentNow(Component& component);
  void reparented(SceneObject& object);
  void forgetComponent(Component& component);  // out of the frame's lists
  void structureChanged() {
    ++structureVersion_;
    ++layoutVersion_;
  }

  Engine& engine_;
  std::string name_;
  SceneArgs args_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
  std::vector<Component*> components_;                 // creation order
  std::vector<Component*> updaters_, lateUpdaters_;     // those of them with an update or lateUpdate of their own
  std::vector<Component*> startQueue_;
  std::vector<Ref<SceneObject>> objectsToDestroy_;
  std::vector<Ref<Component>> componentsToDestroy_;
  bool componentsRemoved_ = false;
  uint64_t structureVersion_ = 1;
  uint64_t layoutVersion_ = 1;
  std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
  bool tearingDown_ = false;
};
