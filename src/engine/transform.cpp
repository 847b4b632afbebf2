/*
 * Keeps local values as the source of truth and derives world values from them on demand. Setters
 * store a local value and mark the subtree dirty; a world read climbs to the nearest clean
 * ancestor and recomputes on the way back down. World setters first convert into the parent's
 * space and then use the local setters. Parent and child links are always changed as a pair, and
 * setParent tells the scene once both are in place.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/scene.h"

void Transform::markDirty() {
  if (dirty_) return;  // a dirty transform's whole subtree is dirty already
  dirty_ = true;
  for (Transform* c : children_) c->markDirty();
}

void Transform::updateWorld() const {
  if (!dirty_) return;
  Mat4 local = math::trs(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // Reading the parent's matrix cleans the parent first, so a clean transform never sits below a
    // dirty one. The early return in markDirty relies on this.
    world_ = parent_->localToWorldMatrix() * local;
    worldRotation_ = parent_->rotation() * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(Quat r) {
  // Normalized on every store, so rounding errors do not build up over repeated rotations.
  localRotation_ = glm::normalize(r);
  markDirty();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

void Transform::setLocalPositionAndRotation(Vec3 p, Quat r) {
  localPosition_ = p;
  localRotation_ = glm::normalize(r);
  markDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  updateWorld();
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
  updateWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplied axis by axis: a local scale of 2 under parents of 3 and 0.5 gives 3.
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat r) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::setPositionAndRotation(Vec3 p, Quat r) {
  setPosition(p);
  setRotation(r);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return math::transformPoint(worldToLocalMatrix(), world); }
Vec3 Transform::inverseTransformVector(Vec3 world) const { return math::transformVector(worldToLocalMatrix(), world); }

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 d = worldPoint - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (math::sqrMagnitude(d) > 0) setRotation(math::lookRotation(d, worldUp));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
  Quat q = math::euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (space == Space::self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  Quat q = math::angleAxis(degrees, axis);
  if (space == Space::self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::translate(Vec3 offset, Space space) {
  // The offset is rotated but not scaled: a self offset of length 1 moves an object of scale 2 by
  // 1 world unit.
  setPosition(position() + (space == Space::self ? transformDirection(offset) : offset));
}

// Neither marks anything dirty nor tells the scene; setParent does both afterwards, and destroyNow
// is about to free the object.
void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
  // Read before the links change, because these values depend on the old parent.
  Vec3 p = position();
  Quat r = rotation();
  Vec3 s = lossyScale();
  detachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent of 2 becomes a local 3; on an axis where the parent's
    // scale is 0 the 6 is kept to avoid dividing by zero.
    localScale_ = {parentScale.x != 0 ? s.x / parentScale.x : s.x, parentScale.y != 0 ? s.y / parentScale.y : s.y,
                   parentScale.z != 0 ? s.z / parentScale.z : s.z};
    dirty_ = false;  // force the whole subtree to be marked
    markDirty();
    setPosition(p);
    setRotation(r);
  } else {
    dirty_ = false;
    markDirty();
  }
  // Comes last because it may run activation hooks, which must see the new parent and pose.
  object_.scene().reparented(object_);
}

Transform* Transform::find(const std::string& childName) const {
  for (Transform* c : children_)
    if (c->object().name() == childName) return c;
  return nullptr;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal: with three siblings two remain, so index 5 becomes 2, the last
  // place. setAsLastSibling relies on this when it passes the full count.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  object_.scene().markLayoutChanged();
}

void Transform::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::isChildOf(const Transform& ancestor) const {
  // Starts at the transform itself, which lets setParent refuse an object as its own parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}
