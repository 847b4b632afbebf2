#pragma once
// Places for contract cards: empty slots under a laid-out parent, made as many as asked for. The panel puts its
// stacked cards in one list and the fanned-out ones in another, and animates each card into its slot.
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/object.h"

class RectTransform;

class UIContractsHiddenList : public Component {
 public:
  Ref<RectTransform> parent;
  float animationDuration = 0.35f;
  AnimationCurve animationCurve = AnimationCurve::easeInOut();
  std::vector<Ref<RectTransform>> spaces;
  Vec2 spaceSize{300, 92};  // of a new slot, canvas units

  // The slot with that index, made first when needed.
  RectTransform& transformForSpace(int space);
  void ensureSpaces(int count);
  void allocateSpace();
  void removeAllChildren();
};
