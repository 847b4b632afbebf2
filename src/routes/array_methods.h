#pragma once
// Guarded access to fixed arrays (std::vector, std::array, std::span) of components, points, integers or records.
// Unlike lists, arrays take no negative indexes. The random operations draw from the random source given (the
// engine's, for the game's runs to replay).
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "routes/index_errors.h"

struct ArrayMethods {
  template <class A>
  using Element = std::remove_cvref_t<decltype(std::declval<A&>()[0])>;

  template <class A>
  static bool isInRange(const A& array, int index) { return index >= 0 && index < lengthOf(array); }

  template <class A>
  static decltype(auto) at(A& array, int index) { return array[checkedIndex(array, index)]; }

  template <class A>
  static void set(A& array, int index, Element<A> value) { array[checkedIndex(array, index)] = std::move(value); }

  // The element at index wrapped into 0 … length−1 (−1 is the last). The array must not be empty.
  template <class A>
  static decltype(auto) atRolling(A& array, int index) {
    int length = lengthOf(array);
    if (length == 0) throw ProgrammingError("Index " + std::to_string(index) + " out of bounds for empty array");
    int wrapped = index % length;
    if (wrapped < 0) wrapped += length;
    return array[static_cast<size_t>(wrapped)];
  }

  // at(array, length − 1 + plus).
  template <class A>
  static decltype(auto) last(A& array, int plus = 0) { return at(array, lengthOf(array) - 1 + plus); }
  template <class A>
  static int lastIndex(const A& array) { return lengthOf(array) - 1; }

  // Some element is none (a destroyed scene object counts as none); never for plain values.
  template <class A>
  static bool anyNull(const A& array) {
    for (const auto& element : array)
      if (isNone(element)) return true;
    return false;
  }

  // Some element is `value`; references compare by the object they name, a destroyed one counting as none.
  template <class A>
  static bool contains(const A& array, const Element<A>& value) {
    for (const auto& element : array)
      if (element == value) return true;
    return false;
  }

  // The element whose scene object lies nearest to `to`, and that distance; the first of equal distances wins.
  // None, and distance 0, when there is no live element.
  template <class A>
  static Element<A> closestObject(const A& array, Vec3 to, float& distanceOut) {
    Element<A> best{};
    bool found = false;
    distanceOut = 0;
    for (const auto& element : array) {
      const SceneObject* object = objectOf(element);
      if (!object) continue;
      float d = math::distance(object->transform().position(), to);
      if (!found || d < distanceOut) {
        best = element;
        distanceOut = d;
        found = true;
      }
    }
    return best;
  }

  // A uniformly chosen element, or `ifEmpty` for an empty array.
  template <class A>
  static Element<A> randomElement(const A& array, Element<A> ifEmpty, Random& random) {
    int length = lengthOf(array);
    if (length == 0) return ifEmpty;
    return array[static_cast<size_t>(random.range(0, length))];
  }

  // Swaps every element, first to last, with one at a uniformly chosen position of the whole array.
  template <class A>
  static void shuffle(A& array, Random& random) {
    int length = lengthOf(array);
    for (int i = 0; i < length; ++i) {
      using std::swap;
      swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(random.range(0, length))]);
    }
  }

  // A new array of the elements for which `predicate` holds, in order. The predicate is asked twice per element:
  // once to size the result, once to fill it.
  template <class A, class Predicate>
  static std::vector<Element<A>> where(const A& array, Predicate&& predicate) {
    size_t count = 0;
    for (const auto& element : array)
      if (predicate(element)) ++count;
    std::vector<Element<A>> out;
    out.reserve(count);
    for (const auto& element : array)
      if (predicate(element)) out.push_back(element);
    return out;
  }

 private:
  template <class A>
  static int lengthOf(const A& array) { return static_cast<int>(std::size(array)); }
  template <class A>
  static size_t checkedIndex(const A& array, int index) {
    int length = lengthOf(array);
    if (index < 0 || index >= length) throwIndexOutOfBounds(index, length);
    return static_cast<size_t>(index);
  }

  template <class T>
  static bool isNone(const Ref<T>& ref) { return !ref; }
  template <class T>
  static bool isNone(T* pointer) { return pointer == nullptr; }
  template <class T>
  static bool isNone(const std::shared_ptr<T>& pointer) { return pointer == nullptr; }
  template <class T>
  static bool isNone(const T&) { return false; }

  static const SceneObject* objectOf(const SceneObject* object) { return object; }
  static const SceneObject* objectOf(const Component* component) { return component ? &component->object() : nullptr; }
  template <class T>
  static const SceneObject* objectOf(const Ref<T>& ref) { return objectOf(static_cast<const T*>(ref.get())); }
  template <class T>
  static const SceneObject* objectOf(const T* pointer) {
    if constexpr (std::is_base_of_v<Component, T>)
      return objectOf(static_cast<const Component*>(pointer));
    else
      return pointer;
  }
};
