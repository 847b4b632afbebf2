// Grid coordinates, world conversion, neighbours and direction arithmetic.
#include <gtest/gtest.h>

#include <unordered_set>

#include "support/vector_expect.h"
#include "routes/grid_point.h"
#include "routes/programming_error.h"

namespace {
// Passes only when the callable throws a ProgrammingError with exactly this text. Any other
// exception type is not caught here and fails the whole test through the framework. ADD_FAILURE
// does not abort, so the caller's remaining checks still run.
template <class F>
void expectError(F&& f, const std::string& message) {
  try {
    f();
    ADD_FAILURE() << "no error, expected " << message;
  } catch (const ProgrammingError& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

// Index i is i clockwise turns of 60 degrees from north. The tables and loops below depend on this
// order, since the enumeration values themselves (0, 2, 4, 8, 16, 32) cannot serve as indexes.
constexpr Direction clockwise[6] = {Direction::north, Direction::northEast, Direction::southEast,
                                    Direction::south, Direction::southWest, Direction::northWest};
}  // namespace

// y is the row along Z and x the column along X, 11.652 apart, with odd rows pushed half a column
// (5.826) towards +X. Row -1 needs the same positive push as row 1, which a plain `y % 2 == 1`
// would miss because the remainder of -1 is -1 in C++.
TEST(GridPointTest, WorldPointShiftsOddRowsIncludingNegativeOnes) {
  EXPECT_TRUE(near(GridPoint(0, 0).worldPoint(), {0, 0, 0}));
  EXPECT_TRUE(near(GridPoint(0, 1).worldPoint(), {5.826f, 0, 10.091f}));
  EXPECT_TRUE(near(GridPoint(0, -1).worldPoint(), {5.826f, 0, -10.091f}));
  EXPECT_TRUE(near(GridPoint(-3, 2).worldPoint(), {-3 * 11.652f, 0, 2 * 10.091f}));
  // Despite the name it is y that decides: (4, -3) counts as odd for its row -3, and (3, -2) does
  // not although its x is odd.
  EXPECT_TRUE(GridPoint(4, -3).isOddX());
  EXPECT_FALSE(GridPoint(3, -2).isOddX());
  // The side of a hexagon is its width divided by the square root of 3: 11.652 / 1.7321 = 6.7273.
  EXPECT_NEAR(GridPoint::sideLength(), 6.7273f, 1e-3);
}

TEST(GridPointTest, WorldPositionRoundsRowFirstAndHalvesToEven) {
  EXPECT_EQ(GridPoint(Vec3{5.826f, 0, 10.091f}), GridPoint(0, 1));
  EXPECT_EQ(GridPoint(Vec3{-5.826f, 0, 0}), GridPoint(0, 0)) << "-0.5 rounds to the even 0";
  EXPECT_EQ(GridPoint(Vec3{5.826f, 0, 0}), GridPoint(0, 0)) << "0.5 rounds to the even 0";
  // 3 * 5.826 / 11.652 = 1.5 rounds to 2 under either common rule; it is the two halves above that
  // tell half-to-even from half-away-from-zero.
  EXPECT_EQ(GridPoint(Vec3{3 * 5.826f, 0, 0}), GridPoint(2, 0)) << "1.5 rounds to the even 2";
  EXPECT_EQ(GridPoint(Vec3{1, 99, 4}), GridPoint(0, 0)) << "height is ignored";
  // Just past half a row towards +Z belongs to the next row, whose shift then decides the column.
  EXPECT_EQ(GridPoint(Vec3{6.0f, 0, 5.1f}), GridPoint(0, 1));
  // The round trip from coordinates to world and back covers both row parities and both signs.
  for (int y = -5; y <= 5; ++y)
    for (int x = -5; x <= 5; ++x) {
      GridPoint p(x, y);
      EXPECT_EQ(GridPoint(p.worldPoint()), p) << p;
    }
}

// North lowers x and therefore points along -X, while the next row lies towards +Z. The diagonal
// neighbours of an even row use columns x-1 and x, those of an odd row x and x+1, because the odd
// row sits half a column further along X.
TEST(GridPointTest, NeighboursFollowTheRowParity) {
  GridPoint even(0, 0);
  EXPECT_EQ(even.pointNorth(), GridPoint(-1, 0));
  EXPECT_EQ(even.pointNorthEast(), GridPoint(-1, 1));
  EXPECT_EQ(even.pointSouthEast(), GridPoint(0, 1));
  EXPECT_EQ(even.pointSouth(), GridPoint(1, 0));
  EXPECT_EQ(even.pointSouthWest(), GridPoint(0, -1));
  EXPECT_EQ(even.pointNorthWest(), GridPoint(-1, -1));
  GridPoint odd(0, 1);
  // Listed in the order of `clockwise`, starting with north.
  const GridPoint oddExpected[6] = {{-1, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(odd.pointInDirection(clockwise[i]), oddExpected[i]) << i;
  // Row -1 has to follow the odd pattern: north-east keeps column 2, south-west moves on to column
  // 3.
  GridPoint negativeOdd(2, -1);
  EXPECT_EQ(negativeOdd.pointNorthEast(), GridPoint(2, 0));
  EXPECT_EQ(negativeOdd.pointSouthWest(), GridPoint(3, -2));
}

TEST(GridPointTest, NeighbourCentresAreOneTileApartInTheDirectionsHeading) {
  // One even row, one odd row and one negative odd row, so each branch of the parity rule is
  // walked in all six directions.
  for (GridPoint p : {GridPoint(0, 0), GridPoint(3, 1), GridPoint(-2, -3)})
    for (Direction d : clockwise) {
      GridPoint n = p.pointInDirection(d);
      Vec3 offset = n.worldPoint() - p.worldPoint();
      // A diagonal step is as long as a straight one: sqrt(5.826² + 10.091²) = 11.652, the column
      // spacing.
      EXPECT_NEAR(math::magnitude(offset), GridPoint::xdiff, 0.01f);
      // The neighbour lies at heading rotation − 90.
      EXPECT_TRUE(near(math::normalized(offset), GridPoint::directionWithAngle(DirectionMethods::rotation(d) - 90), 1e-3f));
      EXPECT_TRUE(p.isNeighbour(n));
      // directionToNeighbour undoes pointInDirection.
      EXPECT_EQ(p.directionToNeighbour(n), d);
    }
}

// From the odd row 3, the neighbours in row 4 are columns 2 and 3, so (1, 4) is out. A point is
// not its own neighbour either, and two rows away is too far even in the same column.
TEST(GridPointTest, OnlyTheSixNeighboursAreNeighbours) {
  GridPoint p(2, 3);
  EXPECT_FALSE(p.isNeighbour(p));
  EXPECT_FALSE(p.isNeighbour({2, 5}));
  EXPECT_FALSE(p.isNeighbour({1, 4})) << "(1, 4) would be a neighbour of an even row only";
  // Asking for the direction to a point that is no neighbour is an error and not a default value,
  // so callers have to know the points are adjacent.
  expectError([&] { p.directionToNeighbour(p); }, "Not a neighbour");
  expectError([&] { p.directionToNeighbour({5, 5}); }, "Not a neighbour");
}

// A corner lies at the direction's rotation as it stands, whereas the neighbour of the same name
// lies 90 degrees less. The north corner is therefore at +Z while the north neighbour is at -X;
// mixing the two up turns the geometry by a quarter.
TEST(GridPointTest, CornersLieOnTheCircumcircleAtTheDirectionsRotation) {
  GridPoint p(1, 1);
  EXPECT_TRUE(near(p.cornerPoint(Direction::north), p.worldPoint() + Vec3{0, 0, GridPoint::sideLength()}));
  EXPECT_TRUE(near(p.cornerPoint(Direction::northEast),
             p.worldPoint() + Vec3{std::sqrt(3.0f) / 2, 0, 0.5f} * GridPoint::sideLength()));
  EXPECT_TRUE(near(p.cornerPoint(Direction::southWest),
             p.worldPoint() + Vec3{-std::sqrt(3.0f) / 2, 0, -0.5f} * GridPoint::sideLength()));
  // The edge towards a neighbour joins the corners ccw(ccw(d)) and ccw(d), and is shared with that neighbour.
  for (Direction d : clockwise) {
    GridPoint n = p.pointInDirection(d);
    // For d = north these are the south-west and north-west corners, at 240 and 300 degrees, the
    // two ends of the edge on the -X side.
    Vec3 a = p.cornerPoint(DirectionMethods::turnCounterClockwise(d, 2));
    Vec3 b = p.cornerPoint(DirectionMethods::turnCounterClockwise(d));
    Direction back = DirectionMethods::oppositeDirection(d);
    // The neighbour runs along the shared edge the opposite way, so its first corner meets b and
    // its second meets a; hence the crossed comparison below.
    Vec3 na = n.cornerPoint(DirectionMethods::turnCounterClockwise(back, 2));
    Vec3 nb = n.cornerPoint(DirectionMethods::turnCounterClockwise(back));
    EXPECT_TRUE(near(a, nb, 1e-3f));
    EXPECT_TRUE(near(b, na, 1e-3f));
  }
}

TEST(GridPointTest, EqualityHashAndText) {
  // The expected values follow 16337 + 31 * x + y. With x = INT32_MAX the sum is taken modulo
  // 2^32, since overflow in signed arithmetic would be undefined.
  EXPECT_EQ(GridPoint(0, 0).hashCode(), 16337);
  EXPECT_EQ(GridPoint(1, 2).hashCode(), 16337 + 31 + 2);
  EXPECT_EQ(GridPoint(-1, 0).hashCode(), 16337 - 31);
  // Wraps rather than overflowing.
  EXPECT_EQ(GridPoint(INT32_MAX, 0).hashCode(), static_cast<int32_t>(16337u + 31u * 0x7fffffffu));
  EXPECT_NE(GridPoint(1, 2), GridPoint(2, 1));
  // Needs the hash and equality to agree: the repeated (1, 2) collapses, while (2, 1) stays a
  // separate entry.
  std::unordered_set<GridPoint> set{{1, 2}, {1, 2}, {2, 1}};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(GridPoint(-4, 12).toString(), "GridPoint(x: -4, y: 12)");
}

TEST(DirectionTest, ValuesAndTableColumns) {
  EXPECT_EQ(static_cast<int>(Direction::north), 0);
  EXPECT_EQ(static_cast<int>(Direction::northEast), 2);
  EXPECT_EQ(static_cast<int>(Direction::southEast), 4);
  EXPECT_EQ(static_cast<int>(Direction::south), 8);
  EXPECT_EQ(static_cast<int>(Direction::southWest), 16);
  EXPECT_EQ(static_cast<int>(Direction::northWest), 32);
  // At index i the clockwise way back to north takes (6 - i) % 6 turns, and the shorter way takes
  // the smaller of i and 6 - i. North-east needs 5 turns clockwise but only 1 the other way.
  const int clockwiseTurns[6] = {0, 5, 4, 3, 2, 1};
  const int minimumTurns[6] = {0, 1, 2, 3, 2, 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(DirectionMethods::requiredClockwiseTurnsToNorth(clockwise[i]), clockwiseTurns[i]) << i;
    EXPECT_EQ(DirectionMethods::minimumRequiredTurnsToNorth(clockwise[i]), minimumTurns[i]) << i;
    EXPECT_FLOAT_EQ(DirectionMethods::rotation(clockwise[i]), 60.0f * i);
  }
  // This list runs counter-clockwise, against the `clockwise` array above, and the comparison pins
  // its order as well as its content.
  EXPECT_EQ(DirectionMethods::allDirections(),
            (std::vector<Direction>{Direction::north, Direction::northWest, Direction::southWest, Direction::south,
                                    Direction::southEast, Direction::northEast}));
}

TEST(DirectionTest, TurnsAndOpposites) {
  EXPECT_EQ(DirectionMethods::turnClockwise(Direction::northWest), Direction::north);
  EXPECT_EQ(DirectionMethods::turnCounterClockwise(Direction::north), Direction::northWest);
  EXPECT_EQ(DirectionMethods::turnClockwise(Direction::north, 2), Direction::southEast);
  EXPECT_EQ(DirectionMethods::turnCounterClockwise(Direction::north, 2), Direction::southWest);
  EXPECT_EQ(DirectionMethods::turnClockwise(Direction::south, 0), Direction::south);
  // A negative count does not turn the other way round; the direction comes back unchanged.
  EXPECT_EQ(DirectionMethods::turnClockwise(Direction::south, -2), Direction::south) << "no step for times <= 0";
  EXPECT_EQ(DirectionMethods::turnCounterClockwise(Direction::south, -1), Direction::south);
  for (Direction d : clockwise) {
    EXPECT_EQ(DirectionMethods::turnClockwise(d, 6), d);
    // Thirteen turns are two full rounds and one more.
    EXPECT_EQ(DirectionMethods::turnCounterClockwise(d, 13), DirectionMethods::turnCounterClockwise(d));
    EXPECT_EQ(DirectionMethods::turnClockwise(DirectionMethods::turnCounterClockwise(d)), d);
    EXPECT_EQ(DirectionMethods::oppositeDirection(DirectionMethods::oppositeDirection(d)), d);
    EXPECT_EQ(DirectionMethods::oppositeDirection(d), DirectionMethods::turnClockwise(d, 3));
  }
  EXPECT_EQ(DirectionMethods::oppositeDirection(Direction::northEast), Direction::southWest);
  EXPECT_EQ(DirectionMethods::oppositeDirection(Direction::southEast), Direction::northWest);
}

// Swapping the arguments does not change the result: north and north-east give 5 in both orders.
// The numbers match the distance between the two clockwise counts to north, such as |0 - 5| = 5
// and |4 - 1| = 3, and the minimum takes the shorter way round.
TEST(DirectionTest, TurnsBetweenTwoDirections) {
  EXPECT_EQ(GridPoint::clockwiseTurnsRequiredBetween(Direction::north, Direction::northEast), 5);
  EXPECT_EQ(GridPoint::clockwiseTurnsRequiredBetween(Direction::northEast, Direction::north), 5);
  EXPECT_EQ(GridPoint::clockwiseTurnsRequiredBetween(Direction::southEast, Direction::northWest), 3);
  EXPECT_EQ(GridPoint::minimumTurnsRequiredBetween(Direction::north, Direction::south), 3);
  EXPECT_EQ(GridPoint::minimumTurnsRequiredBetween(Direction::northEast, Direction::northWest), 2);
  EXPECT_EQ(GridPoint::minimumTurnsRequiredBetween(Direction::northWest, Direction::northEast), 2);
  EXPECT_EQ(GridPoint::minimumTurnsRequiredBetween(Direction::southWest, Direction::north), 2);
  for (Direction d : clockwise) EXPECT_EQ(GridPoint::minimumTurnsRequiredBetween(d, d), 0);
}

// The enumeration values are not flags to combine: 3 and 6 are refused just like 64 or -1. Zero is
// missing from the list because it is north.
TEST(DirectionTest, ValuesOutsideTheTableAreRejectedEverywhere) {
  for (int value : {1, 3, 6, 64, -1, 2 | 4}) {
    Direction bad = static_cast<Direction>(value);
    SCOPED_TRACE(value);
    EXPECT_FALSE(DirectionMethods::isValid(bad));
    expectError([&] { DirectionMethods::turnClockwise(bad); }, "Invalid direction");
    expectError([&] { DirectionMethods::turnCounterClockwise(bad); }, "Invalid direction");
    // The direction is checked even when no turn is asked for, so a bad value cannot pass through
    // unchanged.
    expectError([&] { DirectionMethods::turnClockwise(bad, 0); }, "Invalid direction");
    expectError([&] { DirectionMethods::turnCounterClockwise(bad, 3); }, "Invalid direction");
    expectError([&] { DirectionMethods::oppositeDirection(bad); }, "Invalid direction");
    expectError([&] { DirectionMethods::requiredClockwiseTurnsToNorth(bad); }, "Invalid direction");
    expectError([&] { DirectionMethods::minimumRequiredTurnsToNorth(bad); }, "Invalid direction");
    expectError([&] { DirectionMethods::rotation(bad); }, "Invalid direction");
    expectError([&] { GridPoint(0, 0).pointInDirection(bad); }, "Invalid direction");
    expectError([&] { GridPoint(0, 0).cornerPoint(bad); }, "Invalid direction");
    // The bad value is tried once as the second argument and once, below, as the first.
    expectError([&] { GridPoint::clockwiseTurnsRequiredBetween(Direction::north, bad); }, "Invalid direction");
    expectError([&] { GridPoint::minimumTurnsRequiredBetween(bad, Direction::north); }, "Invalid direction");
  }
}
