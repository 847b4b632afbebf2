#pragma once
// A save file as a player leaves it who won some levels with three hats and saw the explanations they bring.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"

inline void writeSaveWithLevelsWon(const std::filesystem::path& dataFolder, const std::vector<std::string>& levels) {
  EngineOptions options;
  options.dataFolder = dataFolder.string();
  Engine engine(options);
  SaveGameHandler& handler = engine.shared<SaveGameHandler>();
  SaveGame& save = handler.getSaveGame();
  for (const std::string& id : levels) save.setLevelRating(handler.levelWithId(id), LevelRating::hat3, false);
  save.didShowPropelhatExplanation = true;
  save.didShowDifficultyExplanation = true;
  ASSERT_TRUE(save.save());
}

// What dunes-badge.replay is played over: every level before Mirage Crossing won, so its win completes the
// advanced region.
inline const std::vector<std::string> levelsWonBeforeTheDunesBadge = {"intro", "1-1", "1-2", "1-3", "1-4",
                                                                      "remote-villages", "2-1", "2-2"};
