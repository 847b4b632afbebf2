#pragma once
// Solid lettering of a non-negative whole number from ten digit meshes, padded with leading zeros to
// `minimumDigits`, merged into one mesh that the object's MeshRenderer draws (one is added when missing). The
// least significant digit comes first, at x = 0, and the digits go on towards +x, so the number reads the same
// way as a TextMesh (from the object's +z side, towards -x). Digit j takes the cell from X(j) to X(j) + its width,
// X advancing by the width plus `characterSpacing`; as letter meshes run from their origin towards -x, a digit's
// origin sits at the +x end of its cell. Units those of the digit meshes (em of the run-wide set).
//
//   auto& score = object.addComponent<NumberMesh>();
//   score.minimumDigits = 3;
//   score.setNumber(7);                                 // shows 007
#include <array>
#include <memory>
#include <vector>

#include "anim/lettering_mesh.h"
#include "engine/component.h"

class NumberMesh : public Component {
 public:
  int maxDigits = 10;                  // most digits counted
  int number = 0;
  int minimumDigits = 1;               // leading zeros up to this count
  float characterSpacing = 0.1f;       // gap between digits
  // Set: every digit advances by defaultCharacterWidth; clear: by the width of its own mesh.
  bool proportionalSpacing = false;
  float defaultCharacterWidth = 0.6f;
  // The meshes of 0 to 9; an empty one is taken from the run-wide letter set at the first build.
  std::array<std::shared_ptr<const Mesh>, 10> digits;

  // Stores the number and shows it.
  void setNumber(int value);
  // Builds and shows `number`. False, with the error "No mesh for character d" in the log, when a digit has no
  // mesh; the mesh shown before stays.
  bool generateMesh();
  // 1 for a negative number or one below 10, else its count of decimal digits, at most maxDigits.
  int countDigits(int value) const;
  // Takes the last digit off a number: a negative number becomes 0 and gives 0.
  static int getDigit(int& value);

  // Of the last build: where each digit's cell begins, least significant first.
  const std::vector<float>& digitPositions() const { return positions_; }
  std::shared_ptr<const Mesh> mesh() const { return lettering_.mesh(); }

 private:
  LetteringMesh lettering_;
  std::vector<int> shown_;  // the digits of the build under way, least significant first
  std::vector<float> positions_;
};
