#pragma once
// The pause of the level a scene runs, for what sits beside a level without being part of it (a message box
// shown over it). The level's interface offers its pause when it is enabled; a scene without a level has no
// offer, and asking pauses nothing. Held weakly: once the offering component is gone, nothing pauses.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"

class LevelPause : public SceneService {
 public:
  explicit LevelPause(Scene&) {}

  void offer(Component& owner, std::function<void()> pause) {
    owner_ = Ref<Component>(&owner);
    pause_ = std::move(pause);
  }
  // Pauses the running level; false when the scene runs none.
  bool pauseLevel() {
    if (!owner_ || !pause_) return false;
    pause_();
    return true;
  }

 private:
  Ref<Component> owner_;
  std::function<void()> pause_;
};
