#pragma once
// Saving an edited level into the content folder in use: the level file and the scene file, in the shipped layout.
// Nothing is written for a level with faults, and a file that holds something else is replaced only when the
// caller says so (the editor asks first); each file is replaced whole or not at all.
#include <string>
#include <vector>

#include "editor/level_document.h"
#include "editor/level_faults.h"

struct SaveResult {
  bool saved = false;
  std::vector<std::string> wouldReplace;  // files that hold something else (relative), when not allowed to replace
  std::string problem;                    // why nothing was saved

  // "Saved levels/x.json and scenes/x.json", or why not.
  std::string message(const LevelDocument& document) const;
};

SaveResult saveLevel(const LevelDocument& document, const std::vector<LevelFault>& faults, bool mayReplace);
