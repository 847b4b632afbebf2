// The rules that evaluate content records against the player's ratings.
#include "progress_fixture.h"

namespace {
// Ratings go into a save game that belongs to the test, so each test starts with nothing completed
// and the rules are asked directly, without a scene.
class CatalogueRulesTest : public ProgressTest {
 protected:
  // The last argument, false, keeps the rating from being recorded as a recent completion. Only
  // the test of regionJustCompleted passes true.
  void rate(int levelIndex, LevelRating rating) { saveGame.setLevelRating(level(levelIndex), rating, false); }
  // One hat is the lowest rating that completes a level, so this does the least that completes a
  // region.
  void completeRegion(WorldInfo& r) {
    for (const auto& entry : r.levels) saveGame.setLevelRating(entry.level, LevelRating::hat1, false);
  }

  SaveGame saveGame = blankSaveGame();
};

TEST_F(CatalogueRulesTest, LevelIsAvailableOnceEveryNonNullDependencyIsCompleted) {
  LevelInfo probe;
  EXPECT_TRUE(probe.isAvailable(saveGame)) << "no dependencies";
  probe.dependencies = {nullptr, nullptr};
  EXPECT_TRUE(probe.isAvailable(saveGame)) << "only null entries";
  // The null in the middle must be skipped without ending the check: level 1 comes after it and is
  // still open when only level 0 is rated.
  probe.dependencies = {level(0), nullptr, level(1)};
  rate(0, LevelRating::hat2);
  EXPECT_FALSE(probe.isAvailable(saveGame));
  rate(1, LevelRating::hat1);
  EXPECT_TRUE(probe.isAvailable(saveGame));
  EXPECT_TRUE(level(1)->isCompleted(saveGame));
  EXPECT_EQ(level(1)->getRating(saveGame), LevelRating::hat1);
}

TEST_F(CatalogueRulesTest, RegionAvailabilityFollowsItsPrerequisites) {
  // Adds a region with its own new levels, named after it: "x" with 2 levels gets x-0 and x-1.
  auto makeRegion = [&](const std::string& id, int levels) {
    WorldInfo& r = catalogue->addRegion(id);
    for (int i = 0; i < levels; ++i) r.levels.push_back({&catalogue->addLevel(id + "-" + std::to_string(i))});
    return &r;
  };
  // x needs two levels so that it can be half completed further down; one is enough for y and z.
  WorldInfo* x = makeRegion("x", 2);
  WorldInfo* y = makeRegion("y", 1);
  WorldInfo* z = makeRegion("z", 1);

  WorldInfo start;
  EXPECT_TRUE(start.regionAvailable(saveGame)) << "no prerequisites: a starting region";

  WorldInfo single;
  single.dependentRegion = x;
  EXPECT_FALSE(single.regionAvailable(saveGame));

  WorldInfo twoOfThree;
  twoOfThree.dependentRegion = y;  // ignored while dependentRegions has entries
  twoOfThree.dependentRegions = {x, y, z};
  twoOfThree.numberOfDependentRegionsNeeded = 2;
  // y is also the dependentRegion of twoOfThree. If that field still counted beside the list,
  // completing y would open the region at once.
  completeRegion(*y);
  EXPECT_FALSE(single.regionAvailable(saveGame)) << "its one prerequisite is still open";
  EXPECT_FALSE(twoOfThree.regionAvailable(saveGame)) << "one of three completed";
  // Now y is complete and x has one of its two levels, even with three hats. That still makes one
  // region of the two needed.
  saveGame.setLevelRating(x->levels[0].level, LevelRating::hat3, false);
  EXPECT_FALSE(twoOfThree.regionAvailable(saveGame)) << "a half-completed region does not count";
  completeRegion(*x);
  EXPECT_TRUE(twoOfThree.regionAvailable(saveGame)) << "two of three completed";
  EXPECT_TRUE(single.regionAvailable(saveGame));

  WorldInfo noneNeeded;
  noneNeeded.dependentRegions = {z};
  // The target is treated as at least 1: with z open the answer is no, and with z completed it is
  // yes.
  noneNeeded.numberOfDependentRegionsNeeded = 0;
  EXPECT_FALSE(noneNeeded.hasCompletedEnoughDependentRegions(saveGame)) << "a target of 0 still needs one region";
  completeRegion(*z);
  EXPECT_TRUE(noneNeeded.hasCompletedEnoughDependentRegions(saveGame));
}

TEST_F(CatalogueRulesTest, StarsAndPropellersOfARegion) {
  const WorldInfo& r = *region(0);
  rate(0, LevelRating::hat4);
  rate(1, LevelRating::hat3);
  rate(2, LevelRating::hat1);
  // Four levels with up to three stars each.
  EXPECT_EQ(r.starCount(), 12);
  // A hat4 level gives three stars like a hat3 one, the fourth level is unrated, and the sum is 7.
  EXPECT_EQ(r.starsObtained(saveGame), 3 + 3 + 1 + 0);
  EXPECT_EQ(r.numberOfLevelsCompleted(saveGame), 3);
  EXPECT_FALSE(r.allLevelsCompleted(saveGame));
  // Level a-3 unlocks the propeller hat and is rated: unlocked.
  EXPECT_TRUE(saveGame.propelHatUnlocked());
  // After the unlock each of the four levels offers one propeller, and only the hat4 rating on
  // level 0 has earned one.
  EXPECT_EQ(r.propelCount(saveGame), 4);
  EXPECT_EQ(r.propellerObtained(saveGame), 1);

  // The same hat4 rating as above, but the level that unlocks the propeller hat has no rating
  // here, so both propeller counts stay 0.
  SaveGame locked = blankSaveGame();
  locked.setLevelRating(level(0), LevelRating::hat4, false);
  EXPECT_FALSE(locked.propelHatUnlocked());
  EXPECT_EQ(r.propelCount(locked), 0);
  EXPECT_EQ(r.propellerObtained(locked), 0) << "stored hat4 ratings do not count before the unlock";
}

TEST_F(CatalogueRulesTest, AllStarsCollectedNeedsExactlyThreeHatsEverywhere) {
  const WorldInfo& r = *region(0);
  for (int i = 0; i < 4; ++i) rate(i, LevelRating::hat3);
  EXPECT_TRUE(r.allStarsCollected(saveGame));
  // A hat4 is a better rating than hat3 and yet breaks the rule, since allStarsCollected compares
  // for equality and not for "at least".
  rate(3, LevelRating::hat4);
  EXPECT_FALSE(r.allStarsCollected(saveGame));
  EXPECT_TRUE(WorldInfo().allLevelsCompleted(saveGame)) << "an empty region is completed";
}

TEST_F(CatalogueRulesTest, RegionJustCompletedOnlyByAFirstCompletion) {
  const WorldInfo& r = *region(0);
  // Three of four levels are rated without being recorded as recent, so the region lacks only its
  // last level.
  for (int i = 0; i < 3; ++i) rate(i, LevelRating::hat1);
  EXPECT_FALSE(r.regionJustCompleted(saveGame));
  // The true records level 3 as recently completed. It was unrated before and is the last one
  // open, so this rating completes the region.
  saveGame.setLevelRating(level(3), LevelRating::hat2, true);
  EXPECT_TRUE(r.regionJustCompleted(saveGame));
  EXPECT_FALSE(region(1)->regionJustCompleted(saveGame)) << "the level is not in that region";

  // Clears the record of level 3, so the next answer depends on level 1 alone. The region is still
  // complete and a recent level is set, but that level had been completed earlier, so nothing was
  // newly finished.
  saveGame.resetRecentlyCompletedLevel();
  saveGame.setLevelRating(level(1), LevelRating::hat3, true);  // improves a completed level
  EXPECT_EQ(saveGame.recentlyCompletedLevel, level(1));
  EXPECT_FALSE(r.regionJustCompleted(saveGame));
}

TEST_F(CatalogueRulesTest, RatingClampAndAirplaneUnlock) {
  // The arguments are the value, the lowest and the highest allowed rating. The three lines cover
  // a value above the range, one below it and one inside it.
  EXPECT_EQ(LevelRatingMethods::clamp(LevelRating::hat4, LevelRating::none, LevelRating::hat3), LevelRating::hat3);
  EXPECT_EQ(LevelRatingMethods::clamp(LevelRating::none, LevelRating::hat1, LevelRating::hat3), LevelRating::hat1);
  EXPECT_EQ(LevelRatingMethods::clamp(LevelRating::hat2, LevelRating::hat1, LevelRating::hat3), LevelRating::hat2);
  EXPECT_FALSE(airplane("light-2")->isUnlocked(saveGame));
  saveGame.unlockAirplane(airplane("light-2"));
  EXPECT_TRUE(airplane("light-2")->isUnlocked(saveGame));
  EXPECT_TRUE(region(0)->containsLevel(level(3)));
  EXPECT_FALSE(region(1)->containsLevel(level(3)));
}
}  // namespace
