#pragma once
// A highlight that darkens the screen around one thing: an interface element (the circle follows it) or an
// object of the scene (the circle floats over it). Focusing closes the circle in on it; unfocusing opens the circle
// wide and hides it. The intro tutorial points the player at its steps with it.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class FloatingUI;
class RectTransform;
class ScaleAnimation;
class UIAttach;

class UIFocusOn : public Component {
 public:
  Ref<UIAttach> circleAttach;
  Ref<FloatingUI> circleFloatingUI;
  Ref<ScaleAnimation> circleScale;
  Ref<SceneObject> darkBack;  // takes the touches off everything around the hole

  void focusOnUI(RectTransform& focusTransform, float time);
  void focusOnObject(SceneObject& target);
  void focus();
  void unfocus();
  // The running focus or unfocus; setting another stops it.
  RoutineHandle currentAnimation() const { return currentAnimation_; }
  void setCurrentAnimation(RoutineHandle animation);

  void onStart() override;

 private:
  Routine scaleTo(float scale, bool hideAfter);
  void show(bool shown);
  RoutineHandle currentAnimation_;
};

// The highlight over the whole of `parent`, hidden until it focuses: a blocker, the dark with its hole, and the
// hole's followers.
UIFocusOn& buildFocusHighlight(RectTransform& parent);
