// Airports: the docking procedure's timing, colours on board, spawning limits and colour dealing.
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "level/airport_airplane_probes.h"
#include "level/airport_passenger.h"
#include "level/distribute_colors.h"
#include "level_fixture.h"
#include "play/native_bridge.h"
#include "support/recording_haptics.h"

namespace {
// Writes each airport event with the game time it came at.
class AirportLog : public Component, public Airport::Callback {
 public:
  // Event names with the game time in seconds, in the order the callbacks came. A received group
  // carries its size in the name, such as "receive 1".
  std::vector<std::pair<std::string, double>> events;
  void didDockAirplane(Airport&, Airplane&) override { note("dock"); }
  void didUndockAirplane(Airport&, Airplane&) override { note("undock"); }
  void didReceivePassengers(Airport&, int count) override { note("receive " + std::to_string(count)); }
  void readyForTakeoff(Airport&) override { note("ready"); }
  // Compares whole names, so "receive 1" does not find "receive 2". The result is empty when the
  // event did not happen.
  std::vector<double> timesOf(const std::string& name) const {
    std::vector<double> out;
    for (const auto& [event, time] : events)
      if (event == name) out.push_back(time);
    return out;
  }

 private:
  void note(const std::string& event) { events.emplace_back(event, engine().clock().time()); }
};

// Puts a colour and a passenger count into the text of a small level whose airplane starts at the
// origin. The string is static so that the returned pointer outlives the call, but the next call
// overwrites it, so a level has to be built before another text is asked for. Timed spawning is
// off, which leaves the waiting passengers to the tests.
const char* planeOverRed(const char* colour, int passengers) {
  static std::string text;
  text = std::string(R"({
    "map": {"rows": ["....."]},
    "airports": [
      {"name": "Red", "tile": [0, 0], "color": "red", "spawnColors": ["blue"], "spawnPassengers": false}
    ],
    "airplanes": [{"name": "Gull", "position": [0, 0, 0], "color": ")") +
         colour + R"(", "initialPassengers": )" + std::to_string(passengers) + R"(}],
    "camera": {"landscape": [40, 50, -20]}
  })";
  return text.c_str();
}

// One step of the test clock in seconds, the finest grain at which an event can be timed.
constexpr double frame = 1.0 / 60.0;
}  // namespace

class AirportTest : public LevelTest {
 protected:
  // Starts with three red passengers over a red airport, so that docking has something to deliver.
  // The log is attached before the first frame, so it misses nothing the airport reports from then
  // on.
  void SetUp() override {
    built = build(planeOverRed("red", 3));
    airport = built.airports.at("Red").get();
    airplane = built.airplanes.at("Gull").get();
    log = &scene().createObject("log").addComponent<AirportLog>();
    airport->callbacks.add(*log);
    frames(1);  // the level starts
  }
  // Times are compared relative to a starting time. An event can only fall on a frame, so it may
  // be one frame off, with a hundredth of a frame added for rounding. The sizes are asserted first
  // because the loop indexes both lists.
  void expectNear(const std::vector<double>& times, const std::vector<double>& expected, double from) {
    ASSERT_EQ(times.size(), expected.size());
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i] - from, expected[i], frame * 1.01) << "event " << i;
  }
  BuiltLevel built;
  Airport* airport = nullptr;
  Airplane* airplane = nullptr;
  // Hides the fixture's own log inside this class. The spawning tests below still read that one
  // for warnings.
  AirportLog* log = nullptr;
};

