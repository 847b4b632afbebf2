#pragma once
// The pause interface of level components, and a weak reference that can only hold a component implementing it.
// Pausing a level never touches the time scale: the registry tells every pauseable component to stop itself.
#include <type_traits>

#include "engine/component.h"

class Pauseable {
 public:
  virtual ~Pauseable() = default;
  virtual void setPaused(bool paused) = 0;
};

// None when empty or when the component is gone.
class PauseableRef {
 public:
  PauseableRef() = default;
  template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T> && std::is_base_of_v<Pauseable, T>>>
  PauseableRef(T& component) : component_(static_cast<Component*>(&component)) {}

  Pauseable* get() const { return dynamic_cast<Pauseable*>(component_.get()); }
  Component* component() const { return component_.get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Ref<Component> component_;
};
