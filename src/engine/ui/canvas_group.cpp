/*
 * Folds the enabled canvas groups from an object up to its root into one state; with no groups the
 * defaults stand: opaque, interactable and blocking.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/scene_object.h"

CanvasGroupState CanvasGroupState::under(const CanvasGroup& group) const {
  if (group.ignoreParentGroups) return {group.alpha, group.interactable, group.blocksRaycasts};
  return {alpha * group.alpha, interactable && group.interactable, blocksRaycasts && group.blocksRaycasts};
}

CanvasGroupState canvasGroupStateOf(const SceneObject& object) {
  // Collected bottom-up, applied top-down, stopping at the first group that ignores its parents.
  std::vector<const CanvasGroup*> groups;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const CanvasGroup* g : t->object().getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      groups.push_back(g);
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  CanvasGroupState state;
  // Outermost first, so a group that ignores its parents replaces what was gathered before it,
  // while others combine: alphas of 0.5 and 0.5 give 0.25.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = state.under(**it);
  return state;
}
