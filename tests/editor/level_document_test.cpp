// A level opened in the editor and written back unchanged is the same file, byte for byte: every shipped level and
// scene, in the layout the editor writes.
#include <gtest/gtest.h>

#include "editor/level_document.h"
#include "editor/level_json_format.h"
#include "engine/content.h"
#include "level/level_scene.h"

TEST(LevelDocument, EveryShippedLevelAndItsSceneAreWrittenBackByteForByte) {
  std::vector<std::string> levels = content::list("levels", ".json");
  ASSERT_FALSE(levels.empty());
  for (const std::string& file : levels) {
    std::string text = content::readText(file);
    LevelDocument::Json level = LevelDocument::Json::parse(text);
    EXPECT_EQ(level_json::format(level), text) << file;
    std::string scene = LevelScene::fileFor(level["sceneName"].get<std::string>());
    if (!content::exists(scene)) continue;  // a scene built in code
    LevelDocument document = LevelDocument::open(level["levelId"].get<std::string>());
    EXPECT_EQ(document.levelText(), text) << file;
    EXPECT_EQ(document.sceneText(), content::readText(scene)) << scene;
  }
}

TEST(LevelDocument, ANewLevelListsItsMembersAsShippedLevelsDo) {
  LevelDocument document = LevelDocument::blank("new-one");
  EXPECT_EQ(document.sceneFile(), "scenes/new-one.json");
  EXPECT_EQ(document.levelText(),
            "{\n  \"levelId\": \"new-one\",\n  \"levelNumber\": 0,\n  \"levelName\": \"New level\",\n"
            "  \"sceneName\": \"new-one\",\n  \"timeAvailable\": 120,\n  \"passengerGoal\": 10,\n"
            "  \"propelHatTimeLeft\": 30,\n  \"dependencies\": [],\n  \"loseOnTimeout\": false,\n"
            "  \"showCreditsOnWin\": false\n}\n");
  EXPECT_EQ(document.sceneText(),
            "{\n  \"theme\": \"meadow\",\n  \"map\": {\n    \"rows\": []\n  },\n"
            "  \"camera\": {\"tiltForPortrait\": true}\n}\n");
}
