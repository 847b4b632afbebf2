#pragma once
// Rows and columns: a horizontal or vertical layout group places its active children one after another along its
// axis, inside its padding, with spacing between them, and aligns the run within its rectangle. With
// childControlWidth/Height it sets the children's sizes too (their preferred sizes, grown by their flexible share
// or, with childForceExpand, sharing out the room left); without, children keep their sizes, and forceExpand only
// spreads them out. Children are anchored at the group's upper-left corner. The toolkit lays groups out every frame
// before drawing, parents before children.
#include "engine/component.h"
#include "engine/math.h"

class RectTransform;

// What a child asks of a layout group; negative values mean "no opinion".
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

enum class TextAnchor { upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, lowerCenter, lowerRight };

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::upperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  // Places the children now.
  void layoutChildren();
  // What the group itself needs: padding plus its children's preferred sizes.
  Vec2 preferredSize();

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void layoutAxis(int axis);  // 0: x, 1: y
  bool vertical_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

// A child's sizes for layout: a LayoutElement's values first, then what the object's text, image or layout group
// prefers; zero otherwise (a group that does not control a size uses the child's rectangle instead).
struct LayoutSizes {
  Vec2 min{0, 0};
  Vec2 preferred{0, 0};
  Vec2 flexible{0, 0};
};
LayoutSizes layoutSizesOf(RectTransform& rect);