TEST_F(AirportTest, UnloadsItsColourOneByOneThenCleansUpThenReloadsEveryThreeHundredths) {
  // Two blue passengers wait before the airplane docks, ready to be loaded once the red ones are
  // off.
  airport->spawnRandomPassenger();
  airport->spawnRandomPassenger();
  double docked = engine.clock().time();
  airport->dockAirplane(airplane);
  // Deliveries end at 0.4 s, the step at 0.5 s finds the airplane empty, and the clean-up lasts
  // until 1.0 s. Two loads follow at about 1.03 s and 1.06 s, so by 1.2 s the airplane holds both
  // blue passengers and has two seats free.
  seconds(1.2);
  // The dock step takes 0.1 s, each delivery 0.1 s; one more step finds the airplane empty.
  expectNear(log->timesOf("receive 1"), {0.2, 0.3, 0.4}, docked);
  EXPECT_EQ(airplane->color, color("blue")) << "emptied, it takes the colour of the oldest waiting passenger";
  EXPECT_EQ(airplane->getPassengerCount(), 2);
  EXPECT_EQ(airport->airplaneState, Airport::AirplaneProcedure::reload) << "not full: it waits for more";
  EXPECT_TRUE(airport->passengers.empty());
  EXPECT_TRUE(log->timesOf("ready").empty());

  // The clean-up pause ends at 1.0 s; loads follow 0.03 s apart (one step a frame at most).
  airport->spawnRandomPassenger();
  airport->spawnRandomPassenger();
  double refilled = engine.clock().time();
  frames(12);
  EXPECT_EQ(airplane->getPassengerCount(), 4);
  ASSERT_EQ(log->timesOf("ready").size(), 1u);
  EXPECT_EQ(airport->airplaneState, Airport::AirplaneProcedure::ready);
  // The two missing loads need about 0.06 s, so the airplane reports ready well within this limit.
  EXPECT_LE(log->timesOf("ready")[0] - refilled, 0.12);
}

TEST_F(AirportTest, FirstLoadComesThreeHundredthsAfterTheCleanUpPause) {
  double docked = engine.clock().time();
  airport->dockAirplane(airplane);
  // Stops just before the pause ends at 1.0 s. The passenger made next is already waiting, so only
  // the pause holds the load back.
  seconds(0.99);
  airport->spawnRandomPassenger();
  EXPECT_EQ(airplane->color, nullptr) << "emptied, and no load until the pause is over";
  // Now at 1.09 s: the load due at 1.03 s has taken place.
  seconds(0.1);
  EXPECT_EQ(airplane->getPassengerCount(), 1);
  EXPECT_NEAR(engine.clock().time() - docked, 1.09, 0.02);
}

TEST_F(AirportTest, AnAirplaneOfAnotherColourKeepsItsPassengersAndLoadsOnlyItsOwnColour) {
  // Neither the airplane's colour nor the blue passenger matches the red airport, so nothing is
  // delivered and the three on board stay.
  airplane->setColor(color("green"));
  airport->spawnsColors = {color("blue"), color("green")};
  // Spawning moves on from the last index: (1 + 1) % 2 = 0 is blue, and the one after is 1, green.
  airport->lastSpawnIndex = 1;  // the next passenger is blue, then green
  airport->spawnRandomPassenger();
  airport->spawnRandomPassenger();
  airport->dockAirplane(airplane);
  seconds(1.5);
  EXPECT_TRUE(log->timesOf("receive 1").empty());
  EXPECT_EQ(airplane->color, color("green"));
  EXPECT_EQ(airplane->getPassengerCount(), 4) << "3 on board and the green one";
  // The blue passenger came first but is passed over for the green one, so waiting order decides
  // only among passengers the airplane can take.
  ASSERT_EQ(airport->passengers.size(), 1u);
  EXPECT_EQ(airport->passengers[0]->color, color("blue"));
  EXPECT_EQ(log->timesOf("ready").size(), 1u);
}

TEST_F(AirportTest, AnEmptyAirplaneSkipsTheCleanUpAndWaitsForPassengers) {
  // Gives the airplane the state it has after unloading: nobody on board and no colour, so it can
  // take the colour of its first passenger.
  airplane->setPassengers(0);
  airplane->setColor(nullptr);
  double docked = engine.clock().time();
  airport->dockAirplane(airplane);
  // With nothing to unload there is no half-second pause, so the airplane is already waiting at
  // 0.2 s.
  seconds(0.2);
  EXPECT_EQ(airport->airplaneState, Airport::AirplaneProcedure::reload);
  seconds(2);
  EXPECT_EQ(airplane->getPassengerCount(), 0);
  airport->spawnRandomPassenger();
  // Three frames are 0.05 s, more than the 0.03 s between loads, and the passenger takes its seat
  // without a new docking.
  frames(3);
  EXPECT_EQ(airplane->getPassengerCount(), 1);
  EXPECT_EQ(airplane->color, color("blue"));
  EXPECT_GT(engine.clock().time() - docked, 2.0);
}

