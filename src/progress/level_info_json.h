#pragma once
// Reading one level file (content/levels/<levelId>.json) into a LevelInfo, checked member by member; the catalogue
// reads every level with it, and the level editor checks the level it edits with it. Dependencies are only checked
// to be an array here: they name other levels, which the caller resolves.
#include <memory>

#include "progress/level_info.h"

class JsonField;

// The level in `root` (the whole file; its file name must match the id). Throws ContentError naming the field.
std::unique_ptr<LevelInfo> readLevelInfo(const JsonField& root);
