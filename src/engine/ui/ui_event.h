#pragma once
// Listeners of an interface event (a button's click), called in the order they were added. A listener may add or
// remove listeners while it runs; the change applies from the next invocation.
#include <functional>
#include <vector>

class UIEvent {
 public:
  using Listener = std::function<void()>;
  // Answers an id for removeListener.
  int addListener(Listener listener);
  void removeListener(int id);
  void removeAllListeners();
  void invoke();
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};
