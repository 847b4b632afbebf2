#pragma once
// Reads the save file into a save game, turning stored ids back into content records through the handler.
// Any failure to read or parse leaves the save game untouched and is logged ("Couldn't read file: " and the
// reason); the game goes on with what it has. A missing file, as on a first start, is no failure: "No save file
// yet: " and the path.
#include <optional>
#include <string>
#include <vector>

#include "progress/save_game.h"
#include "progress/save_game_data.h"

class AirplaneInfo;
class SaveGameHandler;

class FileReader {
 public:
  // True when the file was read into the save game. A file that exists but cannot be read is noted with the
  // handler, so that the first save keeps it aside instead of overwriting it.
  static bool load(const std::string& path, SaveGame& saveGame, SaveGameHandler& saveGameHandler);

  // Copies a record into a save game; ids that match nothing are logged and dropped, or fall back to defaults.
  // Throws the fatal "Couldn't get default light airplane!" when no light model can be found at all.
  static void deserializeSaveData(const SaveGameData& saveData, SaveGame& saveGame, SaveGameHandler& saveGameHandler);
  static std::vector<LevelData> getCompletedLevels(const SaveGameData& saveData, SaveGameHandler& saveGameHandler);
  static std::vector<const AirplaneInfo*> getUnlockedAirplanes(const SaveGameData& saveData,
                                                               SaveGameHandler& saveGameHandler);
  static std::vector<const Contract*> getCompletedContracts(const SaveGameData& saveData,
                                                            SaveGameHandler& saveGameHandler);
  static const AirplaneInfo* getSelectedLightAirplane(const SaveGameData& saveData, SaveGameHandler& saveGameHandler);
  static const AirplaneInfo* getSelectedHeavyAirplane(const SaveGameData& saveData, SaveGameHandler& saveGameHandler);
};
