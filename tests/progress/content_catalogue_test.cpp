// The shipped progress content, and faults in a broken copy named by file, field and cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "support/temp_folder.h"
#include "engine/content.h"
#include "progress/content_catalogue.h"
#include "progress/localizations_handler.h"
#include "progress/save_game_migrator12.h"
#include "progress/save_game_handler.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

// Keeps the catalogue's order, so comparing the result checks the order as well as the ids, and a
// failure prints both lists in full.
std::vector<std::string> levelIds(const ContentCatalogue& c) {
  std::vector<std::string> ids;
  for (const auto& level : c.levels) ids.push_back(level->levelId);
  return ids;
}

TEST(ShippedContent, LoadsTheRegionsTheIntroAndTheAirplanesAndNoTestFixture) {
  std::unique_ptr<ContentCatalogue> c = ContentCatalogue::load();
  // The list is exact: a level that is missing, added or moved fails here, and so does a test
  // fixture that found its way into the shipped content.
  EXPECT_EQ(levelIds(*c), (std::vector<std::string>{"1-1", "1-2", "1-3", "1-4", "remote-villages", "2-1", "2-2",
                                                    "2-3", "3-1", "3-2", "3-3", "3-4", "4-1", "4-2", "4-3",
                                                    "submarine", "6-1", "christmas", "intro"}));
  for (const auto& level : c->levels)
    EXPECT_EQ(level->sceneName, level->levelId == "intro" ? "Intro" : level->levelId);
  ASSERT_EQ(c->regions.size(), 6u);
  // One region of each difficulty, each opened by the one before it, its first level by the last level before.
  for (size_t i = 0; i < 4; ++i) {
    // The first four regions form a chain in which the index doubles as the difficulty, so the
    // cast below relies on the order of the enum.
    const WorldInfo& region = *c->regions[i];
    EXPECT_EQ(static_cast<size_t>(region.difficulty), i) << region.regionId;
    EXPECT_GE(region.levels.size(), 3u) << region.regionId;
    // The first region has none before it to depend on.
    if (i == 0) continue;
    EXPECT_EQ(region.dependentRegion, c->regions[i - 1].get()) << region.regionId;
    // The dependency must be exactly one level. Region 1 ends with remote-villages, for example,
    // so the second region's first level has to wait for that level and nothing else.
    EXPECT_EQ(region.levels[0].level->dependencies,
              (std::vector<const LevelInfo*>{c->regions[i - 1]->levels.back().level}))
        << region.regionId;
  }
  // Then the submarine's region, waiting on two of the three harder regions, and the underwater one it opens.
  const WorldInfo& submarine = *c->regions[4];
  EXPECT_EQ(submarine.dependentRegions, (std::vector<const WorldInfo*>{c->regions[1].get(), c->regions[2].get(),
                                                                       c->regions[3].get()}));
  // Any two of the three are enough, so a player can reach the submarine with one of these regions
  // unfinished.
  EXPECT_EQ(submarine.numberOfDependentRegionsNeeded, 2);
  EXPECT_EQ(c->regions[5]->dependentRegion, &submarine);
  const WorldInfo& first = *c->regions[0];
  EXPECT_EQ(first.regionId, "1");
  EXPECT_EQ(first.difficulty, WorldInfo::Difficulty::easy);
  ASSERT_EQ(first.levels.size(), 5u);
  EXPECT_EQ(first.levels[2].level, c->findLevel("1-3"));
  // The freight tutorial closes the easy region, once its levels are flown.
  EXPECT_EQ(first.levels.back().level, c->findLevel("remote-villages"));
  EXPECT_EQ(first.levels.back().level->dependencies, (std::vector<const LevelInfo*>{c->findLevel("1-4")}));
  EXPECT_EQ(c->findLevel("1-2")->dependencies, (std::vector<const LevelInfo*>{c->findLevel("1-1")}));

  // Every class has models to buy beyond its first, and every airport level above the first opens some.
  int light = 0, heavy = 0;
  // Collects the different airport levels at which models become available, to be counted after
  // the loop.
  std::set<int> levels;
  for (const auto& airplane : c->airplanes) {
    (airplane->airplaneClass == AirplaneClass::light ? light : heavy)++;
    EXPECT_GT(airplane->speed, 0) << airplane->airplaneId;
    EXPECT_LE(airplane->levelRequired, c->maxAirportLevel) << airplane->airplaneId;
    // A requirement below 1 is counted as level 1, since such a model is there from the start.
    levels.insert(std::max(airplane->levelRequired, 1));
  }
  EXPECT_GE(light, 4);
  EXPECT_GE(heavy, 4);
  // Each collected level is at least 1 and at most maxAirportLevel, as checked in the loop. As
  // many different values as there are levels therefore means that every level from 1 to 5 opens
  // at least one model.
  EXPECT_EQ(levels.size(), static_cast<size_t>(c->maxAirportLevel));
  EXPECT_EQ(c->maxAirportLevel, 5);
  // One threshold for each step up: four steps lead from level 1 to level 5.
  EXPECT_EQ(c->airportPointsRequired.size(), 4u);
  EXPECT_EQ(c->defaultLightAirplane->airplaneClass, AirplaneClass::light);
  EXPECT_EQ(c->defaultHeavyAirplane->airplaneClass, AirplaneClass::heavy);
  EXPECT_NE(c->unlocksPropelhatLevel, nullptr);
}

