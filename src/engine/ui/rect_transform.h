#pragma once
// A rectangle of the interface laid out in its parent's rectangle. Anchors and the pivot are fractions (0..1,
// origin bottom-left) of the parent's and of its own rectangle; anchoredPosition is the pivot's offset from the
// anchor point and sizeDelta the size beyond the anchors' span, both in the parent's units (canvas units).
// The object's Transform carries the result (local position = anchor point + anchoredPosition), so rotation and
// scale apply as to any object; under a canvas, world space is screen pixels (origin bottom-left).
// Moving the Transform directly (re-parenting with the world position kept, setPosition) is picked up: the
// anchored position follows it.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class LayoutElement;
class LayoutGroup;
class RectMask;
class Text;
class SceneObject;

// The toolkit's components on one object, in the object's order.
struct UiComponents {
  std::vector<CanvasGroup*> groups;
  std::vector<RectMask*> masks;
  std::vector<LayoutGroup*> layouts;
  std::vector<Button*> buttons;
  std::vector<Graphic*> graphics;
  // The first of each kind, for layout.
  Text* text = nullptr;
  Image* image = nullptr;
  LayoutElement* element = nullptr;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition();
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 v);
  void setAnchoredPosition(Vec2 v);
  void setSizeDelta(Vec2 v);

  // Corners relative to the anchors: lower-left = anchoredPosition − sizeDelta × pivot, upper-right likewise.
  Vec2 offsetMin();
  Vec2 offsetMax();
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  // The rectangle in its own units, around the pivot (x, y is its lower-left corner).
  Rect rect() const;
  Vec2 size() const;
  // Sets sizeDelta so that the rectangle has this size under the current anchors.
  void setSize(Vec2 size);
  // Stretches over the whole parent with the given insets (left, bottom, right, top), in parent units.
  void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // Corners in world space (screen pixels under a canvas): lower-left, upper-left, upper-right, lower-right.
  void worldCorners(Vec3 corners[4]);
  // The screen-aligned box around the corners.
  Rect screenRect();
  // World position of the pivot and of the rectangle's centre.
  Vec3 position();
  Vec3 worldCenter();
  // Moves the pivot to a world position (keeps z of the local position).
  void setPosition(Vec3 world);
  // The point of the own rectangle's plane under a screen point; false when the plane is seen edge on.
  bool screenPointToLocal(Vec2 screen, Vec2& local);
  bool containsScreenPoint(Vec2 screen);
  // The same, without syncing first: for walks that sync top-down on their way.
  bool projectScreenPoint(Vec2 screen, Vec2& local) const;
  bool rectContains(Vec2 local) const;

  // The rectangle of the parent object, or nullptr for a free root (a canvas).
  RectTransform* parentRect() const;
  // The root canvas above (or on) this object, or nullptr.
  Canvas* canvas() const;

  // Brings the Transform in line with the rectangle and the rectangle with moves made through the Transform.
  // Ancestors first, so a parent that was resized this frame is accounted for. The toolkit calls it every frame.
  void syncChain();
  void sync();

  // The toolkit's components on this object, looked for again only when the object's components change
  // (the walks of every frame would otherwise ask each component its kind).
  const UiComponents& uiComponents() const;

 private:
  Vec2 anchorReference() const;  // the anchor point in the parent's local space, before anchoredPosition
  void adoptTransformMoves();
  void apply();
  // Every change of a field is one the scene's layout version hears of.
  void setField(Vec2& field, Vec2 value);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};
  Vec2 sizeDelta_{100, 100};

  // What was last written into the Transform, to notice moves made through it.
  bool synced_ = false;
  Vec2 writtenLocal_{0, 0};
  Vec2 writtenAnchor_{0, 0};
  const Transform* writtenParent_ = nullptr;  // for comparison only
  Vec2 appliedSize_{-1, -1};
  Vec2 appliedPivot_{-1, -1};

  // The parent's rectangle and the canvas above, looked up again only when the scene's structure has changed
  // (which it does before any component goes, so the pointers stay good while it does not).
  mutable RectTransform* cachedParentRect_ = nullptr;
  mutable uint64_t cachedParentVersion_ = 0;
  mutable Canvas* cachedCanvas_ = nullptr;
  mutable uint64_t cachedCanvasVersion_ = 0;
  // The size, asked for many times a frame down every chain of rectangles, worked out again only when the scene's
  // layout version has moved (every field and parent change moves it).
  mutable Vec2 cachedSize_{0, 0};
  mutable uint64_t cachedSizeVersion_ = 0;

  mutable UiComponents ui_;
  mutable std::vector<const Component*> uiSeen_;  // the object's components when ui_ was made, for comparison only
};

// The rectangle of an object, added when it has none.
RectTransform& ensureRectTransform(SceneObject& object);
