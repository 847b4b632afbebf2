#pragma once
// The one-time upgrade of progress written by version 1.1 to the airport-point rules of version 1.2: the airport
// level is recomputed from the points the player had, with the contracts' old points exchanged for the new.
#include <optional>
#include <string>

class Contract;
class SaveGame;
class SaveGameHandler;

class SaveGameMigrator12 {
 public:
  // Runs once: nothing when upgradeDidMigrateTo12Contracts is already set.
  static void handleUpgrade11to12(SaveGame& saveGame, SaveGameHandler& saveGameHandler);

  // Points a contract awarded in version 1.1; no value for contracts that did not exist then.
  static std::optional<int> pointsFromContract11(const Contract& contract);
  // Points needed in version 1.1 to rise from `level` (1 to 7) to the next; 0 for any other level.
  static int pointsRequired11(int level);
  // Every point the save game had collected under the version-1.1 table.
  static int totalAirportPoints(const SaveGame& saveGame);
  // Collects every fulfilled contract that is not yet completed, in the handler's order.
  static void markAllFulfilledContractsAsCompleted(SaveGame& saveGame, SaveGameHandler& saveGameHandler);
};
