/*
 * Compares both files with the content folder before writing either, then writes the level file
 * and after it the scene file. Faults are dealt with first, replacement second and writing last,
 * and a stage that stops the save returns a result that message puts into words. To go past the
 * listed files, the caller calls again with mayReplace set.
 */
#include "editor/level_saving.h"

#include "engine/content.h"
#include "engine/file_system.h"

namespace {
// True when writing would lose nothing: the file is absent or already has this text. One that
// cannot be read counts as different, so replacing it needs permission.
bool holds(const std::string& relative, const std::string& text) {
  if (!content::exists(relative)) return true;
  try {
    return content::readText(relative) == text;
  } catch (const ContentError&) {
    return false;
  }
}
}  // namespace

std::string SaveResult::message(const LevelDocument& document) const {
  if (saved) return "Saved " + document.levelFile() + " and " + document.sceneFile();
  if (!wouldReplace.empty()) {
    std::string files;
    for (const std::string& file : wouldReplace) files += (files.empty() ? "" : " and ") + file;
    return "Not saved: " + files + " would be replaced";
  }
  return "Not saved: " + problem;
}

SaveResult saveLevel(const LevelDocument& document, const std::vector<LevelFault>& faults, bool mayReplace) {
  SaveResult result;
  if (!faults.empty()) {
    result.problem = faults.front().message();
    return result;
  }
  std::vector<std::pair<std::string, std::string>> files = {{document.levelFile(), document.levelText()},
                                                            {document.sceneFile(), document.sceneText()}};
  for (const auto& [file, text] : files)
    if (!holds(file, text)) result.wouldReplace.push_back(file);
  if (!mayReplace && !result.wouldReplace.empty()) return result;
  // message looks at this list before the problem, so names left in it would hide a write error.
  result.wouldReplace.clear();
  FileSystem& disk = FileSystem::real();
  for (const auto& [file, text] : files) {
    std::string path = content::path(file), error;
    if (!disk.createDirectories(FileSystem::folderOf(path), error) ||
        !disk.replaceFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error)) {
      result.problem = error;
      return result;
    }
  }
  result.saved = true;
  return result;
}
