// The shipped progress content, and faults in a broken copy named by file, field and cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "support/temp_folder.h"
#include "engine/content.h"
#include "progress/content_catalogue.h"
#include "progress/save_game_handler.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

std::vector<std::string> levelIds(const ContentCatalogue& c) {
  std::vector<std::string> ids;
  for (const auto& level : c.levels) ids.push_back(level->levelId);
  return ids;
}

TEST(ShippedContent, LoadsTheRegionsTheTestLevelAndTheAirplanes) {
  std::unique_ptr<ContentCatalogue> c = ContentCatalogue::load();
  EXPECT_EQ(levelIds(*c), (std::vector<std::string>{"1-1", "1-2", "1-3", "2-1", "2-2", "2-3", "3-1", "3-2", "3-3",
                                                    "4-1", "4-2", "4-3", "test-level"}));
  for (const auto& level : c->levels) EXPECT_EQ(level->sceneName, level->levelId);
  ASSERT_EQ(c->regions.size(), 4u);
  // One region of each difficulty, each opened by the one before it, its first level by the last level before.
  for (size_t i = 0; i < c->regions.size(); ++i) {
    const WorldInfo& region = *c->regions[i];
    EXPECT_EQ(static_cast<size_t>(region.difficulty), i) << region.regionId;
    EXPECT_GE(region.levels.size(), 3u) << region.regionId;
    if (i == 0) continue;
    EXPECT_EQ(region.dependentRegion, c->regions[i - 1].get()) << region.regionId;
    EXPECT_EQ(region.levels[0].level->dependencies,
              (std::vector<const LevelInfo*>{c->regions[i - 1]->levels.back().level}))
        << region.regionId;
  }
  const WorldInfo& first = *c->regions[0];
  EXPECT_EQ(first.regionId, "1");
  EXPECT_EQ(first.difficulty, WorldInfo::Difficulty::easy);
  ASSERT_EQ(first.levels.size(), 3u);
  EXPECT_EQ(first.levels[2].level, c->findLevel("1-3"));
  EXPECT_EQ(c->findLevel("1-2")->dependencies, (std::vector<const LevelInfo*>{c->findLevel("1-1")}));

  int light = 0, heavy = 0;
  for (const auto& airplane : c->airplanes) {
    (airplane->airplaneClass == AirplaneClass::light ? light : heavy)++;
    EXPECT_GT(airplane->speed, 0) << airplane->airplaneId;
    EXPECT_LE(airplane->levelRequired, c->maxAirportLevel) << airplane->airplaneId;
  }
  EXPECT_EQ(light, 2);
  EXPECT_EQ(heavy, 2);
  EXPECT_EQ(c->maxAirportLevel, 5);
  EXPECT_EQ(c->airportPointsRequired.size(), 4u);
  EXPECT_EQ(c->defaultLightAirplane->airplaneClass, AirplaneClass::light);
  EXPECT_EQ(c->defaultHeavyAirplane->airplaneClass, AirplaneClass::heavy);
  EXPECT_NE(c->unlocksPropelhatLevel, nullptr);
}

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
  fs::remove_all(options.dataFolder);
  Engine engine(options);
  SaveGameHandler& handler = engine.shared<SaveGameHandler>();
  EXPECT_EQ(&engine.shared<SaveGameHandler>(), &handler);
  SaveGame& saveGame = handler.getSaveGame();
  EXPECT_EQ(saveGame.path(), options.dataFolder + "/testgame.save");
  EXPECT_EQ(saveGame.selectedLightAirplane, handler.defaultLightAirplane);
  EXPECT_EQ(handler.levelWithId(std::string("1-1")), handler.allLevels.front());
  fs::remove_all(options.dataFolder);
}

// A copy of the shipped content with one fault in it; the content folder is restored afterwards.
class BrokenContentTest : public ::testing::Test {
 protected:
  BrokenContentTest() : original(content::root()) {
    copy = freshTestFolder("skylanes-broken-content");
    fs::remove_all(copy);
    fs::copy(original, copy, fs::copy_options::recursive);
    content::setRoot(copy.string());
  }
  ~BrokenContentTest() override {
    content::setRoot(original);
    fs::remove_all(copy);
  }

  void edit(const std::string& file, const std::function<void(Json&)>& change) {
    Json json;
    std::ifstream(copy / file) >> json;
    change(json);
    std::ofstream(copy / file, std::ios::trunc) << json.dump(2);
  }
  void write(const std::string& file, const std::string& text) { std::ofstream(copy / file, std::ios::trunc) << text; }

  std::string original;
  fs::path copy;
};

TEST_F(BrokenContentTest, FaultsNameTheFileTheFieldAndTheCause) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    const char* file;
    const char* field;
    const char* problem;
  };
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
  };
  for (const Case& c : cases) {
    fs::remove_all(copy);
    fs::copy(original, copy, fs::copy_options::recursive);
    c.breakIt();
    try {
      ContentCatalogue::load();
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), c.file) << c.name;
      EXPECT_EQ(e.field(), c.field) << c.name;
      EXPECT_NE(e.problem().find(c.problem), std::string::npos) << c.name << ": " << e.what();
    }
  }
}
}  // namespace
