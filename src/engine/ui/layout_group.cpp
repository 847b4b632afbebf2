/*
 * Measures the children of a row or column and places them. Sizes flow up: layoutSizesOf asks a
 * nested group, text or image what it prefers, and preferredSize adds the answers, so nested
 * groups are measured recursively. Positions flow down: layoutAxis turns the same sizes into
 * offsets and writes them through the child's RectTransform setters. It gathers and measures the
 * children afresh on each axis, which lets heights be measured after widths are written.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void markLayoutChanged(const Component& component) { component.scene().markLayoutChanged(); }

// The group, text and image are tried in that order and the first usable one decides; a disabled
// one falls through to the next.
LayoutSizes layoutSizesOf(RectTransform& rect) {
  const UiComponents& ui = rect.uiComponents();
  LayoutSizes s;
  if (LayoutGroup* group = ui.layouts.empty() ? nullptr : ui.layouts.front(); group && group->enabled()) {
    s.preferred = group->preferredSize();
  } else if (Text* text = ui.text; text && text->enabled()) {
    s.preferred = text->preferredSize();
  } else if (Image* image = ui.image; image && image->enabled() && image->sprite()) {
    s.preferred = image->preferredSize();
  }
  // A LayoutElement overrides axis by axis. Zero counts as a value, so a preferred width of 0
  // replaces the text's own width, while a negative leaves it.
  if (LayoutElement* e = ui.element; e && e->enabled()) {
    if (e->minWidth() >= 0) s.min.x = e->minWidth();
    if (e->minHeight() >= 0) s.min.y = e->minHeight();
    if (e->preferredWidth() >= 0) s.preferred.x = e->preferredWidth();
    if (e->preferredHeight() >= 0) s.preferred.y = e->preferredHeight();
    if (e->flexibleWidth() >= 0) s.flexible.x = e->flexibleWidth();
    if (e->flexibleHeight() >= 0) s.flexible.y = e->flexibleHeight();
  }
  // Keeps preferred at or above the minimum, which the shrinking step in layoutAxis relies on when
  // it interpolates between the two.
  s.preferred = glm::max(s.preferred, s.min);
  return s;
}

namespace {
struct Child {
  RectTransform* rect;
  LayoutSizes sizes;
};

// Children stay in hierarchy order; inactive ones, those without a RectTransform and those told to
// ignore layout take no room and no spacing.
std::vector<Child> layoutChildrenOf(SceneObject& group) {
  std::vector<Child> out;
  for (Transform* t : group.transform().children()) {
    SceneObject& o = t->object();
    if (!o.activeInHierarchy()) continue;
    RectTransform* r = o.getComponent<RectTransform>();
    if (!r) continue;
    if (LayoutElement* e = r->uiComponents().element; e && e->enabled() && e->ignoreLayout()) continue;
    out.push_back({r, layoutSizesOf(*r)});
  }
  return out;
}

float axisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Sums along the group's axis and takes the largest across it. A row of children 30 and 50 wide
// with spacing 10 and padding 5 on each side needs 30 + 50 + 10 + 10 = 100.
Vec2 LayoutGroup::preferredSize() {
  std::vector<Child> children = layoutChildrenOf(object());
  int along = vertical_ ? 1 : 0;
  float sum = 0, cross = 0;
  bool controlAlong = vertical_ ? childControlHeight_ : childControlWidth_;
  bool controlCross = vertical_ ? childControlWidth_ : childControlHeight_;
  for (const Child& c : children) {
    // Children the group does not size count with the size they have.
    sum += axisOf(controlAlong ? c.sizes.preferred : c.rect->size(), along);
    cross = std::max(cross, axisOf(controlCross ? c.sizes.preferred : c.rect->size(), 1 - along));
  }
  // The test matters for an empty group: size() is unsigned, so 0 - 1 would wrap to a huge count.
  if (children.size() > 1) sum += spacing_ * static_cast<float>(children.size() - 1);
  float h = padding_.left + padding_.right, v = padding_.top + padding_.bottom;
  return vertical_ ? Vec2{cross + h, sum + v} : Vec2{sum + h, cross + v};
}

void LayoutGroup::layoutChildren() {
  // Widths first: a text's preferred height depends on the width it was given.
  for (int axis = 0; axis < 2; ++axis) layoutAxis(axis);
}

void LayoutGroup::layoutAxis(int axis) {
  RectTransform& self = ensureRectTransform(object());
  std::vector<Child> children = layoutChildrenOf(object());
  if (children.empty()) return;
  if (reverseArrangement_) std::reverse(children.begin(), children.end());
  // True when this pass runs in the group's own direction: y for a column, x for a row. Otherwise
  // each child is placed on its own across the group.
  bool along = (axis == 1) == vertical_;
  bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
  bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  float start = axis == 0 ? padding_.left : padding_.top;
  float inner = axisOf(self.size(), axis) - (axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom);
  // The enum runs row by row, so middleRight, 5, gives column 2 and row 1: align is 1 on x and 0.5
  // on y.
  int column = static_cast<int>(childAlignment_) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(childAlignment_) / 3;     // 0 upper, 1 middle, 2 lower
  float align = (axis == 0 ? column : row) * 0.5f;    // 0 start (left or top) … 1 end

  std::vector<float> offsets(children.size()), lengths(children.size());
  if (along) {
    // Preferred sizes, shrunk towards the minimums when short of room, grown by flexible shares.
    std::vector<float> flexible(children.size());
    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    for (size_t i = 0; i < children.size(); ++i) {
      const Child& c = children[i];
      lengths[i] = control ? axisOf(c.sizes.preferred, axis) : axisOf(c.rect->size(), axis);
      flexible[i] = axisOf(c.sizes.flexible, axis);
      // Forced expansion guarantees at least one share; larger flexible values keep their weight.
      if (expand) flexible[i] = std::max(flexible[i], 1.0f);
      totalMin += control ? axisOf(c.sizes.min, axis) : lengths[i];
      totalPreferred += lengths[i];
      totalFlexible += flexible[i];
    }
    float spacingTotal = spacing_ * static_cast<float>(children.size() - 1);
    float room = inner - spacingTotal;
    std::vector<float> slots = lengths;
    // With minimums 20 and 40, preferred 60 and 80 and room 100, t is (100 - 60) / (140 - 60) =
    // 0.5 and the lengths become 40 and 60. Below the total minimum t stays 0 and the run
    // overflows. The last test avoids dividing by zero.
    if (control && room < totalPreferred && totalPreferred > totalMin) {
      float t = std::clamp((room - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
      for (size_t i = 0; i < children.size(); ++i) {
        float mn = axisOf(children[i].sizes.min, axis);
        slots[i] = lengths[i] = mn + (lengths[i] - mn) * t;
      }
    } else if (room > totalPreferred && totalFlexible > 0) {
      for (size_t i = 0; i < children.size(); ++i) {
        // With 60 to spare and flexible shares 1 and 2, the slots grow by 20 and 40.
        slots[i] += (room - totalPreferred) * flexible[i] / totalFlexible;
        if (control) lengths[i] = slots[i];  // an uncontrolled child keeps its size and is aligned in its slot
      }
    }
    float used = spacingTotal;
    for (float slot : slots) used += slot;
    // An overflowing run starts at the padding edge whatever the alignment, because negative spare
    // room counts as zero.
    float pos = start + std::max(0.0f, inner - used) * align;
    for (size_t i = 0; i < children.size(); ++i) {
      offsets[i] = pos + (slots[i] - lengths[i]) * align;
      pos += slots[i] + spacing_;
    }
  } else {
    for (size_t i = 0; i < children.size(); ++i) {
      const Child& c = children[i];
      float length = axisOf(c.rect->size(), axis);
      if (control) {
        bool flexible = expand || axisOf(c.sizes.flexible, axis) > 0;
        // The minimum wins over the room: with inner 100, minimum 120 and preferred 140, the child
        // gets 120.
        length = std::max(axisOf(c.sizes.min, axis), flexible ? inner : std::min(inner, axisOf(c.sizes.preferred, axis)));
      }
      lengths[i] = length;
      offsets[i] = start + (inner - length) * align;
    }
  }

  // Children hang from the group's upper-left corner: x grows right, y grows down.
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform& r = *children[i].rect;
    // With both anchors at one point the parent's size drops out, so sizeDelta below is the
    // child's actual size.
    if (r.anchorMin() != Vec2{0, 1} || r.anchorMax() != Vec2{0, 1}) r.setAnchors({0, 1}, {0, 1});
    Vec2 size = r.sizeDelta();
    Vec2 anchored = r.anchoredPosition();
    Vec2 p = r.pivot();
    if (axis == 0) {
      size.x = lengths[i];
      // The offset is the left edge but the position is the pivot's: offset 10, width 40 and pivot
      // 0.5 give 30.
      anchored.x = offsets[i] + p.x * lengths[i];
    } else {
      size.y = lengths[i];
      // The pivot is measured from the bottom, hence 1 - p.y: offset 10, height 40 and pivot 0.25
      // give -40.
      anchored.y = -(offsets[i] + (1 - p.y) * lengths[i]);
    }
    if (r.sizeDelta() != size) r.setSizeDelta(size);
    if (r.anchoredPosition() != anchored) r.setAnchoredPosition(anchored);
  }
}
