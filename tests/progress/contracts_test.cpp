// Contracts: what is on offer along the chains, the daily contract and its level, progress in percent, names and
// descriptions, and collecting.
#include <algorithm>
#include <functional>
#include <set>

#include "engine/random.h"
#include "progress/contracts_handler.h"
#include "progress/localizations_handler.h"
#include "progress_fixture.h"
#include "translation_in_code.h"

namespace {
using Category = Contract::Category;

// Levels a-1 … a-4 in region "a"; progression A → B → C with D after both A and B (it needs both); statistics
// S1 → S2; the daily contract opens with a-1, and a-4 is never the daily level.
std::shared_ptr<ContentCatalogue> chainsCatalogue() {
  std::shared_ptr<ContentCatalogue> c = makeTestCatalogue();
  // The two contracts of the small catalogue go, so only the ones added below can turn up on
  // offer.
  c->contracts.clear();
  // The references handed back are used after further contracts have been added (A's successors
  // are set once D exists), so they have to stay valid while the catalogue grows.
  auto add = [&](const char* id, int points, Category category) -> Contract& {
    Contract& contract = c->addContract(id);
    contract.points = points;
    contract.goal.category = category;
    return contract;
  };
  Contract& a = add("A", 100, Category::completeLevel);
  a.goal.targetLevel = c->levels[1].get();
  Contract& b = add("B", 50, Category::completeLevel);
  b.goal.targetLevel = c->levels[2].get();
  Contract& cc = add("C", 150, Category::completeRegion);
  cc.goal.targetRegion = c->regions[0].get();
  Contract& d = add("D", 30, Category::reachCoins);
  d.goal.countTarget = 500;
  d.completedContractsRequired = 2;
  // The null between B and D is an empty slot: the walk along the chain has to step over it and
  // still reach D.
  a.nextContracts = {&b, nullptr, &d};
  b.nextContracts = {&cc, &d};
  Contract& s1 = add("S1", 20, Category::reachPassengers);
  s1.goal.countTarget = 10;
  Contract& s2 = add("S2", 40, Category::reachPassengers);
  s2.goal.countTarget = 400;
  s1.nextContracts = {&s2};

  ContentCatalogue::ContractRules& rules = c->contractRules;
  rules.unlocksProgressionContractsLevel = c->levels[0].get();
  rules.unlocksExtraContractsLevel = c->levels[0].get();
  rules.unlocksAirportContract = &a;
  rules.initialProgressionContract = &a;
  rules.initialStatsContract = &s1;
  // No other category has an icon here, and asking for one of those throws, as the reachCoins
  // check further down expects.
  rules.categoryIcons = {{"contractLevel", Category::completeLevel}, {"contractDaily", Category::completeLevelDaily}};
  rules.excludedDailyLevels = {c->levels[3].get()};
  return c;
}

class ContractsTest : public ProgressTest {
 protected:
  ContractsTest()
      : ProgressTest(chainsCatalogue()),
        localizations({translation(10, {{"contract daily level", "Daily flight"},
                                        {"contract A", "First steps"},
                                        {"contract B", ""},
                                        {"contract description complete level", "Complete {NAME}"},
                                        {"contract description complete level 3 stars", "Get 3 stars in {NAME}"},
                                        {"contract description reach passengers", "Fly {NUMBER} passengers"},
                                        {"contract description complete region", "Complete every level in {NAME}"},
                                        {"contract description earn coins", "Collect {NUMBER} coins"}})}),
        contracts(handler, localizations, engine.random()) {}

  // The ids on offer; the daily contract, which has none, as "daily".
  std::vector<std::string> offered() {
    std::vector<std::string> ids;
    for (const Contract* c : contracts.currentContracts(saveGame)) ids.push_back(c->contractId.empty() ? "daily" : c->contractId);
    return ids;
  }
  // The index counts from 0, so win(0) wins a-1. This records the rating only; the daily contract
  // hears of a win through onLevelCompleted.
  void win(int i) { saveGame.setLevelRating(level(i), LevelRating::hat2, true); }

