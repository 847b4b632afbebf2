// The tutorials as a new player meets them, run by the program: from an empty data folder the intro's shipped win
// plays it from its logo sequence to the win, and the next start opens the world map; a crash starts it again at
// once, without the logo sequence. The freight tutorial refuses a first route to the wrong airport and is won. The
// shop's tutorial cell flies the intro again over a player's progress, and its win or its skip button leads back to
// the world map with all of it kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/engine.h"
#include "progress/save_game_handler.h"
#include "support/program_test.h"

namespace {
class TutorialRunTest : public ProgramTest {
 protected:
  TutorialRunTest() : ProgramTest("skylanes-tutorial") {}

  ProgramOutcome run(const std::string& arguments) { return runGame("--data-dir " + quoted(folder / "data") + " " + arguments); }
  nlohmann::json dump() {
    ProgramOutcome r = ProgramTest::run("save dump " + quoted(folder / "data" / "testgame.save"));
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::json::parse(r.out);
  }
  std::string replay(const std::string& name) { return quoted(content::path("replays/" + name + ".replay")); }
  static size_t count(const std::string& log, const std::string& line) {
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
  }
  static void expectInOrder(const std::string& log, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
      at = log.find(line, at);
      ASSERT_NE(at, std::string::npos) << "no \"" << line << "\" (in order) in\n" << log;
    }
  }
};
}  // namespace

TEST_F(TutorialRunTest, AWinFromAnEmptyDataFolderRatesTheIntroSoTheNextStartOpensTheWorldMap) {
  ProgramOutcome won = run("--replay " + replay("intro-win"));
  ASSERT_EQ(won.status, 0) << won.out;
  expectInOrder(won.out, {"Entered level intro", "Intro with the logo sequence", "Intro step 1: landed in red",
                          "Intro: tap to continue", "Intro step 6: routed red to blue again",
                          "Intro: the yellow airplane passed the take-off trigger",
                          "Intro step 7: rerouted in mid-air to blue", "Intro step 10: first airplane routed to red",
                          "Level complete: intro, hats: 3"});
  EXPECT_EQ(count(won.out, "Crash"), 0u) << won.out;

  ProgramOutcome next = run("--frames 400");
  ASSERT_EQ(next.status, 0) << next.out;
  expectInOrder(next.out, {"Playing breaker", "Entered level select"});
  EXPECT_EQ(count(next.out, "Entered level intro"), 0u) << next.out;
}

TEST_F(TutorialRunTest, ACrashStartsTheIntroAgainWithoutItsLogoSequence) {
  ProgramOutcome r = run("--replay " + replay("intro-crash"));
  ASSERT_EQ(r.status, 0) << r.out;
  expectInOrder(r.out, {"Entered level intro", "Intro with the logo sequence", "Crash: Yellow collided with Black",
                        "Level lost: intro", "Entered level intro", "Intro again, without the logo sequence",
                        "Intro step 1: landed in red"});
  EXPECT_EQ(count(r.out, "Entered level intro"), 2u);
  EXPECT_EQ(count(r.out, "Intro with the logo sequence"), 1u);
}

TEST_F(TutorialRunTest, TheFreightTutorialRefusesAFirstRouteToBlueAndIsWon) {
  ProgramOutcome r = run("--replay " + replay("remote-villages-win"));
  ASSERT_EQ(r.status, 0) << r.out;
  expectInOrder(r.out, {"Entered level remote-villages", "Freight tutorial step 1: landed first",
                        "Freight tutorial: route to blue refused, the passengers are for yellow",
                        "Route cancelled: Small", "Freight tutorial step 2: flew to yellow",
                        "Freight tutorial step 4: landed the big airplane", "Freight tutorial: showing Checkmark",
                        "Freight tutorial: showing Freight airplane", "Level complete: remote-villages"});
  EXPECT_EQ(count(r.out, "Freight tutorial: showing Colours\n"), 2u) << "the colour lesson again after the refusal";
  EXPECT_EQ(count(r.out, "Crash"), 0u) << r.out;
}

TEST_F(TutorialRunTest, TheShopsTutorialCellFliesTheIntroAgainAndBackOnTheMapTheProgressIsKept) {
  // The shop's list dragged to its end, the tutorial cell tapped, and then the skip button at the bottom right.
  std::string skipping = "# scene Shop\n1.0000 0 began screen 640 200\n";
  for (int k = 1; k <= 15; ++k) skipping += std::to_string(1.0 + k / 60.0) + " 0 moved screen 640 " + std::to_string(200 + 20 * k) + "\n";
  skipping += "1.2666 0 ended screen 640 500\n2.5000 0 began screen 640 239\n2.5166 0 ended screen 640 239\n"
              "8.0000 0 began screen 1158 60\n8.0166 0 ended screen 1158 60\n";
  std::ofstream(folder / "skip.replay") << skipping;

  struct Case {
    const char* way;
    std::string replay;
    const char* out;
  };
  for (const Case& c : {Case{"won", replay("shop-replay-tutorial"), "Level complete: intro, hats: 4"},
                        Case{"skipped", quoted(folder / "skip.replay"), "Intro skipped"}}) {
    SCOPED_TRACE(c.way);
    std::filesystem::remove_all(folder / "data");
    {
      EngineOptions options;
      options.dataFolder = (folder / "data").string();
      Engine engine(options);
      SaveGameHandler& handler = engine.shared<SaveGameHandler>();
      SaveGame& save = handler.getSaveGame();
      for (const char* id : {"intro", "1-1", "1-2", "1-3"})
        save.setLevelRating(handler.levelWithId(std::string(id)), LevelRating::hat4, false);
      save.setLevelRating(handler.levelWithId(std::string("1-4")), LevelRating::hat2, false);
      save.markContractAsCompleted(handler.contractWithId(std::string("taking-off")));
      save.airportLevel = save.airportLevelAnimated = 2;
      save.airportName = "Hilltop";
      save.didShowPropelhatExplanation = true;
      save.addCoins(500, false);
      ASSERT_TRUE(save.save());
    }
    nlohmann::json before = dump();
    ProgramOutcome r = run("--replay " + c.replay);
    ASSERT_EQ(r.status, 0) << r.out;
    expectInOrder(r.out, {"Opening shop", "Replaying the tutorial", "Entered level intro", "Intro with the logo sequence",
                          c.out, "Entered level select", "Region shown: 1 (Green Valley)"});
    EXPECT_EQ(count(r.out, "Playing breaker"), 0u) << "the map, not the start of the game";

    nlohmann::json after = dump();
    for (const char* kept : {"completedLevels", "airportName", "unlockedAirplaneIds"})
      EXPECT_EQ(after[kept], before[kept]) << kept;
    // The map may collect a contract the old wins fulfil, so these only grow.
    for (const nlohmann::json& contract : before["completedContracts"])
      EXPECT_NE(std::find(after["completedContracts"].begin(), after["completedContracts"].end(), contract),
                after["completedContracts"].end()) << contract;
    EXPECT_GE(after["airportLevel"].get<int>(), 2);
    EXPECT_GE(after["coins"].get<int>(), 500);
  }
}
