// The tutorials as a new player meets them, run by the program: from an empty data folder the intro's shipped win
// plays it from its logo sequence to the win, and the next start opens the world map; a crash starts it again at
// once, without the logo sequence. The freight tutorial refuses a first route to the wrong airport and is won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content.h"
#include "support/program_test.h"

namespace {
class TutorialRunTest : public ProgramTest {
 protected:
  TutorialRunTest() : ProgramTest("skylanes-tutorial") {}

  ProgramOutcome run(const std::string& arguments) { return runGame("--data-dir " + quoted(folder / "data") + " " + arguments); }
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
