#pragma once
// A level as the editor holds it: its level file (content/levels/<levelId>.json) and its scene file
// (content/scenes/<sceneName>.json) as JSON documents, members in their authored order, so that writing them back
// changes nothing that was not edited. The editor's edits work on these documents; a value type, so that undo keeps
// whole copies (a level is a few kilobytes).
#include <nlohmann/json.hpp>
#include <string>

struct LevelDocument {
  using Json = nlohmann::ordered_json;

  Json level;  // the level file's members
  Json scene;  // the scene file's members

  // A level of its own scene with a time, a goal and an empty map, in the order shipped levels list their members.
  static LevelDocument blank(const std::string& levelId);
  // The level's files from the content folder; throws ContentError when one is missing or no JSON object.
  static LevelDocument open(const std::string& levelId);

  std::string levelId() const;
  std::string sceneName() const;
  std::string levelFile() const;  // relative to the content folder
  std::string sceneFile() const;
  // The files' text as they are written.
  std::string levelText() const;
  std::string sceneText() const;

  bool operator==(const LevelDocument& other) const = default;
};
