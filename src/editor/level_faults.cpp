/*
 * Finds faults by passing the document's text to the readers of level and scene files and turning
 * a thrown ContentError into a LevelFault. The two files are checked in separate try blocks, so a
 * fault in the level file does not hide one in the scene. An unusable scene name ends the search
 * before the scene is parsed.
 */
#include "editor/level_faults.h"

#include <regex>

#include "engine/content_json.h"
#include "level/level_scene.h"
#include "progress/content_catalogue.h"
#include "progress/level_info_json.h"

namespace {
LevelFault faultOf(const ContentError& error) {
  LevelFault fault{error.file(), error.field(), error.problem(), "", -1};
  // "airports[1].color" gives block "airports" and index 1; a field without a leading name and
  // index leaves "" and -1.
  static const std::regex inBlock(R"(^([A-Za-z]+)\[(\d+)\])");
  std::smatch match;
  // A level file's field such as "dependencies[0]" would fit the pattern too but is no piece, so
  // only scene files are matched.
  bool inScene = fault.file.rfind("scenes/", 0) == 0;
  if (inScene && std::regex_search(fault.field, match, inBlock)) {
    fault.block = match[1];
    fault.index = std::stoi(match[2]);
  }
  return fault;
}

void checkLevel(const LevelDocument& document, const ContentCatalogue& catalogue) {
  std::string file = document.levelFile();
  if (!isFileNameSafe(document.levelId())) throw ContentError(file, "levelId", "use letters, digits, '-' and '_'");
  nlohmann::json json = JsonField::parseText(document.levelText(), file);
  JsonField root(json, file, "");
  if (!json.is_object()) root.fail("expected an object");
  std::unique_ptr<LevelInfo> level = readLevelInfo(root);
  if (!isFileNameSafe(level->sceneName)) root["sceneName"].fail("use letters, digits, '-' and '_'");
  if (!root.has("dependencies")) return;
  for (const JsonField& entry : root["dependencies"].items()) {
    if (entry.json().is_null()) continue;
    std::string id = entry.asString();
    // Comes before the lookup, so a new level that names itself gets this message and not the one
    // about an unknown id.
    entry.check(id != level->levelId, "a level cannot depend on itself");
    entry.check(catalogue.findLevel(id) != nullptr, "unknown level id `" + id + "`");
  }
}
}  // namespace

std::string LevelFault::message() const { return ContentError(file, field, problem).what(); }

bool isFileNameSafe(const std::string& name) {
  // The whole name has to match, so "", "a/b" and "a.b" are all refused.
  static const std::regex safe("[A-Za-z0-9_-]+");
  return std::regex_match(name, safe);
}

std::vector<LevelFault> findLevelFaults(const LevelDocument& document, const ContentCatalogue& catalogue,
                                        const PassengerColors& colors) {
  std::vector<LevelFault> faults;
  try {
    checkLevel(document, catalogue);
  } catch (const ContentError& error) {
    faults.push_back(faultOf(error));
  }
  if (!isFileNameSafe(document.sceneName())) return faults;  // named above; its file is not looked at
  try {
    LevelScene::parse(document.sceneText(), document.sceneFile(), colors);
  } catch (const ContentError& error) {
    faults.push_back(faultOf(error));
  }
  return faults;
}