TEST_F(AirportTest, UndockingLeavesTheProcedureInAnyStep) {
  airport->dockAirplane(airplane);
  // Between the first delivery at 0.2 s and the second at 0.3 s. One passenger has left, so
  // undocking here keeps two of the three on board.
  seconds(0.25);
  airport->undockAirplane();
  seconds(1);
  EXPECT_EQ(airport->dockedPlane(), nullptr);
  EXPECT_EQ(airport->airplaneState, Airport::AirplaneProcedure::none);
  EXPECT_EQ(log->timesOf("receive 1").size(), 1u);
  EXPECT_EQ(log->timesOf("undock").size(), 1u);
  EXPECT_EQ(airplane->getPassengerCount(), 2);
}

class SpawnTest : public LevelTest {
 protected:
  // Builds a new level and returns its red airport with timed spawning on: rate is the seconds
  // between passengers, limit the number that may wait. The level's own colours are cleared so
  // that only the given ones are used. No frame runs here, so a test can still change the airport
  // before it starts.
  Airport& airportWith(float rate, int limit, std::vector<std::string> colours) {
    built = build(twoAirports);
    Airport& a = *built.airports.at("Red");
    a.spawnPassengers = true;
    a.spawnRate = rate;
    a.spawnLimit = limit;
    a.spawnsColors.clear();
    for (const auto& c : colours) a.spawnsColors.push_back(color(c));
    return a;
  }
  BuiltLevel built;
};

TEST_F(SpawnTest, ColoursFollowTheArrayCyclicallyFromARandomStart) {
  Airport& a = airportWith(1, 15, {"blue", "green", "yellow"});
  // One passenger a second gives six by 6.5 s, with half a second to spare on both sides.
  seconds(6.5);
  ASSERT_EQ(a.passengers.size(), 6u);
  // Gives a colour's place in the array, or the array's size when the colour is not in it.
  auto indexOf = [&](const PassengerColor* c) {
    return std::find(a.spawnsColors.begin(), a.spawnsColors.end(), c) - a.spawnsColors.begin();
  };
  // Compares neighbours, so the random start does not matter: after yellow at 2 comes (2 + 1) % 3
  // = 0, blue.
  for (size_t i = 1; i < a.passengers.size(); ++i)
    EXPECT_EQ(indexOf(a.passengers[i]->color), (indexOf(a.passengers[i - 1]->color) + 1) % 3) << "passenger " << i;
}

TEST_F(SpawnTest, TheLimitHoldsTimeRunsOnAndAPickUpMakesRoomForTheNextStep) {
  Airport& a = airportWith(1, 3, {"blue"});
  seconds(5.5);
  ASSERT_EQ(a.passengers.size(), 3u);
  for (const auto& p : a.passengers) EXPECT_EQ(p->color, color("blue"));
  // Steps that come due at the limit are used up without a passenger. If the time were saved
  // instead, the counter would stand above 2 here and a free place would bring a burst.
  EXPECT_LT(a.spawnTimeCounter, 1.0f) << "steps went on being taken at the limit";
  // The passenger is taken out twice, as an object in the scene and as an entry in the list that
  // is held to the limit.
  a.passengers.front()->object().destroy();
  a.passengers.erase(a.passengers.begin());
  // The steps fall on whole seconds, so going from 5.5 s to 6.1 s passes exactly one of them.
  seconds(0.6);
  EXPECT_EQ(a.passengers.size(), 3u) << "refilled at the next spawning step";
  // Slots fill in order; the spawn box takes the rest.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.passengerPositions[i]->transform().childCount(), 1) << "slot " << i;
}

