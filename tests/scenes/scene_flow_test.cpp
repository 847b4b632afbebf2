// Scenes by name and argument: every scene the game can load is registered, a level's scene plays the level it is
// loaded for (also when levels share it, and on a retry), and the scenes not built yet lead back to the map.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/content.h"
#include "interface/ui_wipe_transition.h"
#include "interface/ui_wipe_transition_graphic.h"
#include "level/airplane.h"
#include "level/level_manager.h"
#include "play/level_scene_args.h"
#include "play/scene_names.h"
#include "play/world_map_transition.h"
#include "progress/content_catalogue.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"
#include "scenes/game_scenes.h"
#include "scenes/run_services.h"
#include "support/engine_fixture.h"

namespace {
namespace fs = std::filesystem;

// Checks scene loading in two ways: by running scenes headless and following the current scene's
// name, the log and the shared hand-over values, and by scanning the program's own sources as
// text. The slurp and sourceFolder helpers serve the scan, and a file that cannot be opened reads
// as empty text there. The fixture's helpers serve the runs, where tests that need an altered
// catalogue install it before registering the scenes.
std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The sources are expected beside the content folder: a root of "/game/content" gives "/game/src".
// A trailing slash on the root would break this, as parent_path() would then only drop the slash.
fs::path sourceFolder() { return fs::path(content::root()).parent_path() / "src"; }
}  // namespace

class SceneFlowTest : public EngineTest {
 protected:
  // A method and not a constructor, so that a test can first put its own SaveGameHandler in place.
  void registerScenes() {
    registerGameScenes(engine);
    connectRunServices(engine);
  }
  // Searches the current scene on every call, so it still finds the right manager after a load or
  // retry has replaced the scene.
  LevelManager* manager() { return scene().findObjectOfType<LevelManager>(); }
};

TEST_F(SceneFlowTest, EveryNamedSceneAndEveryLevelsSceneIsRegistered) {
  registerScenes();
  for (const char* name : scenes::all) EXPECT_TRUE(engine.hasScene(name)) << name;
  for (const auto& level : engine.shared<SaveGameHandler>().catalogue().levels)
    EXPECT_TRUE(engine.hasScene(level->sceneName)) << level->levelId << " plays in " << level->sceneName;
}

TEST_F(SceneFlowTest, TheGameLoadsScenesOnlyByTheNamedConstantsOrALevelsOwnScene) {
  // The list holds every constant the header declares.
  std::set<std::string> declared, listed(scenes::all.begin(), scenes::all.end());
  std::string header = slurp(sourceFolder() / "play/scene_names.h");
  // Group 1 is the text between the quotes, the scene's name, and not the constant's identifier.
  std::regex constant(R"re(constexpr const char\* \w+ = "([^"]+)")re");
  for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it)
    declared.insert((*it)[1]);
  // Equality works both ways: a constant left out of the list fails, and so does a listed name the
  // header lacks.
  EXPECT_EQ(declared, listed);
  // No load names a scene by a literal: the compiler holds every `scenes::` constant to the header.
  std::regex literalLoad(R"(loadScene(Now)?\(\s*")");
  for (const auto& entry : fs::recursive_directory_iterator(sourceFolder())) {
    if (entry.path().string().find("/src/engine/") != std::string::npos) continue;
    std::string text = slurp(entry.path());
    // A call such as loadSceneNow("Shop") matches, while loadSceneNow(scenes::shop) does not,
    // since a quote must follow the bracket.
    EXPECT_FALSE(std::regex_search(text, literalLoad)) << entry.path();
  }
}

TEST_F(SceneFlowTest, ALevelSceneSharedByTwoLevelsPlaysTheOneItIsLoadedForAndARetryKeepsIt) {
  std::shared_ptr<ContentCatalogue> catalogue = ContentCatalogue::load();
  // Moves 1-2 into the scene of 1-1, so that one scene has two levels to choose from.
  for (auto& level : catalogue->levels)
    if (level->levelId == "1-2") level->sceneName = "1-1";
  engine.setShared(std::make_unique<SaveGameHandler>(catalogue, engine.device()));
  registerScenes();

  ASSERT_TRUE(engine.loadSceneNow("1-1", LevelSceneArgs::of("1-2")));
  frames(1);
  ASSERT_NE(manager(), nullptr);
  EXPECT_EQ(manager()->levelInfo()->levelId, "1-2");
  manager()->uiRetryPressed();
  frames(2);
  // One entry comes from the load and one from the retry; a retry that fell back to the scene's
  // first level would leave the count at 1.
  EXPECT_EQ(log.count("Entered level 1-2"), 2);

  // By name alone the scene plays its first level; a level that plays elsewhere is refused for it.
  engine.loadSceneNow("1-1");
  frames(1);
  EXPECT_EQ(manager()->levelInfo()->levelId, "1-1");
  engine.loadSceneNow("1-1", LevelSceneArgs::of("1-3"));
  frames(1);
  EXPECT_EQ(manager()->levelInfo()->levelId, "1-1");
  EXPECT_TRUE(log.contains("Level '1-3' is not played in scene '1-1'; playing 1-1"));
}

TEST_F(SceneFlowTest, AWonLevelThatShowsTheCreditsLeadsThroughTheOutroBackToTheMap) {
  std::shared_ptr<ContentCatalogue> catalogue = ContentCatalogue::load();
  for (auto& level : catalogue->levels)
    if (level->levelId == "1-1") level->showCreditsOnWin = true;
  engine.setShared(std::make_unique<SaveGameHandler>(catalogue, engine.device()));
  registerScenes();
  engine.loadSceneNow("1-1", LevelSceneArgs::of("1-1"));
  frames(1);
  manager()->winLevel();
  manager()->uiLevelSelectPressed("");
  frames(1);
  EXPECT_EQ(scene().name(), scenes::outro);
  // At most 3600 frames, a minute at 60 a second, so an outro that never ends fails the check
  // below instead of hanging the test.
  for (int i = 0; i < 60 * 60 && scene().name() == scenes::outro; ++i) frames(1);
  EXPECT_TRUE(log.contains("Entered outro"));
  EXPECT_EQ(scene().name(), scenes::levelSelect);
}

TEST_F(SceneFlowTest, TheCreditsGoBackToTheShopWhichHandsTheMapItsColourAndTitle) {
  registerScenes();
  engine.loadSceneNow(scenes::credits);
  frames(30);
  engine.input().pushBack();
  for (int i = 0; i < 120 && scene().name() == scenes::credits; ++i) frames(1);
  EXPECT_EQ(scene().name(), scenes::shop);
  frames(30);
  engine.input().pushBack();
  for (int i = 0; i < 120 && scene().name() == scenes::shop; ++i) frames(1);
  EXPECT_EQ(scene().name(), scenes::levelSelect);
  Color grey{40 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1};
  // Read before another frame runs: the map takes the hand-over when it opens, and shopTitle is
  // already false one frame later.
  EXPECT_EQ(engine.shared<WorldMapTransition>().color, grey);
  EXPECT_TRUE(engine.shared<WorldMapTransition>().shopTitle);
  frames(1);  // the map opens
  UIWipeTransition* wipe = scene().findObjectOfType<UIWipeTransition>(true);
  ASSERT_NE(wipe, nullptr);
  EXPECT_EQ(wipe->graphic->color(), grey) << "the map wipes open in the shop's colour";
  EXPECT_EQ(engine.shared<WorldMapTransition>().shopTitle, false) << "used once";
}
