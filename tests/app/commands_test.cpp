// The tool subcommands of build/skylanes, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/program_test.h"
#include "engine/content.h"
#include "progress/save_game_data.h"

namespace {
namespace fs = std::filesystem;

// Each test starts the real program through `run` and judges it by exit status, standard output
// and standard error. Tests of faulty content copy the shipped content into the fixture's
// `folder`, damage the copy and point the program at it, with `--content` or by putting the binary
// beside it. Save tests fill a `SaveGameData` in memory, write its bytes with `writeFile` and read
// the dumped JSON back. In these tests status 0 means success, 1 a fault in the data or a level
// not won, and 2 a command line that cannot be used.
class CommandsTest : public ProgramTest {
 protected:
  CommandsTest() : ProgramTest("skylanes-commands") {}
};

// The whole output is compared, so adding, removing or moving a level means changing this string
// too. The order is not alphabetical: `remote-villages` stands between `1-4` and `2-1`, and
// `intro` comes last.
TEST_F(CommandsTest, ContentListPrintsTheLevelsInCatalogueOrder) {
  ProgramOutcome r = run("content list");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1-1\n1-2\n1-3\n1-4\nremote-villages\n2-1\n2-2\n2-3\n3-1\n3-2\n3-3\n3-4\n4-1\n4-2\n4-3\nsubmarine\n6-1\nchristmas\nintro\n");
}

TEST_F(CommandsTest, ContentCheckPassesForTheShippedContentAndNamesTheFaultOfABrokenCopy) {
  ProgramOutcome sound = run("content check");
  EXPECT_EQ(sound.status, 0) << sound.err;

  // A moved build finds the content beside itself: a copy of the program beside a broken copy of the content.
  fs::copy_file(SKYLANES_BINARY, folder / "skylanes");
  fs::copy(content::root(), folder / "content", fs::copy_options::recursive);
  // The file is well-formed and `1-1` exists, so the only fault is `4-4`: the catalogue ends its
  // fourth group at `4-3`. It is the second entry of the array, hence `levels[1]` in the message.
  std::ofstream(folder / "content/regions/1.json", std::ios::trunc)
      << R"({"regionId": "1", "regionName": "Valley", "difficulty": "easy", "levels": ["1-1", "4-4"]})";
  const std::string fault = "regions/1.json: levels[1]: unknown level id `4-4`";
  // The second argument of `run` picks the program to start. No `--content` is given here, so the
  // copy can only find the broken content by its own location.
  ProgramOutcome broken = run("content check", (folder / "skylanes").string());
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find(fault), std::string::npos) << broken.err;

  // --content points the shipped program at the same copy, before or after the subcommand.
  for (const std::string& arguments : {"--content " + quoted(folder / "content") + " content check",
                                       "content check --content " + quoted(folder / "content")}) {
    ProgramOutcome pointed = run(arguments);
    EXPECT_EQ(pointed.status, 1) << arguments;
    EXPECT_NE(pointed.err.find(fault), std::string::npos) << pointed.err;
  }
  // A folder that holds no content is a wrong argument, so the status is 2, where a fault inside a
  // real content folder gives 1.
  ProgramOutcome nowhere = run("--content " + quoted(folder / "no-such-folder") + " content list");
  EXPECT_EQ(nowhere.status, 2);
  EXPECT_NE(nowhere.err.find("is not a content folder"), std::string::npos) << nowhere.err;
}

TEST_F(CommandsTest, ContentCheckNamesASoundALevelAsksForThatIsGone) {
  fs::copy(content::root(), folder / "content", fs::copy_options::recursive);
  // Only the sound's own file goes; whatever refers to it stays. The remaining files still parse,
  // so the check has to follow the reference by name to notice the gap.
  fs::remove(folder / "content/sound_effects/snap.json");
  ProgramOutcome broken = run("--content " + quoted(folder / "content") + " content check");
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("Missing sound \"snap\""), std::string::npos) << broken.err;
}

