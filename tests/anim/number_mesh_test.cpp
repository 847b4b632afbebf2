// Lettering of a number: digits from the least significant towards +x, leading zeros, the digit count.
#include "anim/number_mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "anim/letter_fixtures.h"
#include "support/engine_fixture.h"

using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

class NumberMeshTest : public EngineTest {
 protected:
  NumberMesh& counter() {
    auto& n = createObject("counter").addComponent<NumberMesh>();
    for (int d = 0; d < 10; ++d) n.digits[d] = boxLetter(std::to_string(d), 0.1f + 0.05f * d);  // 0 is 0.1 wide, 7 0.45
    return n;
  }
};

TEST_F(NumberMeshTest, LeadingZerosPadToTheMinimumAndANegativeNumberShowsZeros) {
  struct Case {
    int number;
    std::vector<float> cells;  // least significant digit first
  } cases[] = {
      {7, {0.0f, 0.55f, 0.75f}},     // 7, 0, 0: widths 0.45, 0.1, 0.1 with gaps of 0.1
      {-12, {0.0f, 0.2f, 0.4f}},     // 000
      {1234, {0.0f, 0.4f, 0.75f, 1.05f}},  // more digits than the minimum: all of them
  };
  for (const Case& c : cases) {
    NumberMesh& n = counter();
    n.minimumDigits = 3;
    n.setNumber(c.number);
    EXPECT_THAT(n.digitPositions(), Pointwise(FloatNear(1e-6f), c.cells)) << c.number;
    // Each digit fills its cell: the ink runs from the first cell's start to the last cell's end.
    Bounds b = n.mesh()->bounds();
    EXPECT_NEAR(b.min().x, 0, 1e-6) << c.number;
    EXPECT_EQ(n.mesh()->vertices.size(), c.cells.size() * 24) << c.number;
  }
}

TEST_F(NumberMeshTest, DigitsAreCountedUpToMaxDigits) {
  NumberMesh& n = counter();
  struct Case {
    int maxDigits, number, count;
  } cases[] = {
      {10, -5, 1}, {10, 0, 1}, {10, 9, 1}, {10, 10, 2}, {10, 1234567890, 10}, {10, INT_MAX, 10},
      {12, INT_MAX, 10},  // a larger maximum changes nothing for 32-bit numbers
      {3, 12345, 3},
  };
  for (const Case& c : cases) {
    n.maxDigits = c.maxDigits;
    EXPECT_EQ(n.countDigits(c.number), c.count) << c.number << " of at most " << c.maxDigits;
  }
  int rest = 123;
  EXPECT_EQ(NumberMesh::getDigit(rest), 3);
  EXPECT_EQ(rest, 12);
  rest = -4;
  EXPECT_EQ(NumberMesh::getDigit(rest), 0);
  EXPECT_EQ(rest, 0);
}

TEST_F(NumberMeshTest, WithoutAuthoredDigitsTheRunWideLettersAreUsed) {
  auto& n = createObject("counter").addComponent<NumberMesh>();
  n.setNumber(1907);
  EXPECT_EQ(n.digitPositions().size(), 4u);
  EXPECT_GT(n.mesh()->bounds().size().y, 0.7f);
  EXPECT_FALSE(log.contains("No mesh"));
}

}  // namespace
