// Level scene files: faults name the file and the field; `skylanes content check` and `--level` as users run them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content.h"
#include "level_fixture.h"
#include "level/kinds/airplane_kind.h"
#include "level/kinds/airport_kind.h"
#include "level/kinds/obstacle_kind.h"
#include "level/planes_manager.h"
#include "progress/content_catalogue.h"
#include "scenes/game_scenes.h"
#include "support/program_test.h"

namespace {
namespace fs = std::filesystem;

// Checks scene faults on two levels: LevelScene::parse and load called directly inside the test
// engine, and the skylanes program run with its exit status and output examined. The direct tests
// feed scene text that must throw a ContentError, then load the listed catalogue levels and
// compare the parsed entries with the scene built from them. The program tests change only copies
// of the content inside their own folder, so one case cannot spoil the next. The last test plays a
// whole level twice and expects the same log from both runs.
std::string withAirports(const std::string& airports) {
  return R"({"map": {"rows": ["...~."]}, "airports": [)" + airports + R"(], "camera": {"landscape": [1, 2, 3]}})";
}

}  // namespace

class LevelSceneFileTest : public LevelTest {};

// Each text must make parse throw. The expected message is searched for as a part of what(), so a
// case may give just the path of the field, as "look.fog.color" does.
TEST_F(LevelSceneFileTest, FaultsNameTheFileAndTheField) {
  struct Case {
    std::string text;
    std::string message;
  };
  // An airport's members without the braces, so that a case can append one more. The "mauve" case
  // therefore holds "color" twice, and its expected message relies on the later value being the
  // one read.
  const std::string red = R"("name": "Red", "tile": [0, 0], "color": "red", "spawnColors": ["blue"])";
  // The row "...~." has tiles 0 to 4 and its '~' at 3, so [3, 0] is water and [9, 9] lies outside.
  // Spawning is on unless the text turns it off; the tile cases turn it off so that their missing
  // spawnColors is not a fault too. Columns count from 0: the 'x' of "..x" is column 2.
  for (const Case& c : std::vector<Case>{
           {withAirports(R"({"name": "Red", "tile": [0, 0], "spawnColors": ["blue"]})"), "airports[0].color: is missing"},
           {withAirports("{" + red + R"(, "spawnRate": -2})"),
            "airports[0].spawnRate: must be above 0 while spawnPassengers is on"},
           {withAirports("{" + red + R"(, "spawnRate": 0})"), "airports[0].spawnRate: must be above 0"},
           {withAirports(R"({"name": "Red", "tile": [0, 0], "color": "red"})"),
            "airports[0]: needs at least one colour while spawnPassengers is on"},
           {withAirports("{" + red + R"(, "color": "mauve"})"), "airports[0].color: names no passenger colour"},
           {withAirports(R"({"name": "Sea", "tile": [3, 0], "color": "red", "spawnPassengers": false})"),
            "airports[0].tile: is water"},
           {withAirports(R"({"name": "Far", "tile": [9, 9], "color": "red", "spawnPassengers": false})"),
            "airports[0].tile: is not a tile of the map"},
           {R"({"map": {"rows": ["..x"]}, "camera": {"landscape": [1, 2, 3]}})",
            "map.rows[0]: column 2: unknown tile 'x'"},
           {R"({"map": {"rows": ["..."]}, "airplanes": [{"name": "A", "dockedAt": "Nowhere"}],
                "camera": {"landscape": [1, 2, 3]}})",
            "airplanes[0].dockedAt: names no airport of this scene"},
           {R"({"map": {"rows": ["..."]}, "airplanes": [{"name": "A", "position": [0, 5, 0], "initialPassengers": 2}],
                "camera": {"landscape": [1, 2, 3]}})",
            "airplanes[0].initialPassengers: passengers on board need a \"color\""},
           {R"({"map": {"rows": [".T."]}, "airports": [{"name": "Grove", "tile": [1, 0], "color": "red",
                "spawnPassengers": false}]})",
            "airports[0].tile: holds trees or rocks"},
           {R"({"map": {"rows": ["..."]}, "look": {"sun": {"pitch": 0}}})", "look.sun.pitch: must lie above 0"},
           {R"({"map": {"rows": ["..."]}, "look": {"fog": {"color": "teal"}}})", "look.fog.color"},
           {R"({"map": {"rows": ["..."]}, "airplane": []})", "airplane: is no member of a level scene"},
           {R"({"map": {"rows": ["..."]}, "airplanes": [{"name": "A", "position": [0, 5, 0]}],
                "freightAirplanes": [{"name": "A", "position": [9, 5, 0]}]})",
            "freightAirplanes[0].name: repeats the airplane 'A'"},
       }) {
    // Only ContentError is caught. An exception of another type leaves the loop and fails the test
    // without trying the remaining cases.
    try {
      LevelScene::parse(c.text, "scenes/broken.json", colors());
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "scenes/broken.json");
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(LevelSceneFileTest, TheShippedLevelsBuildWithWhatTheirLevelsPromise) {
  // The counts are written out here, so adding an airport, an airplane or the first obstacle to
  // one of these scene files means changing its row too.
  struct Expect {
    std::string id;
    size_t airports, airplanes;
    bool obstacle;
  };
  SaveGameHandler& handler = engine.shared<SaveGameHandler>();
  // Must come before loadSceneNow below, which looks scenes up by their registered name.
  registerGameScenes(engine);
  for (const Expect& e : std::vector<Expect>{{"1-1", 2, 1, false}, {"1-2", 3, 2, false}, {"1-3", 4, 3, true}}) {
    const LevelInfo* info = handler.catalogue().findLevel(e.id);
    // ASSERT leaves the test at once, which keeps the null pointer from being dereferenced on the
    // next line.
    ASSERT_NE(info, nullptr) << e.id;
    LevelScene description = LevelScene::load(LevelScene::fileFor(info->sceneName), colors());
    EXPECT_EQ(description.all<AirportEntry>().size(), e.airports) << e.id;
    EXPECT_EQ(description.all<AirplaneEntry>().size(), e.airplanes) << e.id;
    EXPECT_EQ(!description.all<ObstacleEntry>().empty(), e.obstacle) << e.id;
    ASSERT_TRUE(engine.loadSceneNow(info->sceneName)) << "registered by its scene name";
    frames(2);
    LevelManager* manager = scene().findObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    // Compares addresses: the manager must hold the catalogue's own LevelInfo, and a copy with
    // equal values would fail.
    EXPECT_EQ(manager->levelInfo(), info);
    EXPECT_EQ(manager->objects->airports.size(), e.airports);
    EXPECT_EQ(scene().findObjectsOfType<PlanesManager>().size(), 1u) << "one planes manager takes the strokes";
    // The id is part of the text, so the entry of a level loaded earlier in the loop cannot
    // satisfy this.
    EXPECT_TRUE(log.contains("Entered level " + e.id));
  }
}

// The tests use run() for the status, out and err of one program run, and folder for content
// copies and save data.
class LevelCommandTest : public ProgramTest {
 protected:
  LevelCommandTest() : ProgramTest("skylanes-level") {}
};

TEST_F(LevelCommandTest, ContentCheckNamesTheFileAndFieldOfABrokenScene) {
  // The unchanged content has to pass first; otherwise a status of 1 further down could come from
  // a fault that was there already.
  ProgramOutcome sound = run("content check");
  EXPECT_EQ(sound.status, 0) << sound.err;

  // A broken copy of the content, pointed at with --content.
  fs::copy(content::root(), folder / "content", fs::copy_options::recursive);
  std::string copy = "--content " + quoted(folder / "content") + " ";
  // Each case starts again from this text, so exactly one fault is present at a time.
  std::string original = slurp(folder / "content/scenes/1-2.json");
  struct Case {
    std::string from, to, message;
  };
  // The first text of each case must occur in 1-2.json to the letter, spaces included, and its
  // first occurrence is the one replaced. Reformatting that file or reordering its airports
  // changes which airport is hit and breaks the expected index.
  for (const Case& c : std::vector<Case>{
           {R"("color": "blue", )", "", "scenes/1-2.json: airports[1].color: is missing"},
           {R"("spawnRate": 3,)", R"("spawnRate": -1,)",
            "scenes/1-2.json: airports[0].spawnRate: must be above 0 while spawnPassengers is on"},
       }) {
    std::string broken = original;
    size_t at = broken.find(c.from);
    // Stops before replace(), which throws when given npos as its position.
    ASSERT_NE(at, std::string::npos) << c.from;
    broken.replace(at, c.from.size(), c.to);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program reads the file.
    std::ofstream(folder / "content/scenes/1-2.json", std::ios::trunc) << broken;
    ProgramOutcome r = run(copy + "content check");
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Opening the level stops with the same reason instead of building half a scene.
    ProgramOutcome open = run(copy + "--headless --frames 5 --data-dir " + quoted(folder / "data") + " --level 1-2");
    EXPECT_EQ(open.status, 1);
    // The whole error output is compared here, unlike the check above, so a second line would
    // fail.
    EXPECT_EQ(open.err, "skylanes: " + c.message + "\n");
  }
  // With 1-2 restored, the missing scene of 1-3 is the only fault left. It is reported against the
  // level file that names the scene, since the scene file itself is gone.
  std::ofstream(folder / "content/scenes/1-2.json", std::ios::trunc) << original;
  fs::remove(folder / "content/scenes/1-3.json");
  ProgramOutcome missing = run(copy + "content check");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("levels/1-3.json: sceneName: names no scene file"), std::string::npos) << missing.err;
}

