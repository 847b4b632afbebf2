// Airplanes: seats and boarding, coins, pausing and the engine's volume, banking, and the wreck with its parachutes.
#include "anim/audio_effect.h"
#include "engine/audio/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "level/airplane_crash.h"
#include "level/airplane_wobble.h"
#include "level/coin_effect.h"
#include "level/passenger_parachute.h"
#include "level_fixture.h"

namespace {
// Builds a level with one red airplane and takes it through boarding, deliveries, flight, pausing
// and a crash. The tests begin with make, which sets the revenue, builds the level from this text
// and runs the first frame. After that they step the clock and read the airplane, its instance or
// the objects left in the scene. The airplane starts 5 units up with 2 passengers on board, and
// several expected counts follow from that.
const char* oneAirplane = R"({
  "map": {"rows": ["...", "..."]},
  "airplanes": [{"name": "Gull", "position": [0, 5, 0], "color": "red", "initialPassengers": 2}],
  "camera": {"landscape": [40, 50, -20]}
})";

// Walks every tree of the scene with a stack of its own instead of recursion. Inactive objects are
// counted, but objects already marked for destruction are not, since they can still be found in
// the tree for a while.
int countNamed(Scene& scene, const std::string& name) {
  int n = 0;
  for (SceneObject* root : scene.roots()) {
    std::vector<Transform*> open{&root->transform()};
    while (!open.empty()) {
      Transform* t = open.back();
      open.pop_back();
      if (t->object().name() == name && !t->object().isDestroying()) ++n;
      for (Transform* c : t->children()) open.push_back(c);
    }
  }
  return n;
}
}  // namespace

class AirplaneTest : public LevelTest {
 protected:
  void make(int revenue = 1) {
    model.revenue = revenue;
    built = build(oneAirplane);
    airplane = built.airplanes.at("Gull").get();
    frames(1);
  }
  BuiltLevel built;
  // Points at an airplane owned by the scene, so it is valid after make and for as long as that
  // object lives.
  Airplane* airplane = nullptr;
};

TEST_F(AirplaneTest, FourCubesMakeFourSeatsWithRisingBoardingPitches) {
  make();
  // The level starts with 2 on board, so the airplane is emptied to hear the pitches from the
  // first seat on.
  airplane->setPassengers(0);
  std::vector<float> pitches;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(airplane->addPassenger());
    // Each boarding overwrites the pitch, so it is noted straight away. It rises by a quarter per
    // passenger: 0.75, 1.0, 1.25, 1.5.
    pitches.push_back(airplane->boarding->overridePitch);
  }
  EXPECT_EQ(pitches, (std::vector<float>{0.75f, 1.0f, 1.25f, 1.5f}));
  EXPECT_TRUE(airplane->isFull());
  EXPECT_FALSE(airplane->addPassenger());
  frames(1);
  AirplaneInstance& model = *airplane->airplaneInstance;
  for (const auto& cube : model.passengerCubes) EXPECT_TRUE(cube->object().activeSelf());
  // Counts are clamped to the seats rather than refused: 10 becomes 4 and -3 becomes 0.
  airplane->setPassengers(10);
  EXPECT_EQ(airplane->getPassengerCount(), 4);
  airplane->setPassengers(-3);
  EXPECT_EQ(airplane->getPassengerCount(), 0);
  // The count changes at once, but the cubes take a moment to shrink before they are switched off.
  seconds(0.5);
  for (const auto& cube : model.passengerCubes) EXPECT_FALSE(cube->object().activeSelf()) << "shrunk away";
  // An airplane takes one instance, and a second one is a logic error. The fixture's model needs
  // this-> here because the local variable of the same name hides it.
  EXPECT_THROW(airplane->showInstance(airplaneModelTemplate(this->model, built.art)), std::logic_error);
}

TEST_F(AirplaneTest, ADeliveryWithRevenueOneShowsASingleCoin) {
  make(1);
  // The number of running routines is noted first, so that the comparison below shows whether the
  // delivery started one.
  size_t routines = scene().routines().runningCount();
  // Seats count from 0, so the second of two passengers sits in seat 1. The position is read
  // before the delivery takes that passenger away.
  Vec3 cube = airplane->airplaneInstance->passengerCubePosition(1);
  airplane->removePassengerAndAnimateCoins();
  EXPECT_EQ(airplane->getPassengerCount(), 1);
  EXPECT_EQ(airplane->removedCubePosition(), cube);
  EXPECT_EQ(countNamed(scene(), "Coin"), 1);
  EXPECT_EQ(scene().routines().runningCount(), routines) << "no routine for a single coin";
  seconds(1);
  EXPECT_EQ(countNamed(scene(), "Coin"), 0) << "a coin removes itself when its rise is done";
}

TEST_F(AirplaneTest, HigherRevenueStacksCoinsInAColumnAFewHundredthsApart) {
  make(3);
  airplane->removePassengerAndAnimateCoins();
  EXPECT_EQ(countNamed(scene(), "Coin"), 1);
  // At 60 frames a second, 0.05 s is three frames: the second coin comes at frame 3 and the third
  // at frame 6. The 0.1 s that follow would be long enough for two more.
  frames(2);
  EXPECT_EQ(countNamed(scene(), "Coin"), 1);
  frames(1);  // 0.05 s after the first
  EXPECT_EQ(countNamed(scene(), "Coin"), 2);
  frames(3);
  EXPECT_EQ(countNamed(scene(), "Coin"), 3);
  seconds(0.1);
  EXPECT_EQ(countNamed(scene(), "Coin"), 3) << "revenue 3: three coins in all";
  std::vector<CoinEffect*> coins = scene().findObjectsOfType<CoinEffect>();
  ASSERT_EQ(coins.size(), 3u);
  EXPECT_GT(coins[2]->transform().position().y, coins[1]->transform().position().y);
}

