#pragma once
// Guarded access to growable lists (std::vector). A negative index counts from the end: −1 is the last element,
// −count the first. Out-of-range access raises ProgrammingError with "Index i out of bounds (length n)".
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "routes/index_errors.h"

struct ListMethods {
  template <class T>
  static bool isEmpty(const std::vector<T>& list) { return list.empty(); }

  template <class T>
  static bool isInRange(const std::vector<T>& list, int index) {
    int count = countOf(list);
    return index >= 0 ? index < count : count >= -static_cast<long long>(index);
  }

  template <class T>
  static T& at(std::vector<T>& list, int index) { return list[checkedIndex(list, index)]; }
  template <class T>
  static const T& at(const std::vector<T>& list, int index) { return list[checkedIndex(list, index)]; }

  // Replaces the element at `index`.
  template <class T>
  static void at(std::vector<T>& list, int index, std::type_identity_t<T> set) { list[checkedIndex(list, index)] = std::move(set); }

  // Inserts next to the element at `index`: for index ≥ 0 after it, or in front of it when `before`; a negative
  // index mirrors that (in front of it, or after it when `before`), so at(list, −1, x, true) appends and
  // at(list, −2, x, true) puts x between the last two.
  template <class T>
  static void at(std::vector<T>& list, int index, std::type_identity_t<T> insert, bool before) {
    long long count = countOf(list);
    long long position = index >= 0 ? (before ? index : index + 1LL) : (before ? count + index + 1 : count + index);
    if (position < 0 || position > count) {
      long long shown = index + ((index >= 0) != before ? 1LL : 0LL);
      throwIndexOutOfBounds(shown, count);
    }
    list.insert(list.begin() + position, std::move(insert));
  }

  // The element at index clamped to 0 … count−1; an empty list fails.
  template <class T>
  static const T& atClamped(const std::vector<T>& list, int index) {
    if (list.empty()) throw ProgrammingError("Index " + std::to_string(index) + " out of bounds for empty list");
    return list[math::clamp(index, 0, countOf(list) - 1)];
  }

  template <class T>
  static T& first(std::vector<T>& list) { return at(list, 0); }
  template <class T>
  static const T& first(const std::vector<T>& list) { return at(list, 0); }
  template <class T>
  static T& last(std::vector<T>& list) { return at(list, -1); }
  template <class T>
  static const T& last(const std::vector<T>& list) { return at(list, -1); }
  template <class T>
  static int lastIndex(const std::vector<T>& list) { return countOf(list) - 1; }

  // The index whose score dᵢ + S·totalDistanceWeight is smallest, where dᵢ is point i's distance to `to` and S the
  // running sum of d₀ … dᵢ; the earliest on a tie, −1 for an empty list. A positive weight favours early points.
  static int closestPointIndex(const std::vector<Vec3>& list, Vec3 to, float totalDistanceWeight);

 private:
  template <class T>
  static int countOf(const std::vector<T>& list) { return static_cast<int>(list.size()); }
  template <class T>
  static size_t checkedIndex(const std::vector<T>& list, int index) {
    long long count = countOf(list);
    long long resolved = index < 0 ? count + index : index;
    if (resolved < 0 || resolved >= count) throwIndexOutOfBounds(index, count);
    return static_cast<size_t>(resolved);
  }
};
