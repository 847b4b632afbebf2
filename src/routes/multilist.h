#pragma once
// A read-only path of 3-D points made of several point lists joined end to end. The lists are shared with their
// owners, never copied, so a change to one (the drawn points while the finger moves) shows through at once.
// Consecutive parts overlap by `blendIndicies` points: the last b points of a part and the first b of the next are
// merged pairwise with weights 1/(b+1) … b/(b+1). With b = 0 the parts are simply concatenated.
#include <memory>
#include <vector>

#include "engine/math.h"

using PointList = std::vector<Vec3>;

class Multilist {
 public:
  using Part = std::shared_ptr<const PointList>;

  std::vector<Part> sublists;
  int blendIndicies = 0;  // a negative value counts as 0

  Multilist() = default;
  explicit Multilist(Part first) { add(std::move(first)); }

  // Appends a part, held by reference; an empty handle counts as an empty part.
  void add(Part list) { sublists.push_back(std::move(list)); }

  // The sum of the part sizes less the overlap at every seam (it may be negative when the parts are shorter than
  // the overlap; such a path has no elements).
  int count() const;
  bool isEmpty() const { return count() <= 0; }
  // Element `index`; outside 0 … count−1 fails with "Index i out of range (count)".
  Vec3 operator[](int index) const;
  Vec3 at(int index) const { return (*this)[index]; }
  // Writes elements index … index+count−1 into `array` from `arrayIndex` on; an index outside either fails.
  void copyTo(int index, std::vector<Vec3>& array, int arrayIndex, int count) const;
  // A new array of all elements.
  std::vector<Vec3> toArray() const;
  // Fills `out` with all elements, reusing its storage.
  void toArray(std::vector<Vec3>& out) const;

 private:
  int blend() const { return blendIndicies > 0 ? blendIndicies : 0; }
  static int sizeOf(const Part& part) { return part ? static_cast<int>(part->size()) : 0; }
};
