// The save game's progression rules and the handler that owns it.
#include <stdexcept>

#include "progress/file_saver.h"
#include "progress_fixture.h"

namespace {
// Checks the rules that change a save game and the handler that loads, shares and looks things up
// for it. Rule tests work on a blank save game of their own, while handler tests go through
// getSaveGame, which builds the one shared instance from the default and the file. Changes raise
// needsSave, and saveIfNeeded writes the file and lowers the flag. After clearState, references to
// the shared instance are invalid and the next getSaveGame reads the disk again.
class SaveGameTest : public ProgressTest {
 protected:
  SaveGame s = blankSaveGame();
};

TEST_F(SaveGameTest, SetLevelRatingKeepsTheBestAndRemembersTheLastWin) {
  const LevelInfo* l = level(0);
  // The last argument asks for the win to be remembered as the recent one, together with the
  // rating held before it: none, as this is the first.
  s.setLevelRating(l, LevelRating::hat2, true);
  EXPECT_EQ(s.recentlyCompletedLevel, l);
  EXPECT_EQ(s.recentlyCompletedLevelRatingBefore, LevelRating::none);
  ASSERT_EQ(s.completedLevels.size(), 1u);
  EXPECT_EQ(s.completedLevels[0].rating, LevelRating::hat2);

  s.setLevelRating(l, LevelRating::hat1, true);
  EXPECT_EQ(s.getLevelRating(l), LevelRating::hat2) << "a worse result never replaces a better one";
  EXPECT_EQ(s.recentlyCompletedLevelRatingBefore, LevelRating::none) << "already the recent level: both kept";
  // With false the rating still improves in place, and no second entry for the level appears.
  s.setLevelRating(l, LevelRating::hat4, false);
  EXPECT_EQ(s.getLevelRating(l), LevelRating::hat4);
  EXPECT_EQ(s.completedLevels.size(), 1u);
}

TEST_F(SaveGameTest, EqualRatingLeavesNothingToPresent) {
  const LevelInfo* l = level(1);
  s.setLevelRating(l, LevelRating::hat3, false);
  // A different recent level is planted to show that an equal result clears it instead of leaving
  // the older win to be presented.
  s.recentlyCompletedLevel = level(0);
  s.needsSave = false;
  s.setLevelRating(l, LevelRating::hat3, true);
  EXPECT_EQ(s.recentlyCompletedLevel, nullptr);
  EXPECT_TRUE(s.needsSave);
}

TEST_F(SaveGameTest, AirportPointsRiseSeveralLevelsAndAccumulateAtTheTop) {
  s.airportLevel = 1;
  s.airportPoints = 50;
  bool didLevelUp = false;
  // 50 + 300 = 350; level 1 takes 100 and level 2 takes 200, which leaves 50 at level 3.
  s.addAirportPoints(300, didLevelUp);
  EXPECT_TRUE(didLevelUp);
  EXPECT_EQ(s.getAirportLevel(), 3);
  EXPECT_EQ(s.airportPoints, 50);
  // didLevelUp still holds true from the first call, so the call must write false itself. 50 +
  // 1000 = 1050 stays as it is, since level 3 has no threshold.
  s.addAirportPoints(1000, didLevelUp);
  EXPECT_FALSE(didLevelUp);
  EXPECT_EQ(s.getAirportLevel(), 3);
  EXPECT_EQ(s.airportPoints, 1050) << "points are never lost at the highest level";
}

TEST_F(SaveGameTest, AirportLevelsBelowOneReadAsOne) {
  for (int stored : {-5, 0, 1}) {
    s.airportLevel = stored;
    s.airportLevelAnimated = stored;
    EXPECT_EQ(s.getAirportLevel(), 1) << stored;
    EXPECT_EQ(s.getAirportLevelAnimated(), 1) << stored;
    EXPECT_FALSE(s.shouldAnimateAirportLevel());
  }
  s.airportLevel = 0;
  s.airportPoints = 0;
  // The 100 points exactly meet the requirement of level 1, so reaching a threshold is enough to
  // rise.
  s.addAirportPoints(100);
  EXPECT_EQ(s.airportLevel, 2) << "a stored 0 rises from level 1";
  EXPECT_TRUE(s.shouldAnimateAirportLevel());
  s.didAnimateCurrentAirportLevel();
  EXPECT_FALSE(s.shouldAnimateAirportLevel());
  EXPECT_EQ(s.airportPointsRequiredForLevel(1), 100);
  EXPECT_EQ(s.airportPointsRequiredForLevel(2), 200);
  // The top level has no next level, and 0 lies below the first; both give an empty optional, not
  // 0 points.
  EXPECT_EQ(s.airportPointsRequiredForLevel(3), std::nullopt);
  EXPECT_EQ(s.airportPointsRequiredForLevel(0), std::nullopt);
}

TEST_F(SaveGameTest, LanguageFollowsTheDeviceOnlyWhenUnknown) {
  s.language = kLanguageUnknown;
  EXPECT_EQ(s.getLanguage(), 15);
  // Changed between two calls to show that the device is asked each time and its answer is not
  // stored.
  device.systemLanguage = 22;
  EXPECT_EQ(s.getLanguage(), 22);
  // The device still says 22, so the stored choice must win.
  s.setLanguage(15, false);
  EXPECT_EQ(s.getLanguage(), 15);
}

TEST_F(SaveGameTest, ChangesMarkTheSaveGameOnlyWhenSomethingChanged) {
  struct Case {
    const char* name;
    std::function<void(SaveGame&)> change;
    bool marks;
  };
  const AirplaneInfo* light = airplane("light-1");
  // The expected flag follows the code, not a general rule: equipping or naming compares first,
  // while setFocusedRegion marks the save even for the same region.
  std::vector<Case> cases = {
      {"equip a new light model", [&](SaveGame& g) { g.selectAirplane(airplane("light-2")); }, true},
      {"equip the equipped model", [&](SaveGame& g) { g.selectAirplane(light); }, false},
      {"unlock an owned model", [&](SaveGame& g) { g.unlockAirplane(light); }, false},
      {"same airport name", [](SaveGame& g) { g.setAirportName("Home"); }, false},
      {"new airport name", [](SaveGame& g) { g.setAirportName("Away"); }, true},
      {"reset with no recent level", [](SaveGame& g) { g.resetRecentlyCompletedLevel(); }, false},
      {"daily dates already today", [](SaveGame& g) { g.setDailyContractCompletion(true, true); }, false},
      {"same focused region", [&](SaveGame& g) { g.setFocusedRegion(g.focusedRegion); }, true},
      {"difficulty", [](SaveGame& g) { g.addDifficulty(0.1f); }, true},
  };
  for (const Case& c : cases) {
    // Each case starts from its own save game, so a flag raised by one cannot leak into the next.
    SaveGame g = blankSaveGame();
    g.selectedLightAirplane = light;
    g.unlockedAirplanes = {light};
    g.airportName = "Home";
    // The same day as the device's today, so that the daily case has nothing to change.
    g.lastFulfilledDailyContract = g.lastCompletedDailyContract = {9, 3, 2024};
    c.change(g);
    EXPECT_EQ(g.needsSave, c.marks) << c.name;
  }
}

TEST_F(SaveGameTest, DailyDatesBecomeTodayFromTheEnginesDevice) {
  // The device gives year, month, day, whereas Date is built as day, month, year.
  device.today = {2025, 12, 31};
  s.setDailyContractCompletion(true, false);
  EXPECT_EQ(s.lastFulfilledDailyContract, (Date{31, 12, 2025}));
  EXPECT_EQ(s.lastCompletedDailyContract, Date{});
  EXPECT_TRUE(s.lastFulfilledDailyContract == s.today());
  EXPECT_NE((Date{31, 12, 2025}), (Date{31, 12, 2024})) << "dates differing only in the year";
  // 31 + 32 × 12 = 415, one below the year's factor 416 = 32 × 13, so valid dates never share a
  // value: 415 + 842400 = 842815 here.
  EXPECT_EQ((Date{31, 12, 2025}).hashCode(), 31 + 32 * 12 + 416 * 2025);
}

TEST_F(SaveGameTest, SelectAirplaneFillsTheModelsOwnSlot) {
  s.selectAirplane(airplane("heavy-2"));
  s.selectAirplane(airplane("light-2"));
  EXPECT_EQ(s.selectedHeavyAirplane, airplane("heavy-2"));
  EXPECT_EQ(s.selectedLightAirplane, airplane("light-2"));
  AirplaneInfo odd;
  odd.airplaneClass = static_cast<AirplaneClass>(7);
  // EXPECT_THROW checks only the type, so the inner block compares the message and throws the
  // exception on for the outer check.
  EXPECT_THROW(
      {
        try {
          s.selectAirplane(&odd);
        } catch (const std::logic_error& e) {
          EXPECT_STREQ(e.what(), "Unknown airplane class 7");
          throw;
        }
      },
      std::logic_error);
}

TEST_F(SaveGameTest, BalancesAndDifficultyStayInRange) {
  // Both steps overshoot, and the value stops at the ends of its range, 0.6 and 1.0.
  s.addDifficulty(-1);
  EXPECT_FLOAT_EQ(s.difficultyTimescale, 0.6f);
  s.addDifficulty(5);
  EXPECT_FLOAT_EQ(s.difficultyTimescale, 1.0f);
  // One below the maximum plus 10 would overflow, so the sum stops at INT32_MAX, and the next
  // subtraction starts from there.
  s.coins = INT32_MAX - 1;
  s.addCoins(10, false);
  EXPECT_EQ(s.coins, INT32_MAX) << "a balance read from a file must not wrap around";
  s.addCoins(-100, false);
  EXPECT_EQ(s.coins, INT32_MAX - 100);
}

TEST_F(SaveGameTest, LookupsByIdAndTheirFatalMessages) {
  EXPECT_EQ(handler.levelWithId(std::string("a-2")), level(1));
  EXPECT_EQ(handler.regionWithId(std::string("b")), region(1));
  EXPECT_EQ(handler.airplaneWithId(std::string("heavy-2")), airplane("heavy-2"));
  EXPECT_EQ(handler.contractWithId(std::string("rich")), contract("rich"));
  // The second argument false makes an unknown id an error, but a missing id still gives null.
  // Without the argument, as in the next line, unknown ids give null too.
  EXPECT_EQ(handler.levelWithId(std::nullopt, false), nullptr) << "a null id gives null";
  EXPECT_EQ(handler.levelWithId(std::string("A-2")), nullptr) << "ordinal comparison";
  struct Case {
    std::function<void()> lookUp;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {[&] { handler.levelWithId(std::string("x"), false); }, "Level with id `x` not found"},
           {[&] { handler.regionWithId(std::string("x"), false); }, "Region with id `x` not found"},
           {[&] { handler.airplaneWithId(std::string("x"), false); }, "Airplane with id `x` not found"},
           {[&] { handler.contractWithId(std::string("x"), false); }, "Contract with id `x` not found"},
       }) {
    try {
      c.lookUp();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(SaveGameTest, FirstUseEquipsAndUnlocksTheDefaultsAndLaterUsesShareIt) {
  SaveGame& first = handler.getSaveGame();
  EXPECT_EQ(first.selectedLightAirplane, airplane("light-1"));
  EXPECT_EQ(first.selectedHeavyAirplane, airplane("heavy-1"));
  EXPECT_EQ(first.unlockedAirplanes, (std::vector<const AirplaneInfo*>{airplane("light-1"), airplane("heavy-1")}));
  EXPECT_EQ(first.saveGameHandler, &handler);
  EXPECT_EQ(first.language, kLanguageUnknown);
  EXPECT_TRUE(log.contains("No save file yet: ")) << "a fresh installation has no file";
  EXPECT_FALSE(log.contains("Couldn't read file")) << "and that is no failure";
  // The same address proves that later calls return the existing object and do not load again.
  EXPECT_EQ(&handler.getSaveGame(), &first);
  EXPECT_TRUE(handler.defaultSaveGame.unlockedAirplanes.empty()) << "the default is never changed";

  first.addCoins(40, true);
  EXPECT_FALSE(first.needsSave);
  // Destroys the shared save game, so first is not used after this.
  handler.clearState();
  EXPECT_EQ(handler.getSaveGame().coins, 40) << "rebuilt from the default and the file";
}

TEST_F(SaveGameTest, SaveIfNeededWritesOnlyWhenNeeded) {
  s.needsSave = false;
  // True means that nothing is left unsaved, not that a file was written; the next line shows
  // there is none.
  EXPECT_TRUE(s.saveIfNeeded());
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  s.addTransportedPassengers(3);
  EXPECT_TRUE(s.saveIfNeeded());
  EXPECT_FALSE(s.needsSave);
  EXPECT_EQ(std::filesystem::file_size(savePath()), 10000u);
  // Only saveIfNeeded lowers the flag; save writes regardless of it and leaves it as it was.
  s.needsSave = true;
  EXPECT_TRUE(s.save());
  EXPECT_TRUE(s.needsSave) << "save() leaves the flag alone";
  EXPECT_TRUE(s.deleteFile());
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  EXPECT_TRUE(s.deleteFile()) << "deleting a missing file is no failure";
}

TEST_F(SaveGameTest, OrientationSettingGoesToTheDevice) {
  s.orientationLock = true;
  s.applyOrientationSetting();
  EXPECT_EQ(device.orientationLock, ScreenOrientation::landscape);
  s.orientationLock = false;
  s.applyOrientationSetting();
  EXPECT_EQ(device.orientationLock, ScreenOrientation::autoRotation);
  // The test sets the field directly, so only applyOrientationSetting could have raised the flag.
  EXPECT_FALSE(s.needsSave);
}
}  // namespace