// The settings exist twice, in the authored save and in setDefaultSettings(). Comparing the two
// field by field makes a change to only one of them fail.
TEST(ShippedContent, DefaultSaveGameHoldsTheDefaultSettings) {
  std::unique_ptr<ContentCatalogue> c = ContentCatalogue::load();
  const SaveGame& authored = c->defaultSaveGame;
  SaveGame expected;
  expected.setDefaultSettings();
  EXPECT_EQ(authored.filename, "testgame.save");
  EXPECT_TRUE(authored.completedLevels.empty());
  EXPECT_EQ(authored.fpsSetting, expected.fpsSetting);
  EXPECT_EQ(authored.airportLevel, expected.airportLevel);
  EXPECT_EQ(authored.soundsEnabled, expected.soundsEnabled);
  EXPECT_EQ(authored.musicEnabled, expected.musicEnabled);
  EXPECT_EQ(authored.language, expected.language);
  EXPECT_EQ(authored.upgradeXmasWorldDisplayed, expected.upgradeXmasWorldDisplayed);
  EXPECT_EQ(authored.upgradeWinterMetroWorldDisplayed, expected.upgradeWinterMetroWorldDisplayed);
  EXPECT_EQ(authored.upgradeDidMigrateTo12Contracts, expected.upgradeDidMigrateTo12Contracts);
  EXPECT_FALSE(authored.upgradeArmyWorldDisplayed);
  EXPECT_FALSE(authored.upgradeDidUnlockBadges);
  EXPECT_FLOAT_EQ(authored.difficultyTimescale, 1.0f);
}

TEST(ShippedContent, IsReachedAsTheEnginesSharedHandler) {
  EngineOptions options;
  options.dataFolder = freshTestFolder("skylanes-shared-handler").string();
  // Removes the folder again before the engine starts, so no save file is there to load and the
  // handler has to fall back on the authored defaults.
  fs::remove_all(options.dataFolder);
  Engine engine(options);
  SaveGameHandler& handler = engine.shared<SaveGameHandler>();
  // The same address both times: the engine creates one handler and hands it out to everyone who
  // asks.
  EXPECT_EQ(&engine.shared<SaveGameHandler>(), &handler);
  SaveGame& saveGame = handler.getSaveGame();
  // The path joins the engine's data folder and the file name from the authored default save.
  EXPECT_EQ(saveGame.path(), options.dataFolder + "/testgame.save");
  EXPECT_EQ(saveGame.selectedLightAirplane, handler.defaultLightAirplane);
  EXPECT_EQ(handler.levelWithId(std::string("1-1")), handler.allLevels.front());
  fs::remove_all(options.dataFolder);
}

TEST(ShippedContent, HoldsEveryContractASaveFileOfEarlierReleasesMayName) {
  std::unique_ptr<ContentCatalogue> c = ContentCatalogue::load();
  // The migration knows the 1.1 points of thirteen contracts: all of them are still content.
  size_t known = std::count_if(c->contracts.begin(), c->contracts.end(), [](const auto& contract) {
    // A value comes back only for the contracts the migration knows, so the count drops below 13
    // as soon as one of them leaves the content.
    return SaveGameMigrator12::pointsFromContract11(*contract).has_value();
  });
  EXPECT_EQ(known, 13u);
  // A contract without a name of its own or a target to be named after would read "Contract" on its card.
  LocalizationsHandler localizations;
  // Goes over every contract, not only those thirteen, since each one can end up on a card.
  for (const auto& contract : c->contracts)
    EXPECT_NE(contract->localizedName(localizations), "Contract") << contract->contractId;
}

