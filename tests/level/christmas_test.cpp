// The Christmas level's ending: won, the sleigh flies its last route into the mountain and explodes, and only
// then the win screen shows; a sleigh that never gets there still ends the level within a bounded time.
#include "level/level_music.h"
#include "level/pieces/explosion_effect.h"
#include "level/scripted/saving_santa_level.h"
#include "level_fixture.h"
#include "support/recording_haptics.h"

namespace {
// Santa brings two passengers to Blue, which wins; the mountain stands at the east end of the middle row.
std::string christmasScene(const std::string& finalTarget, const std::string& blueTile = "[3, 0]") {
  return R"({"theme": "winter",
    "map": {"rows": ["*********", "*********", "*********"]},
    "airports": [{"name": "Blue", "tile": )" + blueTile + R"(, "yaw": 90, "color": "blue", "spawnColors": ["red"],
                  "spawnPassengers": false}],
    "airplanes": [{"name": "Santa", "position": [0, 5, 0], "yaw": 90, "color": "blue", "initialPassengers": 2,
                   "initialRoute": {"target": )" + blueTile + R"(}}],
    "christmas": [{"sleigh": "Santa", "finalRoute": {"target": )" + finalTarget + R"(},
                   "mountain": {"tile": [8, 1]}, "triggerRadius": 8}]})";
}
}  // namespace

class ChristmasTest : public LevelTest {
 protected:
  ChristmasTest() { level.passengerGoal = 2; }

  void make(const std::string& finalTarget, const std::string& blueTile = "[3, 0]") {
    built = build(christmasScene(finalTarget, blueTile));
    ui = &giveUI(*built.manager);
  }
  // Runs until the level is won; the game time then.
  double playToTheWin() {
    while (!built.manager->didWin && engine.clock().time() < 30) frames(1);
    EXPECT_TRUE(built.manager->didWin);
    return engine.clock().time();
  }
  // Runs until the win screen shows (at most `limit` seconds); the game time then.
  double playToTheWinScreen(double limit) {
    double start = engine.clock().time();
    while (ui->count("win 3 2") == 0 && engine.clock().time() - start < limit) frames(1);
    return engine.clock().time();
  }
  SceneObject* named(const std::string& name) {
    for (SceneObject* o : scene().roots())
      if (o->name() == name) return o;
    return nullptr;
  }

  BuiltLevel built;
  FakeUI* ui = nullptr;
};

TEST_F(ChristmasTest, WonTheSleighFliesIntoTheMountainAndTheWinScreenFollowsTheBlast) {
  std::vector<HapticPulse> felt;
  engine.setHaptics(std::make_unique<RecordingHaptics>(felt));
  make("[8, 1]");  // the mountain's own tile
  SavingSantaLevel* script = scene().findObjectOfType<SavingSantaLevel>(true);
  ASSERT_NE(script, nullptr);
  double won = playToTheWin();
  EXPECT_EQ(ui->count("win 3 2"), 0) << "the win screen waits for the sleigh";
  EXPECT_FALSE(engine.runEndedAt().has_value()) << "a headless run goes on";
  EXPECT_TRUE(built.music->continueLevelMusicAfterGame) << "the tune plays on";

  double shown = playToTheWinScreen(30);
  ASSERT_EQ(ui->count("win 3 2"), 1);
  ASSERT_EQ(log.count("Christmas: Santa hit the mountain"), 1);
  EXPECT_EQ(log.count("never reached"), 0);
  EXPECT_GT(shown - won, SavingSantaLevel::takeOffSeconds + SavingSantaLevel::afterBlastSeconds);
  EXPECT_TRUE(engine.runEndedAt().has_value()) << "the run ends with the win screen";
  EXPECT_FALSE(built.airplanes.at("Santa")->object().activeSelf()) << "the sleigh is gone in the blast";
  EXPECT_FALSE(named("Mountain")->activeSelf());
  EXPECT_TRUE(named("Blasted mountain")->activeSelf());
  EXPECT_EQ(scene().findObjectsOfType<ExplosionEffect>().size(), 1u);
  EXPECT_EQ(felt.size(), 1u) << "the blast is felt";
  EXPECT_FALSE(built.music->continueLevelMusicAfterGame) << "the winning jingle took over";
}

TEST_F(ChristmasTest, ASleighAtTheMountainBeforeTheCameraFollowsStillBlowsUp) {
  make("[8, 1]", "[6, 0]");  // a second's flight away
  double won = playToTheWin();
  double shown = playToTheWinScreen(30);
  EXPECT_EQ(log.count("Christmas: Santa hit the mountain"), 1);
  EXPECT_EQ(ui->count("win 3 2"), 1);
  EXPECT_NEAR(shown - won, SavingSantaLevel::takeOffSeconds + SavingSantaLevel::afterBlastSeconds, 0.1);
}

TEST_F(ChristmasTest, ASleighThatNeverReachesTheMountainStillEndsTheLevel) {
  make("[0, 2]");  // away from the mountain, and on past the map's edge
  double won = playToTheWin();
  double shown = playToTheWinScreen(SavingSantaLevel::takeOffSeconds + SavingSantaLevel::giveUpSeconds + 2);
  EXPECT_EQ(ui->count("win 3 2"), 1) << "the win screen shows within a bounded time";
  EXPECT_EQ(log.count("Christmas: the sleigh never reached the mountain"), 1);
  EXPECT_LE(shown - won, SavingSantaLevel::takeOffSeconds + SavingSantaLevel::giveUpSeconds + 0.1);
  EXPECT_TRUE(named("Mountain")->activeSelf()) << "the mountain stands";
}