TEST_F(LevelCommandTest, AnUnknownLevelStopsWithAOneLineReason) {
  ProgramOutcome r = run("--headless --data-dir '" + folder.string() + "' --level 9-9");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.err, "skylanes: unknown level '9-9'\n");
}

TEST_F(LevelCommandTest, AHeadlessRunOfTheTestLevelWinsOnItsInitialRoutesAndSavesTheResult) {
  // The test level is a fixture of the tests, kept out of the shipped catalogue: a copy of the content with it.
  fs::copy(content::root(), folder / "content", fs::copy_options::recursive);
  // Laid over the copied content, so the order matters: overwrite_existing lets a fixture file
  // replace one of the same name, where a plain copy would throw.
  fs::copy(std::string(SKYLANES_TEST_DATA) + "/fixture-content", folder / "content",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::string withFixture = "--content " + quoted(folder / "content") + " ";
  std::string data = (folder / "data").string();
  ProgramOutcome first = run(withFixture + "--headless --data-dir '" + data + "' --level test-level");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("Entered level test-level"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("Level complete: test-level, hats: 3"), std::string::npos) << first.out;

  ProgramOutcome dump = run("save dump '" + data + "/testgame.save'");
  ASSERT_EQ(dump.status, 0) << dump.err;
  nlohmann::json save = nlohmann::json::parse(dump.out);
  // Compared as parsed JSON, so spacing and key order do not matter, but a second completed level
  // would fail.
  EXPECT_EQ(save["completedLevels"], nlohmann::json::parse(R"([{"levelId": "test-level", "rating": 3}])"));
  EXPECT_EQ(save["coins"], 5) << "five passengers at one coin each";
  EXPECT_EQ(save["passengersTransported"], 5);

  // The same run again, opened by a replay's level line alone, from a fresh save folder: the same story.
  std::ofstream(folder / "run.replay") << "# level test-level\n# a run without touches\n";
  std::string fresh = (folder / "fresh").string();
  ProgramOutcome replayed = run(withFixture + "--headless --data-dir '" + fresh + "' --replay '" +
                                                      (folder / "run.replay").string() + "'");
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  // Drops what was printed before the level began, as the two runs are started with different
  // options. If the text is absent, substr throws and the test fails.
  auto fromEntered = [](const std::string& out) { return out.substr(out.find("Entered level")); };
  EXPECT_EQ(fromEntered(replayed.out), fromEntered(first.out)) << "same seed, same log";
}
