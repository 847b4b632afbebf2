/*
 * Compares two points axis by axis, so a test gets a pass or a failure message holding both.
 */
#pragma once
// Comparing points in tests: EXPECT_TRUE(near(actual, expected)) names both points when it fails.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math.h"

inline ::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  // The limit is inclusive and holds for each axis alone, not for the distance; a NaN coordinate
  // fails.
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}
