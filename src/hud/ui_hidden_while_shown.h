#pragma once
// Keeps an interface element invisible, and out of the way of touches, while another object is shown (a label
// that the intro screen repeats, say). Looked at after the frame's updates.
#include "engine/component.h"
#include "engine/object.h"

class CanvasGroup;

class UIHiddenWhileShown : public Component {
 public:
  Ref<SceneObject> other;

  void onCreate() override;
  void lateUpdate() override;

 private:
  Ref<CanvasGroup> group_;
};
