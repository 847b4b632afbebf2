// The submarine's level: its islands light up for the regions the player has completed and stay grey and shut
// for the others; won, the submarine draws its gangways in, shuts its hatches and dives before the win screen.
#include "anim/audio_effect.h"
#include "anim/sound_effect.h"
#include "engine/render/renderer.h"
#include "level/submarine/submarine.h"
#include "level/submarine/submarine_boss_badge.h"
#include "level/submarine/submarine_level_worlds_unlock.h"
#include "level_fixture.h"
#include "progress/content_catalogue.h"
#include "progress/world_info.h"

namespace {
// Blue wins when Sparrow lands with its two passengers; the island of region 1 is (0, 2)–(1, 2), that of region 3
// is (3, 2)–(4, 2).
std::string submarineScene(bool sparrowFlies) {
  // The text is glued from three raw strings so that Sparrow's route can be put in or left out
  // without a second copy of the scene. Blue and Red spawn nobody, which leaves Sparrow's two
  // passengers as the ones to deliver. Both island airports ask for two initial passengers, so a
  // test that finds them empty at the start shows that they were cleared.
  return std::string(R"({
    "map": {"rows": ["....~....", "~~~~~~~~~", ".R~~~.R~~"]},
    "airports": [
      {"name": "Blue", "tile": [3, 0], "yaw": 90, "color": "blue", "spawnColors": ["red"], "spawnPassengers": false},
      {"name": "Red", "tile": [8, 0], "yaw": 90, "color": "red", "spawnColors": ["blue"], "spawnPassengers": false},
      {"name": "Lit", "tile": [0, 2], "color": "yellow", "spawnColors": ["red", "blue"], "spawnRate": 30,
       "initialPassengers": 2},
      {"name": "Grey", "tile": [5, 2], "color": "green", "spawnColors": ["red", "blue"], "spawnRate": 30,
       "initialPassengers": 2}
    ],
    "airplanes": [{"name": "Sparrow", "position": [0, 5, 0], "yaw": 90, "color": "blue", "initialPassengers": 2)") +
         (sparrowFlies ? R"(, "initialRoute": {"target": [3, 0]})" : "") + R"(}],
    "submarine": [{"position": [50, 10], "gangwayLength": 3, "islands": [
      {"region": "1", "theme": "desert", "airport": "Lit", "tiles": [[0, 2], [1, 2]]},
      {"region": "3", "theme": "winter", "airport": "Grey", "tiles": [[5, 2], [6, 2]]}]}]})";
}
}  // namespace

// Each test calls make() first, since the scene and the pointers into it do not exist before that.
// Changes to the level settings go ahead of make(), as in the timeout test.
class SubmarineTest : public LevelTest {
 protected:
  // The goal of 2 equals the passengers aboard Sparrow, so one landing at Blue wins. Rating every
  // level of region 1 completes that region, while region 3 gets no rating here; this one
  // difference decides which island lights up.
  SubmarineTest() {
    level.passengerGoal = 2;
    const ContentCatalogue& catalogue = engine.shared<SaveGameHandler>().catalogue();
    for (const auto& entry : catalogue.findRegion("1")->levels)
      saveGame().setLevelRating(entry.level, LevelRating::hat3, false);
  }

  // The ASSERT lines leave only this helper when they fail, not the test that called it.
  void make(bool sparrowFlies = true) {
    built = build(submarineScene(sparrowFlies));
    ui = &giveUI(*built.manager);
    submarine = scene().findObjectOfType<Submarine>(true);
    islands = scene().findObjectOfType<SubmarineLevelWorldsUnlock>(true);
    ASSERT_NE(submarine, nullptr);
    ASSERT_NE(islands, nullptr);
  }
  // Frames until the islands' show has ended (both badges popped away).
  void playTheIslandsShow() {
    while (log.count("Island of 3 stays grey") == 0 && engine.clock().time() < 10) frames(1);
    // The loop above ends at the log line for the second island, or at 10 seconds on the engine
    // clock if the line never comes. The badges still need time after that line to shrink away.
    seconds(3);
  }
  // rfind with position 0 can match only at the very start, so this counts the calls that begin
  // with "win " and no others.
  int winScreens() const {
    return static_cast<int>(std::count_if(ui->calls.begin(), ui->calls.end(),
                                          [](const std::string& c) { return c.rfind("win ", 0) == 0; }));
  }
  // The sound ids of the island sounds playing now.
  std::vector<std::string> islandSounds() {
    // Players without a sound are passed over, as there is no id to read from them.
    std::vector<std::string> ids;
    for (AudioEffect* player : scene().findObjectsOfType<AudioEffect>())
      if (player->object().name() == "Island sound" && player->sound) ids.push_back(player->sound->id);
    return ids;
  }
  Airport& airport(const std::string& name) { return *built.airports.at(name); }
  // Weight 0 is a gangway fully out and 100 one fully drawn in. The first gangway stands for all
  // of them.
  float bridgeWeight() { return submarine->bridges.front()->getBlendShapeWeight(0); }
  // The hatches run the other way: 100 is open and 0 is shut, so during the dive this falls while
  // bridgeWeight() rises.
  float gateWeight() { return submarine->gates.front()->getBlendShapeWeight(0); }

  BuiltLevel built;
  // These pointers are null until make() fills them; they point at objects that the built scene
  // holds.
  FakeUI* ui = nullptr;
  Submarine* submarine = nullptr;
  SubmarineLevelWorldsUnlock* islands = nullptr;
};