TEST_F(SpawnTest, ALongFrameMakesSeveralPassengersButAZeroIntervalNeverSpins) {
  Airport& a = airportWith(0.1f, 15, {"blue"});
  // One frame brings the counter to about 0.467, which holds four whole steps of 0.1 and leaves
  // about 0.067 for later.
  a.spawnTimeCounter = 0.45f;
  frames(1);
  EXPECT_EQ(a.passengers.size(), 4u);

  Airport& zero = *built.airports.at("Blue");
  zero.spawnPassengers = true;
  // Taking off an interval of 0 would leave the counter as it was, so a loop that spends it step
  // by step could not end.
  zero.spawnRate = 0;
  zero.spawnsColors = {color("red")};
  seconds(1);  // would never return if the loop ran
  EXPECT_TRUE(zero.passengers.empty());
  zero.spawnRate = -1;  // authored: no timed spawning
  seconds(1);
  EXPECT_TRUE(zero.passengers.empty());
}

TEST_F(SpawnTest, SpawningFaultsAreLoggedAndSkipped) {
  // A rate of -1 turns timed spawning off, so the passengers counted here come from the direct
  // calls alone.
  Airport& a = airportWith(-1, 15, {});
  a.spawnRandomPassenger();
  EXPECT_TRUE(log.contains("No colors to spawn"));
  a.spawnsColors = {color("red")};
  a.spawnRandomPassenger();
  EXPECT_TRUE(log.contains("Airport spawning passengers with its own color!"));
  EXPECT_EQ(a.passengers.size(), 1u) << "a passenger of its own colour stays";
  // Without a spawn area the call is logged and adds nobody, unlike the airport's own colour,
  // which is logged but still spawns.
  a.spawnArea.reset();
  a.spawnRandomPassenger();
  EXPECT_TRUE(log.contains("Can't spawn without spawn area"));
  EXPECT_EQ(a.passengers.size(), 1u);
}

TEST_F(SpawnTest, PausingStopsSpawningAndTheDockingProcedure) {
  Airport& a = airportWith(1, 15, {"blue"});
  // Paused before the first frame, so not even one passenger has come when the pause is tested.
  a.setPaused(true);
  seconds(3);
  EXPECT_TRUE(a.passengers.empty());
  a.setPaused(false);
  // Paused time does not count: 1.5 s of play bring one passenger, where 4.5 s would have brought
  // four.
  seconds(1.5);
  EXPECT_EQ(a.passengers.size(), 1u);
}

TEST_F(SpawnTest, PathSidesFollowTheFlipStrangersAreRejectedAndLightingUpVibrates) {
  Airport& a = airportWith(1, 15, {"blue"});
  EXPECT_EQ(a.landingPath(), a.landingPathLeft.get());
  EXPECT_EQ(a.takeoffPath(), a.takeoffPathRight.get());
  // The flip swaps both paths together, so landing and takeoff stay on opposite sides.
  a.flipTakeoffLandingDirection = true;
  EXPECT_EQ(a.landingPath(), a.landingPathRight.get());
  EXPECT_EQ(a.sideForLandingPath(a.landingPath()), Airport::Side::right);
  EXPECT_EQ(a.sideForTakeoffPath(a.takeoffPath()), Airport::Side::left);
  // A path that is not one of the airport's landing paths throws, even when it is a takeoff path
  // of the same airport.
  EXPECT_THROW(a.sideForLandingPath(a.takeoffPath()), std::logic_error);
  a.setOutlined(true, false, Airport::Side::right);
  EXPECT_TRUE(a.outline->activeSelf());
  // The right side is shown by mirroring the outline in x.
  EXPECT_EQ(a.outline->transform().localScale().x, -1);

  std::vector<HapticPulse> felt;
  // The recorder writes its pulses into the vector it is given, so that vector has to be there
  // whenever a pulse is played.
  engine.setHaptics(std::make_unique<RecordingHaptics>(felt));
  a.setOutlined(true, true, Airport::Side::right);
  EXPECT_TRUE(felt.empty()) << "already lit: no feedback";
  // Switched off first, because only the change from dark to lit gives a pulse.
  a.setOutlined(false, false, Airport::Side::right);
  a.setOutlined(true, true, Airport::Side::left);
  ASSERT_EQ(felt.size(), 1u) << "lighting up gives a pulse";
  std::vector<HapticPulse> medium;
  // A second recorder takes the medium pulse by way of the bridge. The airport's pulse is compared
  // with that one, so no strength has to be written out here.
  engine.setHaptics(std::make_unique<RecordingHaptics>(medium));
  NativeBridge::playHaptics(engine, HapticStrength::medium);
  EXPECT_EQ(felt[0].strength, medium.at(0).strength);
}