  // Members are initialised in the order of their declaration, and contracts is constructed with
  // localizations, so this one has to come first.
  LocalizationsHandler localizations;
  ContractsHandler contracts;
  SaveGame& saveGame = handler.getSaveGame();
};

TEST_F(ContractsTest, EachChainOffersItsFirstUnfinishedContractsAndTheDailyOneComesLast) {
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> offered;
  };
  // The rows share one save game and nothing is reset between them, so each expects the result of
  // all changes up to its own. Moving or removing a row changes what the later ones must list.
  const Step steps[] = {
      {"a new game: the progression chain and the daily contract wait for a-1", [] {}, {"S1"}},
      {"a-1 won", [&] { win(0); }, {"A", "S1", "daily"}},
      // D has come once (from A) of the twice it needs; C lies behind the uncompleted B.
      {"A completed", [&] { contract("A")->markAsCompleted(saveGame); }, {"B", "S1", "daily"}},
      {"B completed: D has come from both", [&] { contract("B")->markAsCompleted(saveGame); }, {"C", "D", "S1", "daily"}},
      {"S1 completed", [&] { contract("S1")->markAsCompleted(saveGame); }, {"C", "D", "S2", "daily"}},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(offered(), step.offered) << step.what;
  }
}

TEST_F(ContractsTest, TheDailyContractIsFulfilledByTodaysWinAndDoneOnceCollectedUntilMidnight) {
  // The device's date is written year first and Date day first: {2024, 3, 9} here and {9, 3, 2024}
  // below are the same 9 March 2024.
  device.today = {2024, 3, 9};
  // Puts the daily contract on offer. The win is not reported through onLevelCompleted, so it does
  // not count as today's daily win.
  win(0);
  const Contract* daily = contracts.currentDailyContract(saveGame);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->points, 200);
  EXPECT_EQ(daily->goal.category, Category::completeLevelDaily);
  EXPECT_EQ(daily->goal.targetLevel, contracts.dailyLevelSelection.levelForDay({9, 3, 2024}));
  EXPECT_EQ(daily->localizedName(localizations), "Daily flight");
  EXPECT_EQ(contracts.iconFor(*daily), "contractDaily");

  // The target depends on the day, so the wrong level is picked around it: a-2, or a-3 when a-2
  // happens to be the target.
  const LevelInfo* other = daily->goal.targetLevel == level(1) ? level(2) : level(1);
  contracts.onLevelCompleted(saveGame, other);
  EXPECT_FALSE(daily->isContractFulfilled(saveGame)) << "another level won";
  EXPECT_FALSE(contracts.collect(*daily, saveGame));

  // Reporting the target level stamps today's date into lastFulfilledDailyContract. The contract
  // can now be collected, but it does not show as completed before that has happened.
  contracts.onLevelCompleted(saveGame, daily->goal.targetLevel);
  EXPECT_EQ(saveGame.lastFulfilledDailyContract, (Date{9, 3, 2024}));
  EXPECT_TRUE(daily->isContractFulfilled(saveGame));
  EXPECT_FALSE(daily->showAsCompleted(saveGame));

  // Collecting stamps the second date. With both dates on 9 March the contract counts as completed
  // and no longer as fulfilled, so "fulfilled" means won today and still to be collected; that is
  // what makes a second collect on the same day return nothing.
  std::optional<ContractsHandler::Collection> collected = contracts.collect(*daily, saveGame);
  ASSERT_TRUE(collected);
  EXPECT_EQ(saveGame.lastCompletedDailyContract, (Date{9, 3, 2024}));
  EXPECT_TRUE(saveGame.completedContracts.empty()) << "the daily contract lives in the two dates only";
  EXPECT_FALSE(daily->isContractFulfilled(saveGame));
  EXPECT_TRUE(daily->showAsCompleted(saveGame));
  EXPECT_FALSE(contracts.collect(*daily, saveGame)) << "collected once a day";

  // Only the clock moves. Both saved dates still say 9 March, which no longer is today, so the
  // same contract object is neither fulfilled nor completed and can be won again.
  device.today = {2024, 3, 10};
  EXPECT_FALSE(daily->isContractFulfilled(saveGame));
  EXPECT_FALSE(daily->showAsCompleted(saveGame));
  EXPECT_EQ(contracts.currentDailyContract(saveGame), daily) << "the run keeps its daily contract past midnight";
}

