// Drop points: airplanes of their colour leave passengers flying over (paid as at an airport), the point turns
// white and takes a new colour after its delay, in random or cycle order; a paratrooper walks off and is gone.
#include "engine/render/particles.h"
#include "level/airport_passenger.h"
#include "level/pieces/drop_point_trigger.h"
#include "level/pieces/paratrooper_drop.h"
#include "level_fixture.h"

namespace {
// A row of seven tiles; the sparrow flies from the first to the last over a drop point in the middle.
std::string overDropPoint(const std::string& airplaneColor, int passengers, const std::string& dropPoint) {
  // `airplaneColor` is put between quotes here, while `dropPoint` goes into the array as raw JSON
  // and so has to be a complete object with its own braces.
  return R"({"map": {"rows": ["......."]},
    "airplanes": [{"name": "Sparrow", "position": [0, 5, 0], "yaw": 90, "color": ")" + airplaneColor +
         R"(", "initialPassengers": )" + std::to_string(passengers) + R"(, "initialRoute": {"target": [6, 0]}}],
    "dropPoints": [)" + dropPoint + R"(],
    "camera": {"landscape": [40, 60, -30]}})";
}
}  // namespace

// Each test flies one delivery, or changes the drop point by hand, and then reads the outcome from
// the point, the airplane, the manager's totals and the log.
class DropPointTest : public LevelTest {
 protected:
  DropPointTest() {
    // Three coins a passenger keep the coin total apart from the passenger count: two delivered
    // give 6, not 2.
    model.revenue = 3;
    // A test that builds twice loads this scene in between, because point() takes whichever drop
    // point the scene holds.
    engine.registerScene("empty", [](Scene&) {});
  }

  // Eight seconds are enough for the sparrow to pass the middle tile. Tests about what follows a
  // delivery give a shorter time, so that they look before the delay or the walk is over.
  void fly(const std::string& sceneText, double forSeconds = 8) {
    built = build(sceneText);
    seconds(forSeconds);
  }
  // Looked up at each call, so it stays right after a second build; the level must hold a drop
  // point, as the result is dereferenced unchecked.
  DropPointTrigger& point() { return *scene().findObjectOfType<DropPointTrigger>(); }
  Airplane& sparrow() { return *built.airplanes.at("Sparrow"); }

  BuiltLevel built;
};

TEST_F(DropPointTest, TakesUpToItsCountFromAnAirplaneOfItsColourAndPaysTheModelsRevenue) {
  fly(overDropPoint("red", 3, R"({"tile": [3, 0], "color": "red", "acceptsPassengerCount": 2})"));
  EXPECT_EQ(log.count("Drop point took 2 from Sparrow"), 1);
  EXPECT_EQ(sparrow().getPassengerCount(), 1);
  EXPECT_EQ(sparrow().color, color("red")) << "an airplane with passengers left keeps its colour";
  EXPECT_EQ(built.manager->passengersTransported(), 2);
  EXPECT_EQ(built.manager->coinsCollected(), 6) << "two passengers at the model's three coins";
  // White is a colour of its own, `empty`, and not null; an airplane without a colour holds
  // nullptr instead.
  EXPECT_EQ(point().acceptsPassengerOfColor, color("empty")) << "white after the delivery";
}

TEST_F(DropPointTest, AnAirplaneLeftEmptyLosesItsColourAndOneOfAnotherColourPassesUntouched) {
  // The accepted count is an upper limit: the point would take 4, finds 2 on board and takes both.
  fly(overDropPoint("red", 2, R"({"tile": [3, 0], "color": "red", "acceptsPassengerCount": 4})"));
  EXPECT_EQ(sparrow().getPassengerCount(), 0);
  EXPECT_EQ(sparrow().color, nullptr);

  engine.loadSceneNow("empty");
  fly(overDropPoint("blue", 3, R"({"tile": [3, 0], "color": "red", "acceptsPassengerCount": 2})"));
  EXPECT_EQ(sparrow().getPassengerCount(), 3);
  EXPECT_EQ(built.manager->passengersTransported(), 0);
  EXPECT_EQ(point().acceptsPassengerOfColor, color("red"));
}

