// The settings as a player changes them, run by the program: the shipped replays that change every setting and
// reset all data, the save file they leave, and the run after them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content.h"
#include "progress/save_game_data.h"
#include "support/program_test.h"

namespace {
namespace fs = std::filesystem;

class SettingsRunTest : public ProgramTest {
 protected:
  SettingsRunTest() : ProgramTest("skylanes-settings") {}

  fs::path data() { return folder / "data"; }
  // A headless run on the test's save folder (kept from run to run); its log.
  std::string play(const std::string& replay) {
    ProgramOutcome r = runGame("--data-dir " + quoted(data()) + " --replay " + quoted(content::path("replays/" + replay)));
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
  }
  nlohmann::json dump() {
    ProgramOutcome r = run("save dump " + quoted(data() / "testgame.save"));
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::json::parse(r.out);
  }
  int check() { return run("save check " + quoted(data() / "testgame.save")).status; }
};

TEST_F(SettingsRunTest, EverySettingChangedIsInTheFileAndTheNextRunStartsWithIt) {
  EXPECT_NE(runGame("--scene Shop --frames 2").out.find("Opening shop"), std::string::npos);

  std::string log = play("shop-settings.replay");
  nlohmann::json changed = dump();
  EXPECT_EQ(changed["soundsEnabled"], false);
  EXPECT_EQ(changed["musicEnabled"], false);
  EXPECT_EQ(changed["colorblindModeEnabled"], true);
  EXPECT_EQ(changed["orientationLock"], true);
  EXPECT_EQ(changed["fps"], 60);
  EXPECT_EQ(changed["languageId"], 15);

  // The same taps again switch back what they switched: the second run began where the first left off.
  play("shop-settings.replay");
  nlohmann::json again = dump();
  EXPECT_EQ(again["soundsEnabled"], true);
  EXPECT_EQ(again["musicEnabled"], true);
  EXPECT_EQ(again["colorblindModeEnabled"], false);
  EXPECT_EQ(again["orientationLock"], false);
  EXPECT_EQ(again["fps"], 60);
  EXPECT_EQ(again["languageId"], 15);
}

TEST_F(SettingsRunTest, AResetTappedDuringTheCountdownKeepsTheFileAndOneAfterItBeginsTheGameAgain) {
  play("shop-settings.replay");
  play("shop-reset-early.replay");
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(dump()["languageId"], 15) << "nothing changed";

  std::string log = play("shop-reset.replay");
  EXPECT_EQ(check(), 1) << "no save file";
  size_t reset = log.find("All data reset");
  ASSERT_NE(reset, std::string::npos) << log;
  size_t clip = log.find("Playing breaker", reset);
  EXPECT_NE(clip, std::string::npos) << "the title clip of \"Wait\" again\n" << log;
  EXPECT_NE(log.find("Entered level intro", clip), std::string::npos) << "and the intro of a first start\n" << log;
}

TEST_F(SettingsRunTest, TheCreditsCountTheCampaignsStarsAndHats) {
  SaveGameData known;
  known.languageId = 42;
  known.upgradeDidMigrateTo12Contracts = true;
  // Three stars and the propeller hat, two stars, and two levels outside the campaign that count for nothing.
  known.completedLevels = {{LevelSaveData{"1-1", 4}, LevelSaveData{"1-2", 2}, LevelSaveData{"intro", 3},
                            LevelSaveData{"test-level", 3}}};
  fs::create_directories(data());
  writeFile("data/testgame.save", known.toFile());
  std::string log = runGame("--data-dir " + quoted(data()) + " --scene Credits --frames 2").out;
  int emptyStars = -1, filledStars = -1, emptyHats = -1, filledHats = -1;
  size_t at = log.find("empty stars: ");
  ASSERT_NE(at, std::string::npos) << log;
  ASSERT_EQ(std::sscanf(log.c_str() + at, "empty stars: %d, filled stars: %d, empty hats: %d, filled hats: %d",
                        &emptyStars, &filledStars, &emptyHats, &filledHats), 4);
  EXPECT_EQ(filledStars, 5);
  EXPECT_EQ(filledHats, 1);
  EXPECT_EQ(emptyStars + filledStars, 3 * (emptyHats + filledHats)) << "three stars and a hat a level";
}

}  // namespace
