/*
 * Keeps a rectangle's anchors, pivot, offset and size in step with the object's Transform, in both
 * directions. A setter first adopts any move made directly on the Transform, then changes its
 * fields, and apply writes the resulting local position and passes size or pivot changes down to
 * the children. Parent, canvas and size lookups are cached against the scene's version counters.
 * Queries such as worldCorners first bring the whole chain of parents up to date.
 */
#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

RectTransform& ensureRectTransform(SceneObject& object) {
  if (RectTransform* r = object.getComponent<RectTransform>()) return *r;
  return object.addComponent<RectTransform>();
}

// Looks at the direct parent only: one without a RectTransform gives null, and this rectangle then
// counts as a root. The null is cached as well.
RectTransform* RectTransform::parentRect() const {
  uint64_t version = object().scene().structureVersion();
  if (version == cachedParentVersion_) return cachedParentRect_;
  Transform* parent = transform().parent();
  cachedParentRect_ = parent ? parent->object().getComponent<RectTransform>() : nullptr;
  cachedParentVersion_ = version;
  return cachedParentRect_;
}

Canvas* RectTransform::canvas() const {
  uint64_t version = object().scene().structureVersion();
  if (version == cachedCanvasVersion_) return cachedCanvas_;
  Canvas* found = nullptr;  // the topmost one wins: inner canvases are plain rectangles
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->object().getComponent<Canvas>()) found = c;
  cachedCanvas_ = found;
  cachedCanvasVersion_ = version;
  return found;
}

// Recurses up through the parents, one cached result per layout version. Anchors 0 to 1 in a
// parent 200 wide with a sizeDelta of -20 give 180; equal anchors give sizeDelta itself.
Vec2 RectTransform::size() const {
  uint64_t version = object().scene().layoutVersion();
  if (version == cachedSizeVersion_) return cachedSize_;
  Vec2 parentSize = {0, 0};
  if (RectTransform* parent = parentRect()) parentSize = parent->size();
  cachedSize_ = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
  cachedSizeVersion_ = version;
  return cachedSize_;
}

// Coordinates are relative to the pivot, which is the local origin: width 100 and pivot 0.5 start
// at x = -50.
Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point in the parent's space from which the anchored position is measured. The pivot picks a
// place between the anchors: anchors 0 and 1, pivot 0.25 and a parent spanning -100 to 100 give
// -50.
Vec2 RectTransform::anchorReference() const {
  RectTransform* parent = parentRect();
  if (!parent) return {0, 0};
  Rect pr = parent->rect();
  Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return Vec2{pr.x, pr.y} + anchor * Vec2{pr.width, pr.height};
}

void RectTransform::adoptTransformMoves() {
  if (!synced_) return;
  Vec2 local{transform().localPosition()};
  // An exact comparison works because writtenLocal_ holds the very value last written or read; a
  // difference means the Transform was moved elsewhere.
  if (local == writtenLocal_) return;
  // Under the same parent the move is measured from the anchor used at the last write, as the
  // parent may have been resized since.
  Vec2 adopted = transform().parent() == writtenParent_ ? local - writtenAnchor_
                                                        : local - anchorReference();  // re-parented, world kept
  setField(anchoredPosition_, adopted);
}

// Marking the layout is what makes the cached sizes expire, so fields that affect size or position
// must change through here.
void RectTransform::setField(Vec2& field, Vec2 value) {
  if (field == value) return;
  field = value;
  object().scene().markLayoutChanged();
}

void RectTransform::apply() {
  Transform& t = transform();
  if (!parentRect()) {  // a free root: the Transform places it
    anchoredPosition_ = Vec2{t.localPosition()};
    writtenLocal_ = anchoredPosition_;
    writtenAnchor_ = {0, 0};
  } else {
    Vec2 anchor = anchorReference();
    Vec2 target = anchor + anchoredPosition_;
    Vec3 local = t.localPosition();
    // Only x and y belong to the layout; the Transform keeps its own z.
    if (Vec2{local} != target) t.setLocalPosition({target.x, target.y, local.z});
    writtenLocal_ = target;
    writtenAnchor_ = anchor;
  }
  writtenParent_ = t.parent();
  synced_ = true;
  // Children hang on this rectangle's size and pivot: when those change they move at once, so no Transform under
  // a canvas is ever out of date with the layout.
  Vec2 s = size();
  // This also ends the recursion: a rectangle that merely moved leaves its children's local
  // positions valid.
  if (s == appliedSize_ && pivot_ == appliedPivot_) return;
  appliedSize_ = s;
  appliedPivot_ = pivot_;
  for (Transform* child : t.children())
    if (RectTransform* r = child->object().getComponent<RectTransform>()) r->sync();
}