TEST_F(ContractsTest, CollectingPaysTheAirportOnceAndSaves) {
  const Contract& a = *contract("A");
  EXPECT_FALSE(contracts.collect(a, saveGame)) << "not fulfilled yet";
  EXPECT_EQ(saveGame.airportPoints, 0);

  // a-2 is the target of A, so this win fulfils it.
  win(1);
  std::optional<ContractsHandler::Collection> collected = contracts.collect(a, saveGame);
  ASSERT_TRUE(collected);
  // The airport table is 100, 200: A's 100 points raise level 1 to 2, and the bar ends full.
  EXPECT_EQ(collected->pointsRequired, 100);
  EXPECT_EQ(collected->pointsBefore, 0);
  EXPECT_EQ(collected->pointsAfter, 100);
  EXPECT_TRUE(collected->didLevelUp);
  EXPECT_TRUE(collected->unlocksAirport);
  EXPECT_EQ(saveGame.getAirportLevel(), 2);
  // Completed contracts are kept as pointers into the catalogue, so the comparison is by address:
  // a copy of A with the same id would not match.
  EXPECT_EQ(saveGame.completedContracts, (std::vector<const Contract*>{&a}));
  // The test never asks for a save; the cleared flag and the file on disk show that collect wrote
  // the game itself.
  EXPECT_FALSE(saveGame.needsSave);
  EXPECT_TRUE(std::filesystem::exists(savePath()));

  EXPECT_FALSE(contracts.collect(a, saveGame)) << "its level stays won, but it pays once";
  EXPECT_EQ(saveGame.completedContracts.size(), 1u);

  // 12 passengers are enough for S1, which wants 10.
  saveGame.addTransportedPassengers(12);
  collected = contracts.collect(*contract("S1"), saveGame);
  ASSERT_TRUE(collected);
  EXPECT_FALSE(collected->didLevelUp);
  // After the level-up the bar starts from 0 again: S1's 20 points are measured against the 200
  // that lead from level 2 to 3. The airport was tied to A alone in the rules, so collecting S1
  // does not unlock it.
  EXPECT_EQ(collected->pointsRequired, 200);
  EXPECT_EQ(collected->pointsAfter, 20);
  EXPECT_FALSE(collected->unlocksAirport);
}

