/*
 * Runs the life cycle of a scene's objects and components and owns the objects until they are
 * destroyed. Activation flows down the tree through propagateActive, which creates and enables
 * components; enabling queues a component for runStarts, and updates reach it only after its
 * onStart. Destroy requests wait in queues until runDestroys runs the last hooks and frees the
 * memory. The frame lists hold raw pointers, so a component leaves them before it is freed: its
 * slots turn null first and are compacted at the end of runDestroys.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/template.h"

Scene::Scene(Engine& engine, std::string name, SceneArgs args)
    : engine_(engine), name_(std::move(name)), args_(std::move(args)), routines_(engine.clock()) {}

Scene::~Scene() {
  // From here markDestroy ignores requests made by hooks, and destroyNow leaves objects_
  // untouched.
  tearingDown_ = true;
  for (SceneObject* root : roots()) destroyNow(*root);
  objects_.clear();
  // Cleared by hand after the objects: services_ is declared after objects_, so default member
  // destruction would free the services first.
  services_.clear();
}

const Clock& Scene::clock() const { return engine_.clock(); }

SceneObject& Scene::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects_.back();
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
  }
  object.activeInHierarchy_ = parent ? parent->object().activeInHierarchy() : true;
  return object;
}

SceneObject& Scene::instantiate(const Template& recipe, Transform* parent) {
  return build(recipe, parent, [](Transform&) {});
}

SceneObject& Scene::instantiate(const Template& recipe, Vec3 position, Quat rotation, Transform* parent) {
  return build(recipe, parent, [&](Transform& t) { t.setPositionAndRotation(position, rotation); });
}

SceneObject& Scene::build(const Template& recipe, Transform* parent, const std::function<void(Transform&)>& place) {
  SceneObject& root = createObject(recipe.name(), parent);
  // Built asleep, so the components wake up together once the subtree is whole. The recipe may still
  // deactivate its root to keep the copy inactive.
  root.activeInHierarchy_ = false;
  // Placed before the recipe runs, so the recipe and every onCreate already see the final pose.
  place(root.transform());
  recipe.build(root);
  // Calls propagateActive directly because activeSelf_ is already true and setActive would return
  // without doing anything.
  if (root.activeSelf_) propagateActive(root, parent ? parent->object().activeInHierarchy_ : true);
  return root;
}

SceneObject* Scene::findWithTag(const std::string& tag) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroying_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::findObjectsWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroying_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

SceneObject* Scene::find(const std::string& name) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroying_ && o->name_ == name) return o.get();
  return nullptr;
}

// Builds a separate list, so the destructor can walk it while hooks change objects_.
std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->transform_.parent_ && !o->destroying_) out.push_back(o.get());
  return out;
}

void Scene::attachComponent(SceneObject& object, Component& c) {
  structureChanged();
  components_.push_back(&c);
  if (c.updates_) updaters_.push_back(&c);
  if (c.lateUpdates_) lateUpdaters_.push_back(&c);
  if (!object.activeInHierarchy_) return;  // wakes up when the object is activated
  // Set before the hook, so a hook that switches the object off and on again cannot cause a second
  // onCreate.
  c.created_ = true;
  c.onCreate();
  // Checked again because onCreate may have disabled the component or deactivated its object.
  if (c.enabled_ && object.activeInHierarchy_ && !c.destroying_) enableComponent(c);
}

void Scene::enableComponent(Component& c) {
  // hooksEnabled_ keeps onEnable and onDisable strictly alternating, however many paths ask for
  // the same state.
  if (c.hooksEnabled_) return;
  c.hooksEnabled_ = true;
  c.onEnable();
  // Enabling, disabling and enabling again before runStarts leaves one queue entry, and a
  // component that has started is not queued again.
  if (!c.started_ && !c.startPending_) {
    c.startPending_ = true;
    startQueue_.push_back(&c);
  }
}

void Scene::disableComponent(Component& c) {
  if (!c.hooksEnabled_) return;
  c.hooksEnabled_ = false;
  c.onDisable();
}

void Scene::setComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  ++layoutVersion_;
  // On an inactive object only the flag changes; propagateActive reads it when the object wakes
  // up.
  if (!c.created_ || !c.object_->activeInHierarchy_ || c.destroying_) return;
  if (enabled)
    enableComponent(c);
  else
    disableComponent(c);
}

void Scene::setActive(SceneObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  Transform* parent = object.transform_.parent_;
  propagateActive(object, parent ? parent->object().activeInHierarchy_ : true);
}

void Scene::propagateActive(SceneObject& object, bool parentActive) {
  bool active = parentActive && object.activeSelf_ && !object.destroying_;
  // An unchanged state ends the walk, since the children already match it. Switching on a child
  // under an inactive parent gives false && true = false, so no hook runs until the parent wakes.
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  ++layoutVersion_;
  // Indexes, not iterators: hooks may add components or children.
  for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_ == active; ++i) {
    Component& c = *object.components_[i];
    if (c.destroying_) continue;
    if (active) {
      if (!c.created_) {
        c.created_ = true;
        c.onCreate();
      }
      if (c.enabled_ && object.activeInHierarchy_) enableComponent(c);
    } else {
      disableComponent(c);
      // Deactivating an object stops its components' routines, while setComponentEnabled alone
      // does not.
      routines_.stopAllOwnedBy(&c);
    }
  }
  if (object.activeInHierarchy_ != active) return;  // a hook changed it back; that call handled the children
  for (size_t i = 0; i < object.transform_.children_.size(); ++i)
    propagateActive(object.transform_.children_[i]->object(), active);
}

// Expects the new parent link to be in place. Moving an object under an inactive parent puts it to
// sleep, and moving it out can wake it.
void Scene::reparented(SceneObject& object) {
  structureChanged();
  Transform* parent = object.transform_.parent_;
  propagateActive(object, parent ? parent->object().activeInHierarchy_ : true);
}

void Scene::markDestroy(SceneObject& object) {
  // An object may be queued twice in one frame; runDestroys skips the entry whose object is
  // already gone.
  if (object.destroying_ || tearingDown_) return;
  objectsToDestroy_.push_back(Ref<SceneObject>(object));
}

void Scene::markDestroy(Component& component) {
  if (component.destroyQueued_ || component.destroying_ || tearingDown_) return;
  component.destroyQueued_ = true;  // it keeps working until the frame ends, like a destroyed object
  componentsToDestroy_.push_back(Ref<Component>(component));
}

void Scene::runStarts() {
  while (!startQueue_.empty()) {
    std::vector<Component*> queue;
    // Components enabled by an onStart land in the emptied startQueue_, and the outer loop starts
    // them in the same call.
    queue.swap(startQueue_);
    for (Component* c : queue) {
      c->startPending_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again when next enabled
      c->started_ = true;
      c->onStart();
    }
  }
}

// Only components whose kind has the hook, in creation order; ones added meanwhile run in the same pass.
void Scene::runUpdates() {
  for (size_t i = 0; i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    if (c && c->started_ && c->enabled_ && !c->destroying_ && c->object_->activeInHierarchy_) c->update();
  }
}

void Scene::runLateUpdates() {
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Component* c = lateUpdaters_[i];
    if (c && c->started_ && c->enabled_ && !c->destroying_ && c->object_->activeInHierarchy_) c->lateUpdate();
  }
}

void Scene::dispatchApplicationFocus(bool focused) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->isActiveAndEnabled()) c->onApplicationFocus(focused);
  }
}

void Scene::destroyComponentNow(Component& c) {
  c.destroying_ = true;
  // getComponent returns a kept answer without looking at destroying_, so the old answers must go
  // before the hooks run.
  c.object_->forgetLookups();
  structureChanged();
  disableComponent(c);
  routines_.stopAllOwnedBy(&c);
  // A component whose object was never active had no onCreate and so gets no onDestroy.
  if (c.created_) c.onDestroy();
  routines_.stopAllOwnedBy(&c);  // onDestroy may not leave routines behind
  std::erase(startQueue_, &c);
  forgetComponent(c);
  componentsRemoved_ = true;
}

void Scene::forgetComponent(Component& c) {
  for (std::vector<Component*>* list : {&components_, &updaters_, &lateUpdaters_}) {
    auto it = std::find(list->begin(), list->end(), &c);
    // Nulling the slot instead of erasing it keeps the other positions fixed for loops that walk
    // the list by index.
    if (it != list->end()) *it = nullptr;
  }
}

void Scene::destroyNow(SceneObject& object) {
  // Depth first: children go before their parent, each after the hooks of the whole subtree have run.
  std::vector<SceneObject*> subtree;
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // For A with children B and C the list becomes A, C, B, as the last one pushed is popped
    // first; the hook passes below follow that order.
    subtree.push_back(o);
    for (Transform* c : o->transform_.children_) stack.push_back(&c->object());
  }
  // Marked before any hook runs, so find and roots skip the whole subtree and propagateActive
  // cannot wake any of it.
  for (SceneObject* o : subtree) o->destroying_ = true;
  structureChanged();
  // A pass of its own, so every onDisable in the subtree has run before the first onDestroy.
  for (SceneObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (o->activeInHierarchy_) disableComponent(c);
      routines_.stopAllOwnedBy(&c);
    }
  for (SceneObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.destroying_ = true;
      o->forgetLookups();
      if (c.created_) c.onDestroy();
      routines_.stopAllOwnedBy(&c);
      std::erase(startQueue_, &c);
      forgetComponent(c);
    }
  componentsRemoved_ = true;
  for (SceneObject* o : subtree) o->activeInHierarchy_ = false;
  // The parent may live on and would keep a pointer to a freed transform. Links inside the subtree
  // can stay, as both ends go together.
  object.transform_.detachFromParent();
  if (tearingDown_) return;  // the scene frees everything at once
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroying_; });
}

void Scene::runDestroys() {
  // Hooks may destroy more; keep going until nothing is left.
  while (!objectsToDestroy_.empty() || !componentsToDestroy_.empty()) {
    std::vector<Ref<Component>> components;
    // Swapped out so that hooks can queue more requests without disturbing this loop; the outer
    // loop picks those up.
    components.swap(componentsToDestroy_);
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      destroyComponentNow(*c);
      // The list is fetched before the erase, which frees c.
      auto& list = c->object_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(objectsToDestroy_);
    for (auto& ref : objects)
      if (SceneObject* o = ref.get(); o && !o->destroying_) destroyNow(*o);
  }
  if (componentsRemoved_) {
    for (std::vector<Component*>* list : {&components_, &updaters_, &lateUpdaters_}) std::erase(*list, nullptr);
    componentsRemoved_ = false;
  }
}
