#pragma once
// Settings for a whole subtree of the interface: its opacity (multiplied into every graphic below), whether its
// buttons take input, and whether its graphics take hits at all (a group that does not block lets touches through
// to whatever lies under it, in the interface or the world). A group with ignoreParentGroups starts afresh.
#include "engine/component.h"

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// What the groups above an object (and on it) make of it.
struct CanvasGroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The state of a child, given the groups on the child's own object.
  CanvasGroupState under(const CanvasGroup& group) const;
};

class SceneObject;
// Walks up from the object (itself included) through every enabled group.
CanvasGroupState canvasGroupStateOf(const SceneObject& object);
