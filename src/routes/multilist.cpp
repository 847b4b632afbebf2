/*
 * Presents several shared point lists as one path, computing its elements on demand. An index is
 * walked through the parts, and where it falls in the overlap at a seam the points of both parts
 * are mixed. operator[] starts that walk anew on each call and copyTo() uses it per element, while
 * toArray() makes a single walk. The blending rule is written out in both, so they must change
 * together.
 */
#include "routes/multilist.h"

#include <string>

#include "routes/index_errors.h"

int Multilist::count() const {
  int total = 0;
  for (size_t i = 0; i < sublists.size(); ++i) {
    total += sizeOf(sublists[i]);
    // The last part has no seam after it. Sizes 5 and 4 with an overlap of 2 give 5 − 2 + 4 = 7.
    if (i + 1 < sublists.size()) total -= blend();
  }
  return total;
}

Vec3 Multilist::operator[](int index) const {
  int total = count();
  auto outOfRange = [&]() -> ProgrammingError {
    return ProgrammingError("Index " + std::to_string(index) + " out of range (" + std::to_string(total) + ")");
  };
  if (index < 0 || index >= total) throw outOfRange();
  int b = blend();
  size_t part = 0;
  int j = index;
  while (true) {
    if (part >= sublists.size()) throw outOfRange();
    int n = sizeOf(sublists[part]);
    if (j >= n) {
      // The next part is entered b points in, because its first b were already merged into the end
      // of this one. With sizes 5 and 4 and b = 2, index 5 becomes point 2 of the second part.
      j = j - n + b;
      ++part;
      continue;
    }
    const PointList& here = *sublists[part];
    if (part + 1 < sublists.size()) {
      // m is the partner's place in the next part, negative before the overlap. With n = 5 and b =
      // 2, points 3 and 4 give m = 0 and 1, with weights 1/3 and 2/3 for the next part.
      int m = j - n + b;
      int nextSize = sizeOf(sublists[part + 1]);
      if (m >= 0 && m < nextSize) {
        float t = math::clamp01(static_cast<float>(m + 1) / static_cast<float>(b + 1));
        return math::lerpUnclamped(here[j], (*sublists[part + 1])[m], t);
      }
    }
    return here[j];
  }
}

void Multilist::copyTo(int index, std::vector<Vec3>& array, int arrayIndex, int count) const {
  if (count <= 0) return;
  // The target range is checked before anything is written. A bad source index is noticed only
  // when reached, after the elements before it have been stored.
  if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + static_cast<size_t>(count) > array.size())
    throwIndexOutOfBounds(arrayIndex < 0 ? arrayIndex : arrayIndex + count - 1, static_cast<long long>(array.size()));
  for (int k = 0; k < count; ++k) array[static_cast<size_t>(arrayIndex + k)] = (*this)[index + k];
}

std::vector<Vec3> Multilist::toArray() const {
  std::vector<Vec3> out;
  toArray(out);
  return out;
}

void Multilist::toArray(std::vector<Vec3>& out) const {
  int total = count();
  out.resize(total > 0 ? static_cast<size_t>(total) : 0);
  // One walk over the parts instead of one per element; the elements are those of operator[].
  int b = blend();
  size_t part = 0;
  int j = 0;
  for (int k = 0; k < total; ++k, ++j) {
    // A loop rather than a single test, since the new j may already lie beyond an empty or short
    // part, which is then passed over too.
    while (part < sublists.size() && j >= sizeOf(sublists[part])) {
      j = j - sizeOf(sublists[part]) + b;
      ++part;
    }
    if (part >= sublists.size()) throw ProgrammingError("Index " + std::to_string(k) + " out of range (" + std::to_string(total) + ")");
    const PointList& here = *sublists[part];
    Vec3 element = here[static_cast<size_t>(j)];
    if (part + 1 < sublists.size()) {
      int m = j - static_cast<int>(here.size()) + b;
      if (m >= 0 && m < sizeOf(sublists[part + 1])) {
        float t = math::clamp01(static_cast<float>(m + 1) / static_cast<float>(b + 1));
        element = math::lerpUnclamped(here[static_cast<size_t>(j)], (*sublists[part + 1])[static_cast<size_t>(m)], t);
      }
    }
    out[static_cast<size_t>(k)] = element;
  }
}
