/*
 * Hides through a CanvasGroup and not by deactivating the object.
 */
#include "hud/ui_hidden_while_shown.h"

#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"

void UIHiddenWhileShown::onCreate() {
  CanvasGroup* g = object().getComponent<CanvasGroup>();
  group_ = g ? g : &object().addComponent<CanvasGroup>();
  // Applied at once, so the element is right before its first late update.
  lateUpdate();
}

void UIHiddenWhileShown::lateUpdate() {
  CanvasGroup* g = group_.get();
  if (!g) return;
  bool hidden = false;
  // An empty Ref counts as not shown.
  for (const Ref<SceneObject>& other : others) hidden = hidden || (other && other->activeInHierarchy());
  g->alpha = hidden ? 0.0f : 1.0f;
  g->blocksRaycasts = !hidden;
}
