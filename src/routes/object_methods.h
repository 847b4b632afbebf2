#pragma once
// Component lookups that carry a name for diagnostics (`refName`). They report nothing: a missing component
// answers none and the caller decides.
#include <string>

#include "engine/component.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

struct ObjectMethods {
  // The component of kind T on the object (or on the component's object); none when there is none.
  template <class T>
  static T* getComponentOrFail(const SceneObject* object, const std::string& refName) {
    return object ? object->getComponent<T>() : nullptr;
  }
  template <class T>
  static T* getComponentOrFail(const Component* component, const std::string& refName) {
    return component ? component->object().getComponent<T>() : nullptr;
  }
  // The first component of kind T anywhere in the scene of `caller`; none without a caller.
  template <class T>
  static T* findComponentOrFail(const Component* caller, const std::string& refName) {
    return caller ? caller->scene().findObjectOfType<T>() : nullptr;
  }
  template <class R>
  static R getReferenceOrFail(const Object* object, R reference, const std::string& refName) {
    return reference;
  }
  template <class R>
  static void checkReference(const Object* object, const R& reference, const std::string& refName) {}
};