TEST_F(SubmarineTest, TheIslandOfACompletedRegionLightsUpAndTheOtherStaysShut) {
  // Without a route Sparrow does not set off for Blue, so no win cuts into the islands' show.
  make(false);
  ASSERT_EQ(islands->worlds.size(), 2u);
  // The worlds stand in the order of the scene's "islands" list: index 0 is region 1 with Lit,
  // index 1 is region 3 with Grey.
  SubmarineLevelWorldsUnlock::SubmarineWorld& lit = islands->worlds[0];
  SubmarineLevelWorldsUnlock::SubmarineWorld& grey = islands->worlds[1];
  frames(2);
  EXPECT_FALSE(airport("Lit").enabled()) << "every island starts shut";
  EXPECT_TRUE(airport("Lit").passengers.empty()) << "and empty";
  // Despite their name, the disableObjects are switched off at the start and switched on when the
  // island lights up. On an island that stays shut they remain off.
  EXPECT_FALSE(lit.disableObjects.front()->activeSelf()) << "its rocks come with the light";

  while (log.count("Island of 1 lights up") == 0 && engine.clock().time() < 5) frames(1);
  EXPECT_EQ(islandSounds(), std::vector<std::string>{"island_activate"});
  while (log.count("Island of 3 stays grey") == 0 && engine.clock().time() < 10) frames(1);
  // Only the last sound is compared, because the first island's sound may still be playing.
  EXPECT_EQ(islandSounds().back(), "island_inactive");
  seconds(3);

  EXPECT_TRUE(airport("Lit").enabled());
  EXPECT_TRUE(airport("Lit").spawnPassengers);
  // The number comes from the level's constant and not from the scene's "initialPassengers", since
  // those were cleared at the start.
  EXPECT_EQ(static_cast<int>(airport("Lit").passengers.size()), SubmarineLevelWorldsUnlock::arrivingPassengers);
  EXPECT_TRUE(lit.disableObjects.front()->activeSelf());
  EXPECT_TRUE(lit.badge->isActivated());

  EXPECT_FALSE(airport("Grey").enabled());
  EXPECT_TRUE(airport("Grey").passengers.empty());
  EXPECT_FALSE(grey.disableObjects.front()->activeSelf());
  EXPECT_FALSE(grey.badge->isActivated());
  for (auto* world : {&lit, &grey})
    EXPECT_NEAR(world->badge->transform().localScale().x, 0, 1e-4f) << "the badges popped away at the end";
}

// The show must be over before the pause. Otherwise Grey would be shut simply because its turn had
// not come yet, and the test would prove nothing about the unpause.
TEST_F(SubmarineTest, APauseLeavesAShutIslandShut) {
  make(false);
  playTheIslandsShow();
  ASSERT_EQ(log.count("Island of 3 stays grey"), 1);
  built.manager->pauseLevel(true);
  frames(2);
  built.manager->pauseLevel(false);
  frames(2);
  EXPECT_TRUE(airport("Lit").enabled());
  EXPECT_FALSE(airport("Grey").enabled()) << "the unpause woke every airport; the shut one is shut again";
}

TEST_F(SubmarineTest, WonTheSubmarineDivesAndOnlyThenTheWinScreenShows) {
  make();
  EXPECT_FLOAT_EQ(bridgeWeight(), 0) << "gangways out";
  EXPECT_FLOAT_EQ(gateWeight(), 100) << "hatches open";
  while (!built.manager->didWin && engine.clock().time() < 30) frames(1);
  // Checked apart from the loop, which also ends when 30 seconds pass without a win.
  ASSERT_TRUE(built.manager->didWin);
  EXPECT_EQ(winScreens(), 0) << "the win screen waits for the dive";

  // The dive takes one step in each frame, so this many frames bring it to its last step.
  frames(Submarine::diveFrames + 1);
  // One step a frame, the last at 119/120: the gangways and hatches never quite reach their ends.
  EXPECT_NEAR(bridgeWeight(), 100.0f * (Submarine::diveFrames - 1) / Submarine::diveFrames, 1e-3f);
  // With 120 frames the last step leaves the hatches at 100 / 120, about 0.83, and the gangways at
  // about 99.17. The tolerance is far smaller than one step, so a dive that is one frame early or
  // late fails here.
  EXPECT_NEAR(gateWeight(), 100.0f / Submarine::diveFrames, 1e-3f);
  EXPECT_EQ(winScreens(), 0);
  seconds(4);
  EXPECT_EQ(winScreens(), 1);
  EXPECT_LT(submarine->transform().find("Body")->position().y, -5) << "it is under";
  EXPECT_EQ(log.count("The submarine dives"), 1);
}

TEST_F(SubmarineTest, AfterADiveAtTheTimeoutAWinShowsItsScreenWithoutASecondDive) {
  // The clock runs out after one second, but the level is not lost by it, so Sparrow can still
  // land and win. Both settings have to be in place before make() builds the level.
  level.timeAvailable = 1;
  level.loseOnTimeout = false;
  make();
  while (!built.manager->didWin && engine.clock().time() < 30) frames(1);
  ASSERT_TRUE(built.manager->didWin);
  EXPECT_EQ(log.count("The submarine dives"), 1) << "when the clock ran out, before the win";
  // Long enough for a second dive to start and show up in the log, if the win were to trigger one.
  seconds(6);
  EXPECT_EQ(winScreens(), 1);
  EXPECT_EQ(log.count("The submarine dives"), 1) << "it stays down";
}
