/*
 * Hands out slots by index and makes them on demand; `spaces` only grows until removeAllChildren
 * empties it.
 */
#include "worldmap/ui_contracts_hidden_list.h"

#include "engine/scene_object.h"
#include "engine/ui/ui.h"

RectTransform& UIContractsHiddenList::transformForSpace(int space) {
  ensureSpaces(space + 1);
  return *spaces[static_cast<size_t>(space)];
}

void UIContractsHiddenList::ensureSpaces(int count) {
  while (static_cast<int>(spaces.size()) < count) allocateSpace();
  // Done even when no slot was added, so that the slots are in place before a card moves into one.
  if (RectTransform* p = parent.get())
    if (LayoutGroup* layout = p->object().getComponent<LayoutGroup>()) layout->layoutChildren();
}

void UIContractsHiddenList::allocateSpace() {
  RectTransform* p = parent.get();
  if (!p) return;
  RectTransform& space = createUIObject(scene(), "Space " + std::to_string(spaces.size()), p);
  space.setSizeDelta(spaceSize);
  space.transform().setLocalScale({1, 1, 1});
  spaces.emplace_back(space);
}

void UIContractsHiddenList::removeAllChildren() {
  if (RectTransform* p = parent.get())
    for (Transform* child : std::vector<Transform*>(p->transform().children())) {
      // Detached first, so the parent is empty on return whenever the destruction takes effect.
      // Cards still inside a slot go with it.
      child->setParent(nullptr);
      child->object().destroy();
    }
  spaces.clear();
}
