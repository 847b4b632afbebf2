// The replays of the levels with drop points, portals and the Christmas ending, run by the program as a user
// runs them: each shows its piece acting, in order, and ends as it should.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content.h"
#include "support/program_test.h"

namespace {
class PieceReplayTest : public ProgramTest {
 protected:
  PieceReplayTest() : ProgramTest("skylanes-pieces") {}

  // A headless run of a shipped replay from a fresh save folder; its log, checked to hold `lines` in order.
  std::string play(const std::string& replay, const std::vector<std::string>& lines) {
    std::filesystem::remove_all(folder / "data");
    ProgramOutcome r = runGame("--data-dir " + quoted(folder / "data") + " --replay " +
                        quoted(content::path("replays/" + replay + ".replay")));
    EXPECT_EQ(r.status, 0) << r.out;
    expectInOrder(r.out, lines);
    return r.out;
  }
  static void expectInOrder(const std::string& log, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
      at = log.find(line, at);
      EXPECT_NE(at, std::string::npos) << "no \"" << line << "\" (in order) in\n" << log;
      if (at == std::string::npos) break;
    }
  }
  nlohmann::json saveDump() {
    ProgramOutcome dump = run("save dump " + quoted(folder / "data/testgame.save"));
    EXPECT_EQ(dump.status, 0) << dump.err;
    return nlohmann::json::parse(dump.out, nullptr, false);
  }
  // The frame a log line was printed in ("[frame] message").
  static long frameOf(const std::string& log, const std::string& line) {
    size_t at = log.find(line);
    if (at == std::string::npos) return -1;
    size_t open = log.rfind('[', at);
    return std::stol(log.substr(open + 1));
  }
};

TEST_F(PieceReplayTest, ADropPointTakesTwoOfThreePassengersAndTheCoinsShowTheRevenue) {
  play("1-4-drops", {"Took off: Sparrow from Airport Red (passengers: 3)", "Drop point Mill took 2 from Sparrow",
                     "Docked: Sparrow at Airport Blue (passengers: 1)", "Drop point Mill takes blue",
                     "Drop point Camp took 2 from Sparrow", "Docked: Sparrow at Airport Red (passengers: 1)",
                     "Level complete: 1-4, hats: 3"});
  nlohmann::json save = saveDump();
  EXPECT_EQ(save["passengersTransported"], 24);
  EXPECT_EQ(save["coins"], 24) << "the sparrow's one coin for each, sixteen of them left at drop points";
}

TEST_F(PieceReplayTest, APortalMovesAnAirplaneThatIsThenLandedFromWhereItComesOutAndABalloonFiresAGate) {
  std::string log = play("3-4-portal", {"Took off: Sparrow from Airport Red", "Portal: Sparrow from West to North",
                                        "Route: Sparrow, 15 points, to Airport Blue",
                                        "Docked: Sparrow at Airport Blue (passengers: 3)"});
  // The balloon drifting its way: through the portals, then through the gate's trigger.
  expectInOrder(log, {"Portal: Balloon from West to North", "Air gate closed", "Balloon fired Gate trigger"});
}

TEST_F(PieceReplayTest, TheChristmasLevelIsWonTheSleighExplodesThenTheWinScreenShowsAndTheRunEnds) {
  std::string log = play("christmas-ending", {"Level complete: christmas, hats: 3", "Christmas: Santa sets off",
                                              "Christmas: Santa hit the mountain", "Christmas: the win screen shows"});
  EXPECT_EQ(frameOf(log, "the win screen shows") - frameOf(log, "hit the mountain"), 4 * 60)
      << "four seconds of the blast before the win screen";
  std::string last = log.substr(log.rfind('\n', log.size() - 2) + 1);
  EXPECT_NE(last.find("Christmas: the win screen shows"), std::string::npos) << "the run ended there: " << last;
  EXPECT_EQ(saveDump()["completedLevels"][0]["levelId"], "christmas");
}
}  // namespace
