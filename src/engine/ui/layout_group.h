#pragma once
// Rows and columns: a horizontal or vertical layout group places its active children one after another along its
// axis, inside its padding, with spacing between them, and aligns the run within its rectangle. With
// childControlWidth/Height it sets the children's sizes too (their preferred sizes, grown by their flexible share
// or, with childForceExpand, sharing out the room left); without, children keep their sizes, and forceExpand only
// spreads them out. Children are anchored at the group's upper-left corner. The toolkit lays groups out before
// drawing, parents before children, whenever something the layout reads has changed (the scene's layout version):
// settings change through setters so that they count.
#include "engine/component.h"
#include "engine/math.h"

class RectTransform;

// Tells the scene of the component that something its interface's layout reads has changed.
void markLayoutChanged(const Component& component);

// What a child asks of a layout group; negative values mean "no opinion".
class LayoutElement : public Component {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  float minWidth() const { return minWidth_; }
  float minHeight() const { return minHeight_; }
  float preferredWidth() const { return preferredWidth_; }
  float preferredHeight() const { return preferredHeight_; }
  float flexibleWidth() const { return flexibleWidth_; }
  float flexibleHeight() const { return flexibleHeight_; }
  void setIgnoreLayout(bool ignore) { set(ignoreLayout_, ignore); }
  void setMinWidth(float v) { set(minWidth_, v); }
  void setMinHeight(float v) { set(minHeight_, v); }
  void setPreferredWidth(float v) { set(preferredWidth_, v); }
  void setPreferredHeight(float v) { set(preferredHeight_, v); }
  void setFlexibleWidth(float v) { set(flexibleWidth_, v); }
  void setFlexibleHeight(float v) { set(flexibleHeight_, v); }

 private:
  template <class T>
  void set(T& field, T value) {
    if (field == value) return;
    field = value;
    markLayoutChanged(*this);
  }
  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

enum class TextAnchor { upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, lowerCenter, lowerRight };

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding() const { return padding_; }
  float spacing() const { return spacing_; }
  TextAnchor childAlignment() const { return childAlignment_; }
  bool childControlWidth() const { return childControlWidth_; }
  bool childControlHeight() const { return childControlHeight_; }
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  bool reverseArrangement() const { return reverseArrangement_; }
  void setPadding(RectOffset v) { set(padding_, v); }
  void setSpacing(float v) { set(spacing_, v); }
  void setChildAlignment(TextAnchor v) { set(childAlignment_, v); }
  void setChildControl(bool width, bool height) {
    set(childControlWidth_, width);
    set(childControlHeight_, height);
  }
  void setChildForceExpand(bool width, bool height) {
    set(childForceExpandWidth_, width);
    set(childForceExpandHeight_, height);
  }
  void setReverseArrangement(bool v) { set(reverseArrangement_, v); }

  // Places the children now.
  void layoutChildren();
  // What the group itself needs: padding plus its children's preferred sizes.
  Vec2 preferredSize();

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  template <class T>
  void set(T& field, T value) {
    if (field == value) return;
    field = value;
    markLayoutChanged(*this);
  }
  void layoutAxis(int axis);  // 0: x, 1: y
  bool vertical_;
  RectOffset padding_;
  float spacing_ = 0;
  TextAnchor childAlignment_ = TextAnchor::upperLeft;
  bool childControlWidth_ = false;
  bool childControlHeight_ = false;
  bool childForceExpandWidth_ = false;
  bool childForceExpandHeight_ = false;
  bool reverseArrangement_ = false;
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
