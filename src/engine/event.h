#pragma once
// An authored event: listeners bound when a scene is built ("when the trigger fires, open the gate"), called in
// the order they were added. A listener may name the object it belongs to; once that object is destroyed the
// listener is skipped and dropped, so an event never calls into a dead component.
#include <functional>
#include <vector>

#include "engine/object.h"

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void addListener(Listener listener, const Object* owner = nullptr) {
    listeners_.push_back({std::move(listener), owner ? owner->id() : ObjectId{}, owner != nullptr});
  }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Calls every live listener. Listeners added meanwhile are called from the next invocation on.
  void invoke(Args... args) {
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (!e.hasOwner || Object::resolve(e.owner)) e.listener(args...);
    std::erase_if(listeners_, [](const Entry& e) { return e.hasOwner && !Object::resolve(e.owner); });
  }

 private:
  struct Entry {
    Listener listener;
    ObjectId owner;
    bool hasOwner = false;
  };
  std::vector<Entry> listeners_;
};
