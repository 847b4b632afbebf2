#pragma once
// A finger over the world that shows how a route is drawn: it presses at `from`, slides to `to` and lifts, then
// again, for as long as it is active. Both ends are followed as they move (an airplane in flight). It places the
// FloatingUI on its object by that element's world offset; real seconds, so slow motion does not slow it.
#include "engine/component.h"
#include "engine/object.h"

class FloatingUI;
class SceneObject;
class UIAlphaAnimation;

class UIDragFinger : public Component {
 public:
  static constexpr float dragSeconds = 1.4f;  // from press to lift
  static constexpr float restSeconds = 0.7f;  // lifted, before the next press

  Ref<FloatingUI> floating;
  Ref<UIAlphaAnimation> fade;  // shows and hides the finger
  Ref<SceneObject> from, to;

  void setPath(SceneObject& start, SceneObject& end);

  void onEnable() override;
  void update() override;

 private:
  double startedAt_ = 0;  // real seconds of the first press
};
