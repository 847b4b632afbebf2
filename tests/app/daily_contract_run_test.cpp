// The daily contract as a player meets it: the day's daily level won on that day fulfils it, and the save file
// says so; the next day has another daily level, and the same win fulfils nothing.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/random.h"
#include "progress/content_catalogue.h"
#include "progress/daily_level_selection.h"
#include "progress/save_game_handler.h"
#include "support/program_test.h"

namespace {
class DailyContractRunTest : public ProgramTest {
 protected:
  DailyContractRunTest()
      : ProgramTest("skylanes-daily"), catalogue(ContentCatalogue::load()), handler(catalogue, device), daily(handler, random) {
    daily.excludedLevels = catalogue->contractRules.excludedDailyLevels;
  }

  std::string dailyLevel(const std::string& date) const {
    int year = 0, month = 0, day = 0;
    std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day);
    return daily.levelForDay({day, month, year})->levelId;
  }

  // The level's proof from content/solutions/, played so that it writes its save file like a player's run.
  std::string savingWin(const std::string& level) {
    std::ifstream proof(content::path("solutions/" + level + ".replay"));
    std::ofstream win(folder / (level + ".replay"));
    for (std::string line; std::getline(proof, line);)
      if (line != "# save new") win << line << "\n";
    return (folder / (level + ".replay")).string();
  }

  // The daily dates in the save file that a fresh save folder holds after the replay ran on `date`.
  nlohmann::json playOn(const std::string& date, const std::string& level, const std::string& replay) {
    std::filesystem::path saves = folder / ("saves " + date);
    ProgramOutcome played = run("--headless --date " + date + " --data-dir " + quoted(saves) + " --level " + level +
                         " --replay " + quoted(replay));
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.out.find("Level complete: " + level), std::string::npos) << played.out;
    ProgramOutcome dumped = run("save dump " + quoted(saves / "testgame.save"));
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    nlohmann::json save = nlohmann::json::parse(dumped.out, nullptr, false);
    return save.is_object() ? save["lastFulfilledDailyContract"] : save;
  }

  std::shared_ptr<ContentCatalogue> catalogue;
  Device device;
  SaveGameHandler handler;
  Random random;
  DailyLevelSelection daily;
};

TEST_F(DailyContractRunTest, TheDaysDailyLevelWonThatDayFulfilsItsContractAndTheNextDayHasAnother) {
  // Two days running whose draws differ (a draw may give the same level twice running).
  std::string day = "2027-03-05", next = "2027-03-06";
  for (int first : {5, 7, 9, 11, 13}) {
    day = "2027-03-" + std::string(first < 10 ? "0" : "") + std::to_string(first);
    next = "2027-03-" + std::string(first + 1 < 10 ? "0" : "") + std::to_string(first + 1);
    if (dailyLevel(day) != dailyLevel(next)) break;
  }
  const std::string level = dailyLevel(day);
  ASSERT_NE(dailyLevel(next), level);
  const std::string replay = savingWin(level);
  EXPECT_EQ(playOn(day, level, replay), nlohmann::json({{"day", std::stoi(day.substr(8))}, {"month", 3}, {"year", 2027}}));
  EXPECT_EQ(playOn(next, level, replay), nlohmann::json({{"day", 0}, {"month", 0}, {"year", 0}}))
      << "a day later it is not the daily level";
}
}  // namespace