TEST_F(DropPointTest, RecoloursAfterItsDelayOfUnpausedTimeOrStaysWhiteWithoutOne) {
  // Without `acceptsPassengerCount` one passenger is taken, as the log line shows. Red is the sole
  // colour to choose from, so a recolouring would show as red instead of white.
  fly(overDropPoint("red", 3, R"({"tile": [3, 0], "color": "red", "randomizeColor": ["red"]})"), 4);
  ASSERT_EQ(log.count("Drop point took 1 from Sparrow"), 1);
  EXPECT_EQ(point().acceptsPassengerOfColor, color("empty")) << "a delay of 0 never recolours";
  seconds(10);
  EXPECT_EQ(point().acceptsPassengerOfColor, color("empty"));

  engine.loadSceneNow("empty");
  // With blue alone in the list the random choice has one outcome, and it differs from the red the
  // point began with.
  fly(overDropPoint("red", 3, R"({"tile": [3, 0], "color": "red", "randomizeColor": ["blue"], "respawnDelay": 3})"),
      4);
  ASSERT_EQ(point().acceptsPassengerOfColor, color("empty"));
  EXPECT_FALSE(point().smoke->emissionEnabled) << "no smoke while white";
  built.manager->pauseLevel(true);
  // Longer than the delay of 3, so the point would be blue by now if paused time counted.
  seconds(5);
  EXPECT_EQ(point().acceptsPassengerOfColor, color("empty")) << "paused time does not count";
  built.manager->pauseLevel(false);
  // Covers the whole delay, however much of it had run before the pause.
  seconds(3.1);
  EXPECT_EQ(point().acceptsPassengerOfColor, color("blue"));
  EXPECT_TRUE(point().smoke->emissionEnabled);
  EXPECT_EQ(log.count("Drop point takes blue"), 1);
}

TEST_F(DropPointTest, ADeliveryInTheFirstFrameRecoloursToo) {
  // Nobody is on board, so the sparrow's flight cannot deliver and disturb the state set by hand
  // below.
  built = build(overDropPoint("red", 0, R"({"tile": [3, 0], "color": "red", "randomizeColor": ["green"],
                                           "respawnDelay": 1})"));
  point().resetColor();
  // Zero has to count as a real delivery time; taken for "nothing delivered yet", it would leave
  // the point white for good.
  point().triggerTime = 0;  // what a delivery at game time 0 leaves
  seconds(1.5);
  EXPECT_EQ(point().acceptsPassengerOfColor, color("green"));
}

TEST_F(DropPointTest, CycleModeGoesRoundFromItsStartIndex) {
  // No `color` is given, so the first one comes from the list: index 1, counted from zero, is
  // blue.
  built = build(overDropPoint("red", 0, R"({"tile": [3, 0], "randomizeColor": ["red", "blue", "green"],
                                           "spawnMode": "cycle", "startColorIndex": 1})"));
  frames(1);
  std::vector<std::string> taken{point().acceptsPassengerOfColor->id};
  for (int i = 0; i < 3; ++i) {
    // In cycle mode this steps to the next entry despite its name: green, then red past the end of
    // the list, then blue again.
    point().setRandomColor();
    taken.push_back(point().acceptsPassengerOfColor->id);
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"blue", "green", "red", "blue"}));
}

TEST_F(DropPointTest, APassengerComesDownAsAParatrooperWhoWalksOffAndIsGone) {
  // Late enough for the delivery, early enough to find the paratrooper before it has gone.
  fly(overDropPoint("red", 1, R"({"tile": [3, 0], "color": "red", "trooperWalkTarget": [5, 0]})"), 4.5);
  ASSERT_EQ(log.count("Drop point took 1 from Sparrow"), 1);
  ParatrooperDrop* drop = scene().findObjectOfType<ParatrooperDrop>();
  ASSERT_NE(drop, nullptr);
  seconds(3);
  WalkTowardsPoint* walker = scene().findObjectOfType<WalkTowardsPoint>();
  ASSERT_NE(walker, nullptr) << "landed and walking";
  AirportPassenger* carried = walker->object().getComponentInChildren<AirportPassenger>();
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->color, color("red")) << "it carries a passenger of the colour delivered";
  // A generous upper bound for the two tiles from [3, 0] to [5, 0], not the exact walking time.
  seconds(20);
  EXPECT_EQ(scene().findObjectOfType<ParatrooperDrop>(), nullptr) << "removed at its target";
}
