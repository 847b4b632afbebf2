/*
 * Converts between tile coordinates and world positions, and answers questions about neighbours
 * and directions. Both conversions take the same half-tile shift from rowShift(), so the
 * constructor undoes worldPoint(). Neighbour tests try pointInDirection() for the six directions
 * in turn, and the turn counts rest on DirectionMethods' distances to north. No state is kept
 * beyond a point's own x and y.
 */
#include "routes/grid_point.h"

#include <cmath>

#include "routes/programming_error.h"

namespace {
// The half-tile shift of odd rows.
float rowShift(int32_t y) { return (y & 1) != 0 ? GridPoint::xdiff / 2 : 0.0f; }

// The six points are distinct for odd and even rows alike, so this order affects only how soon a
// search ends.
constexpr Direction neighbourOrder[6] = {Direction::north, Direction::northEast, Direction::southEast,
                                         Direction::south, Direction::southWest, Direction::northWest};
}  // namespace

float GridPoint::sideLength() { return xdiff / std::sqrt(3.0f); }

GridPoint::GridPoint(Vec3 worldPosition) {
  // The row must come first because its parity decides the shift taken off x: (17.478, 0, 10.091)
  // gives y = 1, then (17.478 − 5.826) / 11.652 = 1.
  y = math::roundToInt(worldPosition.z / zdiff);
  x = math::roundToInt((worldPosition.x - rowShift(y)) / xdiff);
}

Vec3 GridPoint::worldPoint() const {
  return {xdiff * static_cast<float>(x) + rowShift(y), 0, zdiff * static_cast<float>(y)};
}

GridPoint GridPoint::pointInDirection(Direction direction) const {
  switch (direction) {
    case Direction::north: return pointNorth();
    case Direction::northEast: return pointNorthEast();
    case Direction::southEast: return pointSouthEast();
    case Direction::south: return pointSouth();
    case Direction::southWest: return pointSouthWest();
    case Direction::northWest: return pointNorthWest();
  }
  // Reached only by a value outside the six cases, such as a cast integer.
  throw ProgrammingError("Invalid direction");
}

bool GridPoint::isNeighbour(GridPoint point) const {
  for (Direction d : neighbourOrder)
    if (pointInDirection(d) == point) return true;
  return false;
}

Direction GridPoint::directionToNeighbour(GridPoint point) const {
  for (Direction d : neighbourOrder)
    if (pointInDirection(d) == point) return d;
  throw ProgrammingError("Not a neighbour");
}

Vec3 GridPoint::cornerPoint(Direction direction) const {
  return worldPoint() + directionWithAngle(DirectionMethods::rotation(direction)) * sideLength();
}

Vec3 GridPoint::directionWithAngle(float degrees) {
  float radians = degrees * math::deg2rad;
  return {std::sin(radians), 0, std::cos(radians)};
}

int GridPoint::clockwiseTurnsRequiredBetween(Direction a, Direction b) {
  return std::abs(DirectionMethods::requiredClockwiseTurnsToNorth(a) - DirectionMethods::requiredClockwiseTurnsToNorth(b));
}

int GridPoint::minimumTurnsRequiredBetween(Direction a, Direction b) {
  // The turn that would bring a to north is applied to b, so b ends up as far from north as it was
  // from a.
  Direction turned = DirectionMethods::turnClockwise(b, DirectionMethods::requiredClockwiseTurnsToNorth(a));
  return DirectionMethods::minimumRequiredTurnsToNorth(turned);
}

int32_t GridPoint::hashCode() const {
  // Unsigned, so that overflow wraps instead of being undefined. (1, 2) gives (527 + 1) · 31 + 2 =
  // 16370.
  uint32_t h = 17u * 31u + static_cast<uint32_t>(x);
  h = h * 31u + static_cast<uint32_t>(y);
  return static_cast<int32_t>(h);
}

std::string GridPoint::toString() const {
  return "GridPoint(x: " + std::to_string(x) + ", y: " + std::to_string(y) + ")";
}

std::ostream& operator<<(std::ostream& out, const GridPoint& point) { return out << point.toString(); }
