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
    if (Component* c = asComponent(listener)) entries_.push_back({Ref<Component>(c), &listener});
  }
  // Appends a listener unless it is already registered; false when it was.
  bool addUnique(Callback& listener) {
    if (contains(listener)) return false;
    add(listener);
    return true;
  }
  void remove(const Callback& listener) {
    std::erase_if(entries_, [&](const Entry& e) { return e.live() == &listener; });
  }
  bool contains(const Callback& listener) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.live() == &listener; });
  }
  void clear() { entries_.clear(); }
  // Live listeners.
  size_t size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live(); }));
  }
  bool empty() const { return size() == 0; }
  // The first live listener, or nullptr.
  Callback* first() const {
    for (const Entry& e : entries_)
      if (Callback* c = e.live()) return c;
    return nullptr;
  }

  // Calls `tell(listener)` for every live listener, in order.
  template <class F>
  void forEach(F&& tell) {
    // Told from a copy, as listeners may come and go meanwhile; a short list (the usual) is copied on the stack,
    // as this runs for every airplane every frame.
    constexpr size_t onStack = 8;
    size_t count = entries_.size();
    if (count <= onStack) {
      Entry snapshot[onStack];
      std::copy(entries_.begin(), entries_.end(), snapshot);
      for (size_t i = 0; i < count; ++i)
        if (Callback* c = snapshot[i].live()) tell(*c);
    } else {
      std::vector<Entry> snapshot = entries_;
      for (const Entry& e : snapshot)
        if (Callback* c = e.live()) tell(*c);
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.component; });
  }

 private:
  // The component is what tells whether the listener lives; the interface is found once, when it is added.
  struct Entry {
    Ref<Component> component;
    Callback* callback = nullptr;
    Callback* live() const { return component ? callback : nullptr; }
  };
  static Component* asComponent(Callback& listener) {
    Component* c = dynamic_cast<Component*>(&listener);
    if (!c) Log::error("A listener must be a component");
    return c;
  }
  std::vector<Entry> entries_;
};