// What the game would divide by zero on: each case names its file and field.
TEST_F(CommandsTest, ContentCheckRefusesContractsTheGameCannotCount) {
  struct Case {
    const char* file;
    // The complete new text of `file`, or null when the case edits the copied file instead,
    // because its text depends on which levels exist.
    const char* text;
    const char* expected;
  } cases[] = {
      {"contracts/broken.json",
       R"({"contracts": [{"contractId": "none", "points": 5, "goal": {"category": "reachPassengers", "countTarget": 0}}]})",
       "contracts/broken.json: contracts[0].goal.countTarget: must be more than 0"},
      {"contracts/broken.json",
       R"({"contracts": [{"contractId": "empty", "points": 5, "goal": {"category": "completeRegion", "targetRegion": "9"}}]})",
       "contracts/broken.json: contracts[0].goal.targetRegion: region `9` has no levels"},
      {"contracts_handler.json", nullptr, "contracts_handler.json: dailyLevelSelection.excludedLevels: leaves no level"},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh copy, so a `broken.json` written by one case cannot fail the
    // next. The removal has to come first: `fs::copy` without an overwrite option throws on files
    // that already exist.
    fs::remove_all(folder / "content");
    fs::copy(content::root(), folder / "content", fs::copy_options::recursive);
    // An empty region beside the shipped ones, for the region contract to name.
    nlohmann::json regions;
    // The temporary stream closes at the end of this statement, so the file is fully read before
    // it is reopened below and truncated.
    std::ifstream(folder / "content/regions.json") >> regions;
    // A region takes two steps: its id in `regions.json` here and its own file under `regions/`
    // below. The second case needs both, so that its contract names a region that exists but has
    // no levels.
    regions["regions"].push_back("9");
    std::ofstream(folder / "content/regions.json", std::ios::trunc) << regions;
    std::ofstream(folder / "content/regions/9.json", std::ios::trunc)
        << R"({"regionId": "9", "regionName": "Empty", "difficulty": "advanced", "levels": []})";
    if (c.text) {
      std::ofstream(folder / "content" / c.file, std::ios::trunc) << c.text;
    } else {
      nlohmann::json handler;
      std::ifstream(folder / "content" / c.file) >> handler;
      nlohmann::json all = nlohmann::json::array();
      // Level ids are taken from the file names, `1-1.json` giving `1-1`. Reading the folder keeps
      // the exclusion complete when levels are added; one level left out of the list would leave
      // the daily draw a choice and the expected fault would not appear.
      for (const auto& level : fs::directory_iterator(folder / "content/levels")) all.push_back(level.path().stem().string());
      handler["dailyLevelSelection"]["excludedLevels"] = all;
      std::ofstream(folder / "content" / c.file, std::ios::trunc) << handler;
    }
    ProgramOutcome broken = run("--content " + quoted(folder / "content") + " content check");
    EXPECT_EQ(broken.status, 1) << c.expected;
    EXPECT_NE(broken.err.find(c.expected), std::string::npos) << broken.err;
  }
}

// What the headquarters cannot show: a name the sign has no letters for, a model of the other class.
TEST_F(CommandsTest, ContentCheckNamesWhatTheHeadquartersCannotShow) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  } cases[] = {
      {"hq/random_airport_names.json", R"({"english": ["Snow \u2603 Field"], "danish": ["Skyhavnen"]})",
       "hq/random_airport_names.json: english[0]: \"Snow \u2603 Field\" needs '\u2603'"},
      {"hq/random_airport_names.json", R"({"english": ["Sunny Skies"], "danish": []})",
       "hq/random_airport_names.json: danish: needs at least one name"},
      {"airplanes/robin.json",
       R"({"airplaneId": "robin", "airplaneClass": "light", "speed": 2, "levelRequired": 3, "modelName": "condor"})",
       "airplanes/robin.json: modelName: `condor` is a model of the other class"},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder / "content");
    fs::copy(content::root(), folder / "content", fs::copy_options::recursive);
    // The text replaces the whole file. For the airplane that means every field is given again,
    // with only `modelName` pointing at a model of the other class.
    std::ofstream(folder / "content" / c.file, std::ios::trunc) << c.text;
    ProgramOutcome broken = run("--content " + quoted(folder / "content") + " content check");
    EXPECT_EQ(broken.status, 1) << c.expected;
    EXPECT_NE(broken.err.find(c.expected), std::string::npos) << broken.err;
  }
}