// Adopting comes first, as apply would otherwise overwrite the Transform's move with the old
// anchored position.
void RectTransform::sync() {
  adoptTransformMoves();
  apply();
}

void RectTransform::syncChain() {
  std::vector<RectTransform*> chain;
  for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
  RectTransform* top = chain.back();
  if (Canvas* c = top->object().getComponent<Canvas>(); c && c->isRootCanvas()) c->fitToScreen();
  // Goes from the top down, since each rectangle's anchor point depends on its parent's finished
  // size.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->sync();
}

Vec2 RectTransform::anchoredPosition() {
  adoptTransformMoves();
  return anchoredPosition_;
}

// The move is adopted while the old anchors still hold. The anchored position is then kept, so the
// rectangle shifts along with its anchor.
void RectTransform::setAnchorMin(Vec2 v) {
  adoptTransformMoves();
  setField(anchorMin_, v);
  apply();
}

void RectTransform::setAnchorMax(Vec2 v) {
  adoptTransformMoves();
  setField(anchorMax_, v);
  apply();
}

// Both anchors change before the single apply, so children never see a size made from one old and
// one new anchor.
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  adoptTransformMoves();
  setField(anchorMin_, min);
  setField(anchorMax_, max);
  apply();
}

void RectTransform::setPivot(Vec2 v) {
  adoptTransformMoves();
  setField(pivot_, v);
  apply();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
  adoptTransformMoves();
  setField(anchoredPosition_, v);
  apply();
}

void RectTransform::setSizeDelta(Vec2 v) {
  adoptTransformMoves();
  setField(sizeDelta_, v);
  apply();
}

