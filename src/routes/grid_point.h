#pragma once
// A hex tile's coordinate: `x` the column within a row (grows towards world +X), `y` the row (grows towards +Z).
// Rows with odd y, negative ones included, are shifted by xdiff/2 towards +X. Tiles are regular hexagons with
// corners pointing along ±Z, xdiff across the flats. Grid points lie at height 0.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "engine/math.h"
#include "routes/direction.h"

struct GridPoint {
  int32_t x = 0;
  int32_t y = 0;

  static constexpr float xdiff = 11.652f;  // between neighbouring centres (along X within a row)
  static constexpr float zdiff = 10.091f;  // between rows, along Z (≈ xdiff·√3/2)
  // Side (= circumradius) of a tile: xdiff / √3, about 6.73.
  static float sideLength();

  constexpr GridPoint() = default;
  constexpr GridPoint(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  // The tile under a world position (height ignored): the nearer row first, then the nearer column in that row,
  // halves to the even integer. The slanted edges are not tested.
  explicit GridPoint(Vec3 worldPosition);

  // True when the row is odd (despite the name, the row decides the shift).
  bool isOddX() const { return (y & 1) != 0; }
  Vec3 worldPoint() const;

  GridPoint pointNorth() const { return {x - 1, y}; }
  GridPoint pointNorthEast() const { return isOddX() ? GridPoint{x, y + 1} : GridPoint{x - 1, y + 1}; }
  GridPoint pointSouthEast() const { return isOddX() ? GridPoint{x + 1, y + 1} : GridPoint{x, y + 1}; }
  GridPoint pointSouth() const { return {x + 1, y}; }
  GridPoint pointSouthWest() const { return isOddX() ? GridPoint{x + 1, y - 1} : GridPoint{x, y - 1}; }
  GridPoint pointNorthWest() const { return isOddX() ? GridPoint{x, y - 1} : GridPoint{x - 1, y - 1}; }
  GridPoint pointInDirection(Direction direction) const;

  // One of the six neighbours (a point is not its own neighbour).
  bool isNeighbour(GridPoint point) const;
  // The direction in which `point` lies; "Not a neighbour" for any other point.
  Direction directionToNeighbour(GridPoint point) const;
  // The corner of that name, sideLength from the centre.
  Vec3 cornerPoint(Direction direction) const;

  // (sin a, 0, cos a) for a in degrees.
  static Vec3 directionWithAngle(float degrees);
  // |turns(a) − turns(b)| of requiredClockwiseTurnsToNorth: not taken modulo 6 (north, northEast gives 5).
  static int clockwiseTurnsRequiredBetween(Direction a, Direction b);
  // Fewest 60° steps either way between a and b (0 … 3).
  static int minimumTurnsRequiredBetween(Direction a, Direction b);

  bool operator==(const GridPoint&) const = default;
  // (17·31 + x)·31 + y in wrapping 32-bit arithmetic.
  int32_t hashCode() const;
  // "GridPoint(x: 1, y: 2)".
  std::string toString() const;
};

std::ostream& operator<<(std::ostream& out, const GridPoint& point);

template <>
struct std::hash<GridPoint> {
  size_t operator()(const GridPoint& p) const noexcept { return static_cast<size_t>(p.hashCode()); }
};
