#pragma once
// Position, rotation and scale of a scene object relative to its parent, with the world values derived and cached.
// A change marks the object and everything under it; world values are recomputed on the next read.
#include <string>
#include <vector>

#include "engine/math.h"

class SceneObject;

enum class Space { world, self };

class Transform {
 public:
  explicit Transform(SceneObject& object) : object_(object) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return object_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat r);
  void setLocalScale(Vec3 s);
  void setLocalPositionAndRotation(Vec3 p, Quat r);
  Vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(math::euler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;  // world scale, ignoring skew
  void setPosition(Vec3 p);
  void setRotation(Quat r);
  void setPositionAndRotation(Vec3 p, Quat r);
  Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(math::euler(degrees)); }

  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  // Turns the object so its +Z points along `direction`.
  void setForward(Vec3 direction) { setRotation(math::lookRotation(direction, math::up)); }
  void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3{0, 1, 0});
  void rotate(Vec3 eulerDegrees, Space space = Space::self);
  void rotate(Vec3 axis, float degrees, Space space = Space::self);
  void translate(Vec3 offset, Space space = Space::self);

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 transformPoint(Vec3 local) const { return math::transformPoint(localToWorldMatrix(), local); }
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
  Vec3 transformVector(Vec3 local) const { return math::transformVector(localToWorldMatrix(), local); }
  Vec3 inverseTransformVector(Vec3 world) const;

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* find(const std::string& childName) const;  // a direct child by name
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  bool isChildOf(const Transform& ancestor) const;  // true for itself too
  Transform& root();

 private:
  friend class Scene;
  void markDirty();
  void updateWorld() const;
  void detachFromParent();

  SceneObject& object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable bool dirty_ = true;
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
};