TEST_F(ContractsTest, CompletionPercentageRoundsHalfToEvenAndIsNotCapped) {
  // These contracts stand on their own, outside the catalogue. The local names region and level
  // hide the fixture's functions, which is why those are called through this-> below.
  Contract passengers, coins, region, level;
  passengers.goal.category = Category::reachPassengers;
  coins.goal.category = Category::reachCoins;
  region.goal.category = Category::completeRegion;
  region.goal.targetRegion = this->region(0);
  level.goal.category = Category::completeLevel;
  level.goal.targetLevel = this->level(0);
  // Halves go to the even neighbour: 1 of 8 is 12.5 and gives 12, 5 of 8 is 62.5 and gives 62,
  // where rounding up would give 13 and 63. Values above 100 are kept, so 1000 of 400 is 250,
  // until the largest int: 2000000000 of 1 would be 200000000000 percent and stays at 2147483647.
  // No value at all means there is nothing to measure, as with a count target of 0 or a single
  // level.
  struct Case {
    Contract* contract;
    int countTarget, done;  // passengers or coins
    int levelsWon;          // of region a's four
    std::optional<int> percent;
  } cases[] = {
      {&passengers, 400, 150, 0, 38},   // 37.5 to the even 38
      {&passengers, 400, 1000, 0, 250},
      {&passengers, 8, 1, 0, 12},       // 12.5 to the even 12
      {&passengers, 8, 5, 0, 62},       // 62.5 to 62
      {&passengers, 400, 0, 0, 0},
      {&coins, 1, 2000000000, 0, 2147483647},  // no overflow
      {&coins, 400, 150, 0, 38},
      {&passengers, 0, 10, 0, std::nullopt},  // nothing to count; content refuses it
      {&region, 0, 0, 1, 25},
      {&region, 0, 0, 4, 100},
      {&level, 0, 0, 4, std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh save game for each row, otherwise the levels won in one row would still count in the
    // next.
    SaveGame g = blankSaveGame();
    c.contract->goal.countTarget = c.countTarget;
    // Both counters get the same number, so a row works for either category without knowing which
    // counter its contract reads.
    g.passengersTransported = g.coins = c.done;
    for (int i = 0; i < c.levelsWon; ++i) g.setLevelRating(this->level(i), LevelRating::hat1, false);
    EXPECT_EQ(c.contract->completionPercentage(g), c.percent)
        << Contract::categoryName(c.contract->goal.category) << " " << c.done << " of " << c.countTarget;
  }
}

TEST_F(ContractsTest, NamesAndDescriptionsComeFromTheTranslationsElseFromTheTarget) {
  // A copy, so the change of category does not reach the B in the catalogue, which the table
  // checks as well. It keeps the id B and with it the empty translation.
  Contract rating = *contract("B");
  rating.goal.category = Category::improveLevelRating;
  // The name is looked up in three steps: the translation for the contract's id if it is not empty
  // (A), else the name of the target level or region (B, C), else the plain word "Contract" (D and
  // S2, which have neither).
  struct Case {
    const Contract* contract;
    const char* name;
    const char* description;
  } cases[] = {
      {contract("A"), "First steps", "Complete Level a-2"},
      {contract("B"), "Level a-3", "Complete Level a-3"},  // an empty translation is no name
      {&rating, "Level a-3", "Get 3 stars in Level a-3"},
      {contract("C"), "Region A", "Complete every level in Region A"},
      {contract("D"), "Contract", "Collect 500 coins"},
      {contract("S2"), "Contract", "Fly 400 passengers"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.contract->localizedName(localizations), c.name) << c.contract->contractId;
    EXPECT_EQ(c.contract->goalDescription(localizations), c.description) << c.contract->contractId;
  }
  EXPECT_EQ(contracts.iconFor(*contract("A")), "contractLevel");
  // An icon set on the contract itself wins over the one of its category.
  Contract own = *contract("A");
  own.icon = "coin";
  EXPECT_EQ(contracts.iconFor(own), "coin");
  EXPECT_THROW(contracts.iconForCategory(Category::reachCoins), std::logic_error);
}

TEST_F(ContractsTest, TheDailyLevelDependsOnTheDayOfTheYearOnlyAndLeavesTheGamesRandomSequenceAlone) {
  DailyLevelSelection& daily = contracts.dailyLevelSelection;
  EXPECT_EQ(daily.allValidLevels(), (std::vector<const LevelInfo*>{level(0), level(1), level(2)}));
  // The selection belongs to a handler that was given this very generator, so the state is noted
  // here and compared after the choices: picking a daily level must not shift the random numbers
  // the game draws next.
  engine.random().initState(77);
  Random::State before = engine.random().state();
  std::set<const LevelInfo*> chosen;
  // February lies before any leap day, so a date in it is the same day of the year in every year.
  // From March on a leap year runs one day ahead, and the two dates could give different levels.
  for (int day = 1; day <= 28; ++day) {
    const LevelInfo* today = daily.levelForDay({day, 2, 2025});
    EXPECT_EQ(today, daily.levelForDay({day, 2, 2031})) << "the same day of another year";
    chosen.insert(today);
  }
  EXPECT_EQ(engine.random().state(), before);
  EXPECT_EQ(chosen.size(), 3u) << "every valid level comes up, the excluded one never";
  // 1 March is day 31 + 28 + 1 = 60, or 61 in a leap year. 2100 is divisible by 100 but not by 400
  // and so has 365 days, while 2000 has 366. The all-zero date gives 0 instead of failing.
  struct Day {
    Date date;
    int dayOfYear;
  } days[] = {{{1, 1, 2025}, 1}, {{1, 3, 2025}, 60}, {{1, 3, 2024}, 61}, {{31, 12, 2024}, 366},
              {{31, 12, 2100}, 365}, {{31, 12, 2000}, 366}, {{0, 0, 0}, 0}};
  for (const Day& d : days) EXPECT_EQ(d.date.dayOfYear(), d.dayOfYear) << d.date.day << "." << d.date.month << "." << d.date.year;
  // With no levels to choose from there is no daily level, and the answer is null.
  EXPECT_EQ(daily.levelForDay({1, 1, 2025}, {}), nullptr);
}
}  // namespace
