/*
 * Maps each direction to its position in a clockwise ring of six and does the turning as
 * arithmetic modulo 6 on that position. The enum's values have gaps, so they cannot serve as
 * indices: clockwiseIndex() leads into the ring and the table leads back out. A value outside the
 * enum makes clockwiseIndex(), and with it every turn, distance and angle here, throw, while
 * isValid() answers false.
 */
#include "routes/direction.h"

#include "routes/programming_error.h"

namespace {
// Must stay the inverse of clockwiseIndex(): entry i is the direction whose index is i, or the
// turns come out wrong.
constexpr Direction clockwiseOrder[6] = {Direction::north, Direction::northEast, Direction::southEast,
                                         Direction::south, Direction::southWest, Direction::northWest};
}

std::vector<Direction> DirectionMethods::allDirections() {
  return {Direction::north, Direction::northWest, Direction::southWest,
          Direction::south, Direction::southEast, Direction::northEast};
}

bool DirectionMethods::isValid(Direction direction) {
  switch (direction) {
    case Direction::north:
    case Direction::northEast:
    case Direction::southEast:
    case Direction::south:
    case Direction::southWest:
    case Direction::northWest:
      return true;
  }
  return false;
}

int DirectionMethods::clockwiseIndex(Direction direction) {
  switch (direction) {
    case Direction::north: return 0;
    case Direction::northEast: return 1;
    case Direction::southEast: return 2;
    case Direction::south: return 3;
    case Direction::southWest: return 4;
    case Direction::northWest: return 5;
  }
  throw ProgrammingError("Invalid direction");
}

Direction DirectionMethods::turnClockwise(Direction direction) {
  return clockwiseOrder[(clockwiseIndex(direction) + 1) % 6];
}

Direction DirectionMethods::turnCounterClockwise(Direction direction) {
  // Adding 5 equals stepping back by 1 but keeps the operand of % from going negative: north, 0,
  // gives 5, northWest.
  return clockwiseOrder[(clockwiseIndex(direction) + 5) % 6];
}

Direction DirectionMethods::turnClockwise(Direction direction, int times) {
  // Looked up before `times` is tested, so an invalid direction throws even when no turn is asked
  // for.
  int index = clockwiseIndex(direction);
  // Reducing `times` first keeps the sum from overflowing: southWest turned 8 times is (4 + 2) % 6
  // = 0, north.
  return times <= 0 ? direction : clockwiseOrder[(index + times % 6) % 6];
}

Direction DirectionMethods::turnCounterClockwise(Direction direction, int times) {
  int index = clockwiseIndex(direction);
  return times <= 0 ? direction : clockwiseOrder[(index + 6 - times % 6) % 6];
}

Direction DirectionMethods::oppositeDirection(Direction direction) {
  return clockwiseOrder[(clockwiseIndex(direction) + 3) % 6];
}

int DirectionMethods::requiredClockwiseTurnsToNorth(Direction direction) {
  // The outer % 6 turns north's 6 into 0.
  return (6 - clockwiseIndex(direction)) % 6;
}

int DirectionMethods::minimumRequiredTurnsToNorth(Direction direction) {
  int index = clockwiseIndex(direction);
  return index <= 3 ? index : 6 - index;
}

float DirectionMethods::rotation(Direction direction) { return 60.0f * static_cast<float>(clockwiseIndex(direction)); }
