#pragma once
// Keeps an interface element invisible, and out of the way of touches, while any of some other objects is shown
// (a label that a panel repeats or would lie under, say). Looked at after the frame's updates.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

class CanvasGroup;

class UIHiddenWhileShown : public Component {
 public:
  std::vector<Ref<SceneObject>> others;

  void onCreate() override;
  void lateUpdate() override;

 private:
  Ref<CanvasGroup> group_;
};