// A copy of the shipped content with one fault in it; the content folder is restored afterwards.
class BrokenContentTest : public ::testing::Test {
 protected:
  // The original root is remembered first, because setRoot() replaces it. The target folder has to
  // be gone before the copy: a recursive copy without an overwrite option fails on files that
  // already exist.
  BrokenContentTest() : original(content::root()) {
    copy = freshTestFolder("skylanes-broken-content");
    fs::remove_all(copy);
    fs::copy(original, copy, fs::copy_options::recursive);
    content::setRoot(copy.string());
  }
  // Runs after a failed test too. The root is shared by the whole test program, so without this
  // step later tests would look for their content in a deleted folder.
  ~BrokenContentTest() override {
    content::setRoot(original);
    fs::remove_all(copy);
  }

  // Reads the file, lets the change work on the parsed JSON and writes it back. The file stays
  // valid JSON, so only the content of the field is at fault. The input stream is a temporary and
  // is closed before the file is opened again for writing.
  void edit(const std::string& file, const std::function<void(Json&)>& change) {
    Json json;
    std::ifstream(copy / file) >> json;
    change(json);
    std::ofstream(copy / file, std::ios::trunc) << json.dump(2);
  }
  // Replaces a file or creates a new one with exactly this text, so it can also write what is not
  // JSON at all.
  void write(const std::string& file, const std::string& text) { std::ofstream(copy / file, std::ios::trunc) << text; }
  // A chain file of one contract with this goal.
  static std::string contractsFile(const std::string& goal) {
    // The goal is pasted in as raw JSON and must be a complete object. Id and points are valid,
    // which leaves the goal as the only place for a fault.
    return R"({"contracts": [{"contractId": "broken", "points": 10, "goal": )" + goal + "}]}";
  }
  // Takes the ids from the file names, which works because a level's id has to match the name of
  // its file. The list is read from the current root, which is the broken copy.
  Json allLevelIds() const {
    Json ids = Json::array();
    for (const std::string& file : content::list("levels", ".json")) ids.push_back(fs::path(file).stem().string());
    return ids;
  }

  std::string original;
  // The folder that the tests damage; the shipped content itself is only read.
  fs::path copy;
};