// Contract ids a save of an earlier release holds are content: a load and a save keep them, in their order.
TEST_F(CommandsTest, StoredContractIdsComeBackUnchangedAfterALoadAndASave) {
  // The element type is that of `completedContracts`, where an entry may be empty. Every entry
  // here has a value, which the dereference further down relies on.
  const std::vector<std::optional<std::string>> ids = {
      "1st_class", "remote-villages", "early-adopters", "growing-the-business", "expanding-the-empire",
      "winter-wonderland", "welcome-to-the-jungle", "lush-dunes", "getting-colder", "taking-off",
      "frequent-flyer", "jetsetter", "business_class"};
  SaveGameData data;
  data.languageId = 42;
  data.completedContracts = ids;
  data.upgradeDidMigrateTo12Contracts = true;
  fs::create_directories(folder / "data");
  // The name matters: the game keeps its save as `testgame.save` in the folder given by
  // `--data-dir`, so the run below loads this file and writes over it.
  std::string save = writeFile("data/testgame.save", data.toFile());
  // A won level saves the game.
  ProgramOutcome played = run("--headless --data-dir " + quoted((folder / "data").string()) + " --replay " +
                       quoted(content::path("replays/1-1-win.replay")));
  ASSERT_EQ(played.status, 0) << played.err;
  // Both streams are searched, so the test does not depend on which of them a warning goes to.
  EXPECT_EQ((played.out + played.err).find("Unknown contract id"), std::string::npos) << played.out << played.err;
  ProgramOutcome dumped = run("save dump " + quoted(save));
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  nlohmann::json json = nlohmann::json::parse(dumped.out);
  nlohmann::json stored = nlohmann::json::array();
  for (const auto& id : ids) stored.push_back(*id);
  // JSON arrays compare element by element, so a dropped, repeated or reordered id fails here.
  EXPECT_EQ(json["completedContracts"], stored);
  // The data above sets no completed levels, so this entry can only come from the run. Without it,
  // a run that never saved would also pass the comparison of the ids.
  EXPECT_EQ(json["completedLevels"][0]["levelId"], "1-1") << "the file was written by the run";
}

TEST_F(CommandsTest, SaveDumpPrintsEveryMemberWithIdsAsStored) {
  SaveGameData data;
  data.fps = 60;
  data.coins = 321;
  data.languageId = 42;
  // The three entries are a known level, an empty one and an id the catalogue lacks. The empty one
  // has to appear as null at index 1; if it were skipped, `retired-level` would move from index 2
  // to 1.
  data.completedLevels = {{LevelSaveData{"1-1", 3}, std::nullopt, LevelSaveData{"retired-level", 1}}};
  data.unlockedAirplaneIds = {{"sparrow", "pelican"}};
  data.selectedLightAirplaneId = "sparrow";
  data.completedContracts = std::vector<std::optional<std::string>>{};
  data.lastCompletedDailyContract = {9, 3, 2024};
  data.airportName = "Zürich";
  ProgramOutcome r = run("save dump " + quoted(writeFile("dump.save", data.toFile())));
  ASSERT_EQ(r.status, 0) << r.err;
  // `ordered_json` keeps members in the order they were printed. Plain `json` sorts its keys,
  // which would make the check of the first member meaningless.
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(r.out);
  // A member added to or taken from the dump changes this count.
  EXPECT_EQ(json.size(), 30u);
  EXPECT_EQ(json.begin().key(), "fps") << "members in stream order";
  EXPECT_EQ(json["fps"], 60);
  EXPECT_EQ(json["coins"], 321);
  EXPECT_EQ(json["completedLevels"][2]["levelId"], "retired-level") << "ids as stored, known or not";
  EXPECT_TRUE(json["completedLevels"][1].is_null());
  EXPECT_EQ(json["unlockedAirplaneIds"], nlohmann::json({"sparrow", "pelican"}));
  // Never assigned above: a member without a value is printed as null, not left out.
  EXPECT_TRUE(json["selectedHeavyAirplaneId"].is_null());
  // The three numbers are day, month and year. Braces holding only pairs that start with a string
  // make a JSON object, while the two bare strings compared above make an array.
  EXPECT_EQ(json["lastCompletedDailyContract"], nlohmann::json({{"day", 9}, {"month", 3}, {"year", 2024}}));
  EXPECT_EQ(json["airportName"], "Zürich");
  EXPECT_EQ(json["upgradeDidUnlockBadges"], false);
}

