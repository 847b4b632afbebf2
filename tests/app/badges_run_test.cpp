// The badges as a player meets them: Mirage Crossing won with the advanced region's other levels won before
// completes a badge region, and back on the map its badge is presented and lit at the submarine; the save file
// keeps that the badges were introduced.
#include <gtest/gtest.h>

#include "engine/content.h"
#include "support/program_test.h"
#include "support/won_levels_save.h"

namespace {
class BadgesRunTest : public ProgramTest {
 protected:
  BadgesRunTest() : ProgramTest("skylanes-badges") {}
};
}  // namespace

TEST_F(BadgesRunTest, CompletingTheFirstBadgeRegionLightsItsBadgeAndTheSaveKeepsTheBadgesFlag) {
  std::filesystem::path data = folder / "data";
  writeSaveWithLevelsWon(data, levelsWonBeforeTheDunesBadge);
  ProgramOutcome r = runGame("--data-dir " + quoted(data) + " --replay " + quoted(content::path("replays/dunes-badge.replay")));
  ASSERT_EQ(r.status, 0) << r.out;
  size_t at = 0;
  for (const char* line : {"Level complete: 2-3", "Entered level select", "Badges obtained: 1 of 2 needed",
                           "Presenting 1 badge", "Begin animation (Badge of 2)", "Badge lit: Badge of 2"}) {
    at = r.out.find(line, at);
    ASSERT_NE(at, std::string::npos) << "no \"" << line << "\" (in order) in\n" << r.out;
  }
  EXPECT_EQ(r.out.find("Submarine surfacing"), std::string::npos) << "one badge of the two it needs";
  ProgramOutcome dump = run("save dump " + quoted(data / "testgame.save"));
  EXPECT_NE(dump.out.find("\"upgradeDidUnlockBadges\": true"), std::string::npos) << dump.out;
}
