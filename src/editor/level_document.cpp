/*
 * Builds a level's two JSON documents, from fixed starting values or from the content folder, and
 * derives their file names and text. On opening, the level file is read first, because its
 * sceneName decides which scene file follows. The names are read from the documents at each call,
 * so an edit of levelId or sceneName also changes the paths derived from it.
 */
#include "editor/level_document.h"

#include "editor/level_faults.h"
#include "editor/level_json_format.h"
#include "engine/content.h"
#include "level/level_scene.h"

namespace {
LevelDocument::Json readObject(const std::string& relativeFile) {
  std::string text = content::readText(relativeFile);
  // With exceptions turned off, a syntax error yields a discarded value, which the next line
  // reports as a ContentError that names the file.
  LevelDocument::Json json = LevelDocument::Json::parse(text, nullptr, false);
  if (json.is_discarded()) throw ContentError(relativeFile, "", "is no JSON");
  if (!json.is_object()) throw ContentError(relativeFile, "", "expected an object");
  return json;
}

// Gives "" for a member that is missing or no string instead of throwing, since an edit can remove
// or retype it.
std::string stringMember(const LevelDocument::Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

LevelDocument LevelDocument::blank(const std::string& levelId) {
  LevelDocument document;
  // The ordered JSON type keeps members as they are inserted, so the order of these assignments is
  // their order in the written file.
  document.level = Json::object();
  document.level["levelId"] = levelId;
  document.level["levelNumber"] = 0;
  document.level["levelName"] = "New level";
  document.level["sceneName"] = levelId;
  document.level["timeAvailable"] = 120;
  document.level["passengerGoal"] = 10;
  document.level["propelHatTimeLeft"] = 30;
  document.level["dependencies"] = Json::array();
  document.level["loseOnTimeout"] = false;
  document.level["showCreditsOnWin"] = false;
  document.scene = Json::object();
  document.scene["theme"] = "meadow";
  document.scene["map"] = Json::object();
  document.scene["map"]["rows"] = Json::array();
  document.scene["camera"] = Json::object();
  document.scene["camera"]["tiltForPortrait"] = true;
  return document;
}

LevelDocument LevelDocument::open(const std::string& levelId) {
  LevelDocument document;
  std::string levelFile = "levels/" + levelId + ".json";
  document.level = readObject(levelFile);
  // Tested on the member itself, because sceneName() would turn a missing or mistyped name into
  // "".
  if (!document.level.contains("sceneName") || !document.level["sceneName"].is_string())
    throw ContentError(levelFile, "sceneName", "names no scene");
  if (!isFileNameSafe(document.sceneName()))  // it becomes a path: nothing outside the scenes folder is read
    throw ContentError(levelFile, "sceneName", "use letters, digits, '-' and '_'");
  document.scene = readObject(document.sceneFile());
  return document;
}

std::string LevelDocument::levelId() const { return stringMember(level, "levelId"); }
std::string LevelDocument::sceneName() const { return stringMember(level, "sceneName"); }
// Follows the levelId member, not the id given to open: "hill" there makes this
// "levels/hill.json".
std::string LevelDocument::levelFile() const { return "levels/" + levelId() + ".json"; }
std::string LevelDocument::sceneFile() const { return LevelScene::fileFor(sceneName()); }
std::string LevelDocument::levelText() const { return level_json::format(level); }
std::string LevelDocument::sceneText() const { return level_json::format(scene); }
