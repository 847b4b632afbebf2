// The tool subcommands of build/skylanes, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/temp_folder.h"
#include "engine/content.h"
#include "progress/save_game_data.h"

namespace {
namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err;
};

class CommandsTest : public ::testing::Test {
 protected:
  CommandsTest() {
    folder = freshTestFolder("skylanes-commands");
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~CommandsTest() override { fs::remove_all(folder); }

  static std::string quoted(const std::string& text) { return "'" + text + "'"; }
  static std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  Outcome run(const std::string& arguments, const std::string& program = SKYLANES_BINARY) {
    fs::path out = folder / "out.txt", err = folder / "err.txt";
    std::string command = quoted(program) + " " + arguments + " >" + quoted(out) + " 2>" + quoted(err);
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  }

  std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    fs::path path = folder / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  fs::path folder;
};

TEST_F(CommandsTest, ContentListPrintsTheLevelsInCatalogueOrder) {
  Outcome r = run("content list");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1-1\n1-2\n1-3\n2-1\n2-2\n2-3\n3-1\n3-2\n3-3\n4-1\n4-2\n4-3\ntest-level\n");
}

TEST_F(CommandsTest, ContentCheckPassesForTheShippedContentAndNamesTheFaultOfABrokenCopy) {
  Outcome sound = run("content check");
  EXPECT_EQ(sound.status, 0) << sound.err;

  // The program looks for content beside itself first: a copy of it beside a broken copy of the content.
  fs::copy_file(SKYLANES_BINARY, folder / "skylanes");
  fs::copy(content::root(), folder / "content", fs::copy_options::recursive);
  std::ofstream(folder / "content/regions/1.json", std::ios::trunc)
      << R"({"regionId": "1", "regionName": "Valley", "difficulty": "easy", "levels": ["1-1", "4-4"]})";
  Outcome broken = run("content check", (folder / "skylanes").string());
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("regions/1.json: levels[1]: unknown level id `4-4`"), std::string::npos) << broken.err;
}

TEST_F(CommandsTest, ContentCheckNamesASoundALevelAsksForThatIsGone) {
  fs::copy_file(SKYLANES_BINARY, folder / "skylanes");
  fs::copy(content::root(), folder / "content", fs::copy_options::recursive);
  fs::remove(folder / "content/sound_effects/snap.json");
  Outcome broken = run("content check", (folder / "skylanes").string());
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("Missing sound \"snap\""), std::string::npos) << broken.err;
}

TEST_F(CommandsTest, SaveDumpPrintsEveryMemberWithIdsAsStored) {
  SaveGameData data;
  data.fps = 60;
  data.coins = 321;
  data.languageId = 42;
  data.completedLevels = {{LevelSaveData{"1-1", 3}, std::nullopt, LevelSaveData{"retired-level", 1}}};
  data.unlockedAirplaneIds = {{"sparrow", "pelican"}};
  data.selectedLightAirplaneId = "sparrow";
  data.completedContracts = std::vector<std::optional<std::string>>{};
  data.lastCompletedDailyContract = {9, 3, 2024};
  data.airportName = "Zürich";
  Outcome r = run("save dump " + quoted(writeFile("dump.save", data.toFile())));
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(json.size(), 29u);
  EXPECT_EQ(json.begin().key(), "fps") << "members in stream order";
  EXPECT_EQ(json["fps"], 60);
  EXPECT_EQ(json["coins"], 321);
  EXPECT_EQ(json["completedLevels"][2]["levelId"], "retired-level") << "ids as stored, known or not";
  EXPECT_TRUE(json["completedLevels"][1].is_null());
  EXPECT_EQ(json["unlockedAirplaneIds"], nlohmann::json({"sparrow", "pelican"}));
  EXPECT_TRUE(json["selectedHeavyAirplaneId"].is_null());
  EXPECT_EQ(json["lastCompletedDailyContract"], nlohmann::json({{"day", 9}, {"month", 3}, {"year", 2024}}));
  EXPECT_EQ(json["airportName"], "Zürich");
  EXPECT_EQ(json["upgradeDidUnlockBadges"], false);
}

TEST_F(CommandsTest, SaveCheckTellsWhetherTheGameLoadsTheFile) {
  SaveGameData data;
  data.completedLevels = {{LevelSaveData{"retired-level", 1}}};
  Outcome good = run("save check " + quoted(writeFile("good.save", data.toFile())));
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_NE(good.out.find("unknown level id `retired-level`"), std::string::npos) << good.out;

  std::vector<uint8_t> truncated = data.toFile();
  truncated.resize(300);
  Outcome bad = run("save check " + quoted(writeFile("bad.save", truncated)));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("Couldn't read file: "), std::string::npos) << bad.err;

  Outcome missing = run("save check " + quoted((folder / "none.save").string()));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(run("save dump").status, 2) << "a missing argument is a usage error";
}
}  // namespace
