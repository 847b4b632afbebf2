#pragma once
// A list of listeners of one callback interface, each a component that implements it. Held weakly: a destroyed
// listener is no longer told and drops out. Listeners are told in registration order; one added or removed while
// the list is being told takes effect from the next telling.
#include <algorithm>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"

template <class Callback>
class Listeners {
 public:
  // Appends a listener (a second registration of the same one is told twice, as with a plain list).
  void add(Callback& listener) {
    if (Component* c = asComponent(listener)) refs_.emplace_back(c);
  }
  // Appends a listener unless it is already registered; false when it was.
  bool addUnique(Callback& listener) {
    if (contains(listener)) return false;
    add(listener);
    return true;
  }
  void remove(const Callback& listener) {
    std::erase_if(refs_, [&](const Ref<Component>& r) { return cast(r) == &listener; });
  }
  bool contains(const Callback& listener) const {
    return std::any_of(refs_.begin(), refs_.end(), [&](const Ref<Component>& r) { return cast(r) == &listener; });
  }
  void clear() { refs_.clear(); }
  // Live listeners.
  size_t size() const {
    return static_cast<size_t>(std::count_if(refs_.begin(), refs_.end(), [](const Ref<Component>& r) { return cast(r); }));
  }
  bool empty() const { return size() == 0; }
  // The first live listener, or nullptr.
  Callback* first() const {
    for (const Ref<Component>& r : refs_)
      if (Callback* c = cast(r)) return c;
    return nullptr;
  }

  // Calls `tell(listener)` for every live listener, in order.
  template <class F>
  void forEach(F&& tell) {
    std::vector<Ref<Component>> snapshot = refs_;
    for (const Ref<Component>& r : snapshot)
      if (Callback* c = cast(r)) tell(*c);
    std::erase_if(refs_, [](const Ref<Component>& r) { return !r; });
  }

 private:
  static Callback* cast(const Ref<Component>& r) { return dynamic_cast<Callback*>(r.get()); }
  static Component* asComponent(Callback& listener) {
    Component* c = dynamic_cast<Component*>(&listener);
    if (!c) Log::error("A listener must be a component");
    return c;
  }
  std::vector<Ref<Component>> refs_;
};
