/*
 * A build splits the number into digits, makes sure that each has a mesh, and only then refills
 * the lettering, so a failed build leaves the shown mesh untouched.
 */
#include "anim/number_mesh.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/render/letter_meshes.h"
#include "engine/scene_object.h"

void NumberMesh::setNumber(int value) {
  number = value;
  generateMesh();
}

int NumberMesh::countDigits(int value) const {
  // Covers 0 as well, for which the loop below would count no digits.
  if (value < 10) return 1;
  int count = 0;
  for (; value > 0; value /= 10) ++count;
  // Digits are taken from the right, so a number that is too long loses its leading ones: 1234
  // with maxDigits 3 shows 234.
  return std::min(count, maxDigits);
}

int NumberMesh::getDigit(int& value) {
  if (value < 0) {
    value = 0;
    return 0;
  }
  int digit = value % 10;
  value /= 10;
  return digit;
}

bool NumberMesh::generateMesh() {
  int count = std::max(countDigits(number), minimumDigits);
  shown_.clear();
  // Once the rest is 0, further digits come out as 0 and form the padding: 42 with minimumDigits 3
  // gives 2, 4, 0.
  for (int j = 0, rest = number; j < count; ++j) shown_.push_back(getDigit(rest));
  for (int digit : shown_) {
    if (!digits[digit]) {
      std::shared_ptr<const LetterMeshes> letters = LetterMeshes::of(engine());
      // One missing digit fills every empty entry, while meshes already set are kept.
      for (int d = 0; d < 10; ++d)
        if (!digits[d])
          if (const Mesh* mesh = letters->find(static_cast<char32_t>(U'0' + d)))
            digits[d] = std::shared_ptr<const Mesh>(letters, mesh);  // lives as long as the set
    }
    if (!digits[digit]) {
      Log::error("No mesh for character " + std::to_string(digit), &object());
      return false;
    }
  }
  positions_.clear();
  lettering_.clear();
  float x = 0;
  for (int digit : shown_) {
    const Mesh& mesh = *digits[digit];
    float w = LetteringMesh::letterWidth(mesh, proportionalSpacing, defaultCharacterWidth);
    positions_.push_back(x);
    lettering_.add(mesh, x + w, 1);
    // With a fixed width of 0.6 and a spacing of 0.1 the cells begin at 0, 0.7 and 1.4.
    x += w + characterSpacing;
  }
  lettering_.show(object());
  return true;
}
