#include "engine/ui/layout_group.h"

#include <algorithm>
#include <vector>

#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

LayoutSizes layoutSizesOf(RectTransform& rect) {
  SceneObject& o = rect.object();
  LayoutSizes s;
  bool hasPreferred = false;
  if (LayoutGroup* group = o.getComponent<LayoutGroup>(); group && group->enabled()) {
    s.preferred = group->preferredSize();
    hasPreferred = true;
  } else if (Text* text = o.getComponent<Text>(); text && text->enabled()) {
    s.preferred = text->preferredSize();
    hasPreferred = true;
  } else if (Image* image = o.getComponent<Image>(); image && image->enabled() && image->sprite()) {
    s.preferred = image->preferredSize();
    hasPreferred = true;
  }
  if (!hasPreferred) s.preferred = rect.size();
  if (LayoutElement* e = o.getComponent<LayoutElement>(); e && e->enabled()) {
    if (e->minWidth >= 0) s.min.x = e->minWidth;
    if (e->minHeight >= 0) s.min.y = e->minHeight;
    if (e->preferredWidth >= 0) s.preferred.x = e->preferredWidth;
    if (e->preferredHeight >= 0) s.preferred.y = e->preferredHeight;
    if (e->flexibleWidth >= 0) s.flexible.x = e->flexibleWidth;
    if (e->flexibleHeight >= 0) s.flexible.y = e->flexibleHeight;
  }
  s.preferred = glm::max(s.preferred, s.min);
  return s;
}

namespace {
struct Child {
  RectTransform* rect;
  LayoutSizes sizes;
};

std::vector<Child> layoutChildrenOf(SceneObject& group) {
  std::vector<Child> out;
  for (Transform* t : group.transform().children()) {
    SceneObject& o = t->object();
    if (!o.activeInHierarchy()) continue;
    RectTransform* r = o.getComponent<RectTransform>();
    if (!r) continue;
    if (LayoutElement* e = o.getComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
    out.push_back({r, layoutSizesOf(*r)});
  }
  return out;
}

float axisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

Vec2 LayoutGroup::preferredSize() {
  std::vector<Child> children = layoutChildrenOf(object());
  int along = vertical_ ? 1 : 0;
  float sum = 0, cross = 0;
  bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
  bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  for (const Child& c : children) {
    // Children the group does not size count with the size they have.
    sum += axisOf(controlAlong ? c.sizes.preferred : c.rect->size(), along);
    cross = std::max(cross, axisOf(controlCross ? c.sizes.preferred : c.rect->size(), 1 - along));
  }
  if (children.size() > 1) sum += spacing * static_cast<float>(children.size() - 1);
  float h = padding.left + padding.right, v = padding.top + padding.bottom;
  return vertical_ ? Vec2{cross + h, sum + v} : Vec2{sum + h, cross + v};
}

void LayoutGroup::layoutChildren() {
  RectTransform& self = ensureRectTransform(object());
  std::vector<Child> children = layoutChildrenOf(object());
  if (children.empty()) return;
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  Vec2 size = self.size();
  int along = vertical_ ? 1 : 0;
  int cross = 1 - along;
  bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
  bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  float innerAlong = axisOf(size, along) - (vertical_ ? padding.top + padding.bottom : padding.left + padding.right);
  float innerCross = axisOf(size, cross) - (vertical_ ? padding.left + padding.right : padding.top + padding.bottom);
  int column = static_cast<int>(childAlignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(childAlignment) / 3;     // 0 upper, 1 middle, 2 lower
  float alignAlong = vertical_ ? row * 0.5f : column * 0.5f;    // 0 start (left or top) … 1 end
  float alignCross = vertical_ ? column * 0.5f : row * 0.5f;

  // Sizes along the axis: preferred, shrunk towards the minimum when short of room, grown by flexible shares.
  std::vector<float> lengths;
  float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
  for (const Child& c : children) {
    float length = controlAlong ? axisOf(c.sizes.preferred, along) : axisOf(c.rect->size(), along);
    float flexible = axisOf(c.sizes.flexible, along);
    if (expandAlong) flexible = std::max(flexible, 1.0f);
    lengths.push_back(length);
    totalMin += controlAlong ? axisOf(c.sizes.min, along) : length;
    totalPreferred += length;
    totalFlexible += flexible;
  }
  float spacingTotal = spacing * static_cast<float>(children.size() - 1);
  float room = innerAlong - spacingTotal;
  std::vector<float> extra(children.size(), 0);
  if (controlAlong && room < totalPreferred && totalPreferred > totalMin) {
    float t = std::clamp((room - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (size_t i = 0; i < children.size(); ++i) {
      float mn = axisOf(children[i].sizes.min, along);
      lengths[i] = mn + (lengths[i] - mn) * t;
    }
  } else if (room > totalPreferred && totalFlexible > 0) {
    for (size_t i = 0; i < children.size(); ++i) {
      float flexible = axisOf(children[i].sizes.flexible, along);
      if (expandAlong) flexible = std::max(flexible, 1.0f);
      extra[i] = (room - totalPreferred) * flexible / totalFlexible;
    }
  }
  float used = spacingTotal;
  for (size_t i = 0; i < children.size(); ++i) used += lengths[i] + extra[i];
  float pos = std::max(0.0f, innerAlong - used) * alignAlong;

  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform& r = *children[i].rect;
    float slot = lengths[i] + extra[i];
    float length = controlAlong ? slot : lengths[i];
    float offsetInSlot = controlAlong ? 0 : (slot - length) * alignAlong;
    float crossLength = controlCross ? axisOf(children[i].sizes.preferred, cross) : axisOf(r.size(), cross);
    if (controlCross && (expandCross || axisOf(children[i].sizes.flexible, cross) > 0)) crossLength = std::max(crossLength, innerCross);
    float crossPos = (innerCross - crossLength) * alignCross;

    // From the group's upper-left inner corner: x grows right, y grows down.
    float startAlong = pos + offsetInSlot;
    float left = vertical_ ? padding.left + crossPos : padding.left + startAlong;
    float top = vertical_ ? padding.top + startAlong : padding.top + crossPos;
    float width = vertical_ ? crossLength : length;
    float height = vertical_ ? length : crossLength;
    if (r.anchorMin() != Vec2{0, 1} || r.anchorMax() != Vec2{0, 1}) r.setAnchors({0, 1}, {0, 1});
    if (r.sizeDelta() != Vec2{width, height}) r.setSizeDelta({width, height});
    Vec2 p = r.pivot();
    Vec2 anchored{left + p.x * width, -(top + (1 - p.y) * height)};
    if (r.anchoredPosition() != anchored) r.setAnchoredPosition(anchored);
    pos += slot + spacing;
  }
}