// Each case makes one fault in a fresh copy, loads the catalogue and compares the error it gets.
// The field path is written as the loader reports it, with list indexes counted from 0.
TEST_F(BrokenContentTest, FaultsNameTheFileTheFieldAndTheCause) {
  // The file and the field must match exactly, while problem is only a part of the message. An
  // empty field means that the fault concerns the file as a whole.
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    const char* file;
    const char* field;
    const char* problem;
  };
  // The faults are stored as functions and not carried out here, since each one must wait for its
  // own fresh copy.
  const std::vector<Case> cases = {
      {"a level without its scene", [&] { edit("levels/1-2.json", [](Json& j) { j.erase("sceneName"); }); },
       "levels/1-2.json", "sceneName", "is missing"},
      {"an unknown level in a region", [&] { edit("regions/1.json", [](Json& j) { j["levels"][1] = "9-9"; }); },
       "regions/1.json", "levels[1]", "unknown level id `9-9`"},
      {"an unknown dependency", [&] { edit("levels/1-3.json", [](Json& j) { j["dependencies"] = {"1-7"}; }); },
       "levels/1-3.json", "dependencies[0]", "unknown level id `1-7`"},
      {"a misspelt field", [&] { edit("levels/1-1.json", [](Json& j) { j["pasengerGoal"] = 3; }); },
       "levels/1-1.json", "pasengerGoal", "is not a known field"},
      {"an id that is not its file's", [&] { edit("levels/1-1.json", [](Json& j) { j["levelId"] = "1-9"; }); },
       "levels/1-1.json", "levelId", "must match the file name (1-1)"},
      {"a region missing from the order", [&] { write("regions/9.json", "{}"); }, "regions/9.json", "",
       "is not listed in regions.json"},
      {"a heavy model as default light", [&] {
         // The pelican is a model that exists, so the id is found and only its class is wrong.
         edit("save_game_handler.json", [](Json& j) { j["defaultLightAirplane"] = "pelican"; });
       },
       "save_game_handler.json", "defaultLightAirplane", "must be a light airplane"},
      {"airport levels that disagree", [&] { edit("airport_levels.json", [](Json& j) { j["maxAirportLevel"] = 7; }); },
       "airport_levels.json", "maxAirportLevel", "plus 1 (5)"},
      {"a save file name that leaves the data folder",
       [&] { edit("default_save.json", [](Json& j) { j["filename"] = "../elsewhere.save"; }); }, "default_save.json",
       "filename", "must be a plain file name"},
      {"a negative speed", [&] { edit("airplanes/swift.json", [](Json& j) { j["speed"] = -2; }); },
       "airplanes/swift.json", "speed", "must be from 1 to 100"},
      {"broken JSON", [&] { write("levels/1-3.json", "{\n  \"levelId\": \"1-3\",\n  oops\n}"); }, "levels/1-3.json",
       "", "invalid JSON at line 3"},
      // Contracts: what the game would divide by zero on or walk round in circles.
      {"a count of 0 to reach",
       [&] { write("contracts/broken.json", contractsFile(R"({"category": "reachCoins", "countTarget": 0})")); },
       "contracts/broken.json", "contracts[0].goal.countTarget", "must be more than 0"},
      {"a region contract on a region without levels", [&] {
         // The new region is entered in regions.json as well; otherwise the error would be about
         // the missing entry and not about the contract. An empty region would leave such a
         // contract nothing to complete.
         edit("regions.json", [](Json& j) { j["regions"].push_back("empty"); });
         write("regions/empty.json", R"({"regionId": "empty", "regionName": "Empty", "difficulty": "easy", "levels": []})");
         write("contracts/broken.json", contractsFile(R"({"category": "completeRegion", "targetRegion": "empty"})"));
       },
       "contracts/broken.json", "contracts[0].goal.targetRegion", "region `empty` has no levels"},
      {"no level left to be the daily level", [&] {
         // The inner function captures too, because allLevelIds() is a member of the fixture. With
         // every level excluded, the daily choice would have nothing to pick from.
         edit("contracts_handler.json", [&](Json& j) { j["dailyLevelSelection"]["excludedLevels"] = allLevelIds(); });
       },
       "contracts_handler.json", "dailyLevelSelection.excludedLevels", "leaves no level to be the daily level"},
      {"a chain that loops", [&] {
         // Both contracts are sound by themselves and only their links form a circle. The walk
         // goes from x to y, and y names x again, so the fault is reported at the link of the
         // second contract.
         write("contracts/broken.json", R"({"contracts": [
             {"contractId": "x", "points": 1, "goal": {"category": "reachCoins", "countTarget": 5}, "nextContracts": ["y"]},
             {"contractId": "y", "points": 1, "goal": {"category": "reachCoins", "countTarget": 9}, "nextContracts": ["x"]}]})");
       },
       "contracts/broken.json", "contracts[1].nextContracts[0]", "leads back to `x`"},
      {"a goal field its category does not use",
       [&] { write("contracts/broken.json", contractsFile(R"({"category": "reachCoins", "countTarget": 5, "targetLevel": "1-1"})")); },
       "contracts/broken.json", "contracts[0].goal.targetLevel", "is not used by a reachCoins contract"},
      {"an authored daily contract",
       [&] { write("contracts/broken.json", contractsFile(R"({"category": "completeLevelDaily"})")); },
       "contracts/broken.json", "contracts[0].goal.category", "made by the game"},
      {"an icon that is no picture", [&] { edit("contracts_handler.json", [](Json& j) { j["categoryIcons"][2]["icon"] = "nope"; }); },
       "contracts_handler.json", "categoryIcons[2].icon", "no picture `nope` in ui/icons.json"},
      {"a category without an icon",
       [&] { edit("contracts_handler.json", [](Json& j) { j["categoryIcons"].erase(1); }); },
       "contracts_handler.json", "categoryIcons", "no icon for category improveLevelRating"},
  };
  for (const Case& c : cases) {
    // Starting over from the original keeps the faults of earlier cases from adding up, which
    // could hide the one being tested. The root already points at this folder and needs no new
    // call.
    fs::remove_all(copy);
    fs::copy(original, copy, fs::copy_options::recursive);
    c.breakIt();
    try {
      ContentCatalogue::load();
      // Reached only if load() did not throw. The failure is noted and the loop goes on, so one
      // run shows all cases that load by mistake.
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), c.file) << c.name;
      EXPECT_EQ(e.field(), c.field) << c.name;
      // The whole message is printed on a mismatch, because a case can also fail by hitting a
      // different fault from the one intended.
      EXPECT_NE(e.problem().find(c.problem), std::string::npos) << c.name << ": " << e.what();
    }
  }
}
}  // namespace