TEST_F(AirplaneTest, PausingStopsItsSoundsAndTheEngineGlidesToATenth) {
  make();
  AirplaneInstance& model = *airplane->airplaneInstance;
  airplane->followFreePath->setPath(std::vector<Vec3>{{0, 5, 0}, {0, 5, 500}}, FollowFreePath::Mode::stopAtEnd);
  seconds(2);
  EXPECT_NEAR(model.engineVolumeMultiplier, 1, 0.02f) << "flying: full volume";
  airplane->playTakeoffSound();
  ASSERT_TRUE(airplane->soundPlayer->isPlaying());
  Vec3 before = airplane->transform().position();
  // Pausing works at two speeds: the sound player stops within the call, while the engine volume
  // glides towards 0.1 over the next frames.
  airplane->setPaused(true);
  EXPECT_FALSE(airplane->soundPlayer->isPlaying()) << "stopped at once";
  frames(2);
  EXPECT_GT(model.engineVolumeMultiplier, 0.5f) << "the engine glides rather than cuts";
  seconds(2);
  EXPECT_NEAR(model.engineVolumeMultiplier, 0.1f, 0.02f);
  EXPECT_EQ(airplane->transform().position(), before) << "a paused airplane does not move";
  // Called twice on purpose. If both calls lowered the disable count, it would end at -1 instead
  // of 0, and a later disable would only bring it back to 0.
  airplane->setPaused(false);
  airplane->setPaused(false);  // the disable count moves once per change
  EXPECT_EQ(airplane->followFreePath->disables(), 0);
  seconds(2);
  EXPECT_NEAR(model.engineVolumeMultiplier, 1, 0.02f);
}

TEST_F(AirplaneTest, ItBanksIntoTurnsAndOnlyWobblesInTheAir) {
  make();
  AirplaneWobble& wobble = *airplane->airplaneInstance->wobble;
  // The airplane is already 5 units up, but without a path to follow the wobble stays off.
  EXPECT_FALSE(wobble.enabled());
  // A right turn ahead: from +Z towards +X.
  airplane->followFreePath->setPath(std::vector<Vec3>{{0, 5, 0}, {0, 5, 10}, {30, 5, 10}},
                                    FollowFreePath::Mode::stopAtEnd);
  seconds(0.5);
  EXPECT_TRUE(wobble.enabled());
  EXPECT_NEAR(wobble.wobbleAmount, 1, 1e-3f) << "height 5 over 5";
  // Only the presence and the size of the roll are checked, not its direction: it is not 0 and
  // stays within -1 to 1.
  EXPECT_NE(wobble.turnRoll, 0);
  EXPECT_LE(std::fabs(wobble.turnRoll), 1);
  airplane->setPaused(true);
  EXPECT_FALSE(wobble.enabled()) << "pausing switches the wobble off";
}

TEST_F(AirplaneTest, AWreckTumblesAwayAndItsPassengersComeDownInTheirColour) {
  make();
  airplane->transform().setPosition({0, 8, 0});
  airplane->spawnCrashedAirplane();
  AirplaneCrash* wreck = scene().findObjectOfType<AirplaneCrash>();
  ASSERT_NE(wreck, nullptr);
  auto* look = dynamic_cast<MeshRenderer*>(wreck->renderer.get());
  EXPECT_EQ(look->mesh, airplane->airplaneInstance->getAirplaneMesh()) << "the wreck keeps the airplane's look";
  seconds(0.1);
  EXPECT_GT(wreck->rigidbody->velocity.y, 0) << "flung upwards";
  EXPECT_GT(math::magnitude(wreck->rigidbody->angularVelocity), 0);
  // This brings the time since the crash to 0.45 s, just short of the first parachute. The next
  // 0.2 s reach 0.65 s, past the first at 0.5 s and the second at 0.6 s.
  seconds(0.35);
  EXPECT_TRUE(scene().findObjectsOfType<PassengerParachute>().empty()) << "none before half a second";
  seconds(0.2);
  std::vector<PassengerParachute*> parachutes = scene().findObjectsOfType<PassengerParachute>();
  ASSERT_EQ(parachutes.size(), 2u) << "one for each passenger on board, 0.1 s apart";
  for (PassengerParachute* p : parachutes) {
    EXPECT_EQ(p->color, color("red"));
    EXPECT_EQ(p->renderer->sharedMaterials[0], color("red")->getMaterial());
  }
  PassengerParachute& first = *parachutes[0];
  // Just above the ground over a tile, so two frames are enough to land. Landing puts the height
  // at exactly 0 and switches the component off.
  first.transform().setPosition({0, 0.05f, 0});  // over a tile of the map
  frames(2);
  EXPECT_FALSE(first.enabled()) << "landed";
  EXPECT_EQ(first.transform().position().y, 0);
  PassengerParachute& second = *parachutes[1];
  // The map is only three tiles by two, so nothing lies below this point and the parachute passes
  // height 0 without stopping.
  second.transform().setPosition({500, 0.05f, 500});  // off the map
  frames(10);
  EXPECT_TRUE(second.enabled());
  EXPECT_LT(second.transform().position().y, -0.5f) << "off the map it falls on";
  // After these 200 frames, a little over 3 s, the falling parachute has been destroyed and its
  // reference must not be used. The one still found is the parachute that landed.
  frames(200);
  EXPECT_EQ(scene().findObjectsOfType<PassengerParachute>().size(), 1u) << "and is gone once out of sight";
}
