#pragma once
// A small icon over an airplane (distress, danger, a check): it pops in over its airplane and, when asked to go,
// shrinks and turns away and then destroys itself.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

class FloatingUI;
class Image;
class ScaleAnimation;
class SceneObject;
class UIRotateAnimation;
struct Sprite;

class UIAirplaneIcon : public Component {
 public:
  Ref<ScaleAnimation> scaleAnimation;
  Ref<UIRotateAnimation> rotateAnimation;
  Ref<FloatingUI> floatingUI;
  Ref<Image> image;

  void show(std::shared_ptr<const Sprite> icon, SceneObject& attachTo);
  void animateOut();
  SceneObject* attachedTo() const;
};