TEST_F(CommandsTest, SaveCheckTellsWhetherTheGameLoadsTheFile) {
  SaveGameData data;
  data.completedLevels = {{LevelSaveData{"retired-level", 1}}};
  ProgramOutcome good = run("save check " + quoted(writeFile("good.save", data.toFile())));
  EXPECT_EQ(good.status, 0) << good.err;
  // An unknown level id is reported on standard output and the status stays 0, because the file
  // still loads.
  EXPECT_NE(good.out.find("unknown level id `retired-level`"), std::string::npos) << good.out;

  std::vector<uint8_t> truncated = data.toFile();
  // This cuts the file only while a full save is longer than 300 bytes; `resize` would pad a
  // shorter one with zeros.
  truncated.resize(300);
  ProgramOutcome bad = run("save check " + quoted(writeFile("bad.save", truncated)));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("Couldn't read file: "), std::string::npos) << bad.err;

  ProgramOutcome missing = run("save check " + quoted((folder / "none.save").string()));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(run("save dump").status, 2) << "a missing argument is a usage error";
}
}  // namespace

namespace {
TEST_F(CommandsTest, SolveSaysWhyALevelNoRouteCanWinIsNotWonAndFails) {
  // Red's passengers are for Blue, across water no tile spans.
  fs::copy_file(SKYLANES_BINARY, folder / "skylanes");
  fs::copy(content::root(), folder / "content", fs::copy_options::recursive);
  std::ofstream(folder / "content/levels/apart.json")
      << R"({"levelId": "apart", "levelNumber": 9, "levelName": "Apart", "sceneName": "apart", "timeAvailable": 60,
            "passengerGoal": 5, "propelHatTimeLeft": 20, "dependencies": [], "loseOnTimeout": false,
            "showCreditsOnWin": false})";
  // Rows 0 and 1 are land with Red on row 0, rows 4 and 5 are land with Blue on row 5, and the
  // blank rows 2 and 3 part them. Red's three waiting passengers all want blue, so none can be
  // delivered.
  std::ofstream(folder / "content/scenes/apart.json")
      << R"({"map": {"rows": ["...", "...", "   ", "   ", "...", "..."]},
             "airports": [{"name": "Red", "tile": [1, 0], "color": "red", "spawnColors": ["blue"], "initialPassengers": 3},
                          {"name": "Blue", "tile": [1, 5], "color": "blue", "spawnColors": ["red"]}],
             "airplanes": [{"name": "Sparrow", "kind": "light", "dockedAt": "Red"}]})";
  ProgramOutcome r = run("solve apart --budget 5 --out " + quoted((folder / "apart.replay").string()),
                  (folder / "skylanes").string());
  EXPECT_EQ(r.status, 1);
  // Compared in full, so the reason names the airplane, the airport and the cause, and nothing
  // else reaches standard error.
  EXPECT_EQ(r.err, "skylanes: apart: no win found: Sparrow carries passengers that no route joins Airport Red to an "
                   "airport of their colour\n");
  EXPECT_FALSE(fs::exists(folder / "apart.replay")) << "no proof without a win";

  EXPECT_EQ(run("solve").status, 2) << "a level is needed";
  EXPECT_EQ(run("solve 1-1 --budget -3").status, 2);
  // The command line is well formed and only the level does not exist, so this is status 1, unlike
  // the two usage errors above.
  ProgramOutcome unknown = run("solve 9-9");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err, "skylanes: unknown level '9-9'\n");
}
}  // namespace
