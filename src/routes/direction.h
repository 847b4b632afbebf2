#pragma once
// The six directions around a hex tile. Values are not consecutive and never combined; north is zero.
// The grid's north is world −X and its east is world +Z; clockwise order is north, northEast, southEast, south,
// southWest, northWest. Any other value is rejected with "Invalid direction".
#include <vector>

enum class Direction : int { north = 0, northEast = 2, southEast = 4, south = 8, southWest = 16, northWest = 32 };

struct DirectionMethods {
  // A new array, counter-clockwise from north: north, northWest, southWest, south, southEast, northEast.
  static std::vector<Direction> allDirections();

  static bool isValid(Direction direction);
  // Position in the clockwise order (north 0 … northWest 5): the index of the tile's edge pieces.
  static int clockwiseIndex(Direction direction);

  static Direction turnClockwise(Direction direction);
  static Direction turnCounterClockwise(Direction direction);
  // `times` steps; none for times ≤ 0.
  static Direction turnClockwise(Direction direction, int times);
  static Direction turnCounterClockwise(Direction direction, int times);
  static Direction oppositeDirection(Direction direction);

  // Clockwise 60° steps from this direction round to north (north 0, northEast 5, … northWest 1).
  static int requiredClockwiseTurnsToNorth(Direction direction);
  // Fewest 60° steps either way to north (0 … 3).
  static int minimumRequiredTurnsToNorth(Direction direction);
  // Degrees about the vertical axis, from +Z towards +X, of the tile corner of this name (north 0 … northWest 300).
  static float rotation(Direction direction);
};
