#pragma once
// Writes the save game to its file: builds the stored record, serialises it and replaces the file atomically
// (a crash or a full disk leaves the previous file whole). A save file that could not be read when the game
// started is kept beside it ("testgame.save.unreadable-1") before it is first replaced. A save file that is a
// symbolic link stays one: the file it leads to is replaced, in that file's folder.
#include <optional>
#include <string>
#include <vector>

#include "progress/save_game_data.h"

class SaveGame;
class SaveGameHandler;

class FileSaver {
 public:
  // Logs "Couldn't save file: " and the reason on failure, and notes it with the handler (saveFailure) until a
  // later save succeeds; true when the file now holds the save game.
  static bool save(const std::string& path, const SaveGame& saveGame);
  // Removes the file (a missing one is no failure); logs "Couldn't remove save data: " on failure.
  static bool deleteFile(const std::string& path, SaveGameHandler* saveGameHandler);

  // The stored record of a save game.
  static SaveGameData serializeSaveGame(const SaveGame& saveGame);
  static std::vector<std::optional<LevelSaveData>> getCompletedLevels(const SaveGame& saveGame);
  static std::vector<std::optional<std::string>> getUnlockedAirplanes(const SaveGame& saveGame);
  static std::vector<std::optional<std::string>> getCompletedContracts(const SaveGame& saveGame);
  // The equipped model's id, or the handler's default model's when none is equipped.
  static std::optional<std::string> getSelectedLightAirplaneId(const SaveGame& saveGame);
  static std::optional<std::string> getSelectedHeavyAirplaneId(const SaveGame& saveGame);
};