// The rectangle's corners measured from the matching anchor corners: position 30, sizeDelta 40 and
// pivot 0.5 give 10 and 50.
Vec2 RectTransform::offsetMin() { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() { return anchoredPosition() + sizeDelta_ * (Vec2{1, 1} - pivot_); }

void RectTransform::setOffsetMin(Vec2 v) {
  // Must be read before sizeDelta_ changes, because it depends on it. Holding the maximum at 50
  // and moving the minimum to 20 gives sizeDelta 30 and, with pivot 0.5, position 35.
  Vec2 max = offsetMax();
  setField(sizeDelta_, max - v);
  setField(anchoredPosition_, v + sizeDelta_ * pivot_);
  apply();
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 min = offsetMin();
  setField(sizeDelta_, v - min);
  setField(anchoredPosition_, min + sizeDelta_ * pivot_);
  apply();
}

// Solves size() for sizeDelta: to be 150 wide when stretched across a parent of 200, it stores
// -50.
void RectTransform::setSize(Vec2 s) {
  Vec2 parentSize = {0, 0};
  if (RectTransform* parent = parentRect()) parentSize = parent->size();
  setSizeDelta(s - (anchorMax_ - anchorMin_) * parentSize);
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
  adoptTransformMoves();
  setField(anchorMin_, {0, 0});
  setField(anchorMax_, {1, 1});
  // Insets shrink the rectangle: left 10 and right 30 give -40 and, with pivot 0.5, position 10 -
  // 20 = -10.
  setField(sizeDelta_, {-(left + right), -(bottom + top)});
  setField(anchoredPosition_, Vec2{left, bottom} + sizeDelta_ * pivot_);
  apply();
}

// The corners run lower left, upper left, upper right, lower right in the rectangle's own space.
void RectTransform::worldCorners(Vec3 corners[4]) {
  syncChain();
  Rect r = rect();
  const Mat4& m = transform().localToWorldMatrix();
  corners[0] = math::transformPoint(m, {r.x, r.y, 0});
  corners[1] = math::transformPoint(m, {r.x, r.yMax(), 0});
  corners[2] = math::transformPoint(m, {r.xMax(), r.yMax(), 0});
  corners[3] = math::transformPoint(m, {r.xMax(), r.y, 0});
}

// An upright bounding box, so for a rotated rectangle it is larger than the rectangle itself.
Rect RectTransform::screenRect() {
  Vec3 c[4];
  worldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec3 RectTransform::position() {
  syncChain();
  return transform().position();
}

Vec3 RectTransform::worldCenter() {
  syncChain();
  Vec2 c = rect().center();
  return transform().transformPoint({c.x, c.y, 0});
}

void RectTransform::setPosition(Vec3 world) {
  syncChain();
  Transform& t = transform();
  // The chain is synced by now, so the parent's matrix is current. The converted depth is dropped,
  // and the final sync turns the move into an anchored position.
  Vec3 local = t.parent() ? t.parent()->inverseTransformPoint(world) : world;
  t.setLocalPosition({local.x, local.y, t.localPosition().z});
  sync();
}

bool RectTransform::screenPointToLocal(Vec2 screen, Vec2& local) {
  syncChain();
  return projectScreenPoint(screen, local);
}

// Does not sync, so the Transforms must already be up to date; screenPointToLocal does that first.
bool RectTransform::projectScreenPoint(Vec2 screen, Vec2& local) const {
  // The screen is the plane z = 0 seen straight on: cast along +Z into the rectangle's plane.
  Mat4 inv = glm::inverse(transform().localToWorldMatrix());
  Vec3 origin = math::transformPoint(inv, {screen.x, screen.y, 0});
  Vec3 dir = math::transformVector(inv, {0, 0, 1});
  // The rectangle is seen edge-on. The ray either lies in its plane, and the starting point is
  // used, or misses it, and local is left untouched.
  if (std::fabs(dir.z) < 1e-6f) {
    if (std::fabs(origin.z) > 1e-4f) return false;
    local = {origin.x, origin.y};
    return true;
  }
  // Steps to where z is 0: origin.z 6 and dir.z 2 give -3 steps. Negative steps are allowed, so
  // planes on either side of the screen are found.
  Vec3 p = origin + dir * (-origin.z / dir.z);
  local = {p.x, p.y};
  return true;
}

// All four edges count as inside, so two rectangles sharing an edge both contain a point on it.
bool RectTransform::rectContains(Vec2 local) const {
  Rect r = rect();
  return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

bool RectTransform::containsScreenPoint(Vec2 screen) {
  Vec2 local;
  return screenPointToLocal(screen, local) && rectContains(local);
}

const UiComponents& RectTransform::uiComponents() const {
  const auto& components = object().components();
  bool same = components.size() == uiSeen_.size();
  // Compares the pointers in order, so adding, removing or reordering components triggers a fresh
  // sort.
  for (size_t i = 0; same && i < components.size(); ++i) same = components[i].get() == uiSeen_[i];
  if (same) return ui_;  // the same components, alive since they are still the object's
  ui_ = {};
  uiSeen_.clear();
  for (const auto& c : components) {
    uiSeen_.push_back(c.get());
    // One component can land in several places, as an Image is also a Graphic. Disabled ones are
    // listed too, so callers check enabled() themselves.
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) ui_.groups.push_back(g);
    if (auto* m = dynamic_cast<RectMask*>(c.get())) ui_.masks.push_back(m);
    if (auto* l = dynamic_cast<LayoutGroup*>(c.get())) ui_.layouts.push_back(l);
    if (auto* b = dynamic_cast<Button*>(c.get())) ui_.buttons.push_back(b);
    if (auto* g = dynamic_cast<Graphic*>(c.get())) ui_.graphics.push_back(g);
    auto first = [&]<class T>(T*& slot) {
      if (!slot) slot = dynamic_cast<T*>(c.get());
    };
    first(ui_.text);
    first(ui_.image);
    first(ui_.element);
  }
  return ui_;
}
