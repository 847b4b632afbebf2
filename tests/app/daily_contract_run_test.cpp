// The daily contract as a player meets it: the day's daily level won on that day fulfils it, and the save file
// says so; the next day has another daily level, and the same win fulfils nothing.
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
      : ProgramTest("skylanes-daily"), catalogue(ContentCatalogue::load()), handler(catalogue), daily(handler, random) {
    daily.excludedLevels = catalogue->contractRules.excludedDailyLevels;
  }

  std::string dailyLevel(const Date& d) const { return daily.levelForDay(d)->levelId; }

  // A fresh save folder played with the shipped replay that wins the first level, on `date`; the saved daily dates.
  nlohmann::json winFirstLevelOn(const Date& d, const std::string& saves) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year, d.month, d.day);
    Outcome played = run("--headless --date " + std::string(date) + " --data-dir " + quoted(folder / saves) +
                         " --replay " + quoted(content::path("replays/1-1-win.replay")));
    EXPECT_EQ(played.status, 0) << played.err;
    Outcome dumped = run("save dump " + quoted(folder / saves / "testgame.save"));
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    return nlohmann::json::parse(dumped.out, nullptr, false);
  }

  std::shared_ptr<ContentCatalogue> catalogue;
  SaveGameHandler handler;
  Random random;
  DailyLevelSelection daily;
};

TEST_F(DailyContractRunTest, TheDaysDailyLevelWonThatDayFulfilsItsContractAndTheNextDayHasAnother) {
  EXPECT_NE(dailyLevel({5, 3, 2027}), dailyLevel({6, 3, 2027}));

  // A day of 2027 whose daily level is the first level, and the day after it.
  Date day, next;
  for (int month = 1; month <= 12 && !day.day; ++month)
    for (int d = 1; d <= 27 && !day.day; ++d)
      if (dailyLevel({d, month, 2027}) == "1-1" && dailyLevel({d + 1, month, 2027}) != "1-1") {
        day = {d, month, 2027};
        next = {d + 1, month, 2027};
      }
  ASSERT_NE(day.day, 0) << "the first level is some day's daily level";

  nlohmann::json won = winFirstLevelOn(day, "won on its day");
  EXPECT_EQ(won["lastFulfilledDailyContract"], nlohmann::json({{"day", day.day}, {"month", day.month}, {"year", 2027}}));
  EXPECT_EQ(won["lastCompletedDailyContract"], nlohmann::json({{"day", 0}, {"month", 0}, {"year", 0}}))
      << "collected only on the world map";

  nlohmann::json later = winFirstLevelOn(next, "won a day later");
  EXPECT_EQ(later["completedLevels"][0]["levelId"], "1-1");
  EXPECT_EQ(later["lastFulfilledDailyContract"], nlohmann::json({{"day", 0}, {"month", 0}, {"year", 0}}));
}
}  // namespace
