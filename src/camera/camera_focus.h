#pragma once
// What the camera rig follows: a scene object or a point, seen from `focusDistance` world units back along the
// camera's view. The rig (CameraPosition) moves there while a focus is set.
#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class CameraFocus : public Component {
 public:
  Ref<SceneObject> followingTransform;  // followed object; wins over the point
  std::optional<Vec3> followingPoint;
  float focusDistance = 10;

  bool hasFocus() const { return followingTransform.get() != nullptr || followingPoint.has_value(); }
  // The followed place: the object's position, else the point; none without a focus.
  std::optional<Vec3> focusedPoint() const;
  // The camera position that looks at the followed place from focusDistance along the camera's view (this
  // object's forward); once the focus ends, the last such position (the camera's own before any focus).
  Vec3 focusPosition() const;

 private:
  mutable std::optional<Vec3> last_;
};