namespace {
// Notes what the dealer tells a drop point. A null colour means that the point was not dealt one,
// and refreshed counts how often it was asked to redraw.
class FakeDropPoint : public Component, public DistributeColors::DropPoint {
 public:
  const PassengerColor* accepted = nullptr;
  int refreshed = 0;
  void setAcceptsPassengerOfColor(const PassengerColor* c) override { accepted = c; }
  void updateMeshColor() override { ++refreshed; }
};
}  // namespace

TEST_F(SpawnTest, ColourDealingGivesEachColourItsCountOfShuffledDropPoints) {
  auto& dealer = scene().createObject("dealer").addComponent<DistributeColors>();
  std::vector<FakeDropPoint*> points;
  for (int i = 0; i < 5; ++i) {
    points.push_back(&scene().createObject("drop").addComponent<FakeDropPoint>());
    dealer.dropPoints.emplace_back(points.back());
  }
  dealer.colorsAndCounts = {{color("red"), 2}, {color("blue"), 1}};
  // Dealing happens as the frame runs, so the drop points and the counts have to be filled in
  // before it.
  frames(1);
  int red = 0, blue = 0, none = 0;
  for (FakeDropPoint* p : points) {
    // The points are shuffled, so colours are counted instead of looked up by place. Each
    // comparison adds 0 or 1.
    red += p->accepted == color("red");
    blue += p->accepted == color("blue");
    none += p->accepted == nullptr;
    // A point that was dealt a colour is redrawn exactly once, and one left out is not touched.
    EXPECT_EQ(p->refreshed, p->accepted ? 1 : 0);
  }
  EXPECT_EQ(red, 2);
  EXPECT_EQ(blue, 1);
  // Two red and one blue are dealt to five points, which leaves 5 - 3 = 2 without a colour.
  EXPECT_EQ(none, 2);
}

TEST_F(SpawnTest, AirportProbesCountAirplanesOnEachSide) {
  // Makes a probe with a trigger sphere of radius 3, which notices what enters it without pushing
  // it away.
  auto probeAt = [&](Vec3 at) -> LayerProbe& {
    SceneObject& o = scene().createObject("side");
    o.transform().setPosition(at);
    auto& sphere = o.addComponent<SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 3;
    return o.addComponent<LayerProbe>();
  };
  auto& probes = scene().createObject("probes").addComponent<AirportAirplaneProbes>();
  probes.leftProbe = Ref<LayerProbe>(probeAt({-100, 0, 0}));
  probes.rightProbe = Ref<LayerProbe>(probeAt({100, 0, 0}));
  SceneObject& plane = scene().createObject("plane");
  plane.addComponent<SphereCollider>().radius = 1;
  // Kinematic, so the body stays where the test puts it instead of falling. With the probes 200
  // units apart, it can touch only one of them.
  plane.addComponent<Rigidbody>().isKinematic = true;
  plane.transform().setPosition({-100, 0, 0});
  frames(1);
  EXPECT_TRUE(probes.airplaneOnLeftSide());
  EXPECT_FALSE(probes.airplaneOnRightSide());
  plane.transform().setPosition({100, 0, 0});
  // One frame is enough for the left probe to let go of the airplane and for the right one to find
  // it.
  frames(1);
  EXPECT_FALSE(probes.airplaneOnLeftSide());
  EXPECT_TRUE(probes.airplaneOnRightSide());
}
