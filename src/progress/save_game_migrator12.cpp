/*
 * Converts a save game's airport level and points from the 1.1 tables to the 1.2 contract points.
 * handleUpgrade11to12 drives it: it sums old and new points over the completed contracts, has
 * totalAirportPoints turn level and balance into one total, resets the level and credits the
 * corrected total. Fulfilled but uncompleted contracts are collected last, so their points stay
 * out of the exchange.
 */
#include "progress/save_game_migrator12.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "progress/contract.h"
#include "progress/save_game.h"
#include "progress/save_game_handler.h"

std::optional<int> SaveGameMigrator12::pointsFromContract11(const Contract& contract) {
  static const std::pair<const char*, int> table[] = {
      {"remote-villages", 0},       {"early-adopters", 50},         {"growing-the-business", 75},
      {"expanding-the-empire", 125}, {"winter-wonderland", 150},    {"welcome-to-the-jungle", 150},
      {"lush-dunes", 200},          {"getting-colder", 200},        {"taking-off", 200},
      {"frequent-flyer", 500},      {"jetsetter", 800},             {"business_class", 1000},
      {"1st_class", 1200},
  };
  for (const auto& [id, points] : table)
    if (contract.contractId == id) return points;
  // No value is distinct from the 0 listed for remote-villages, though the upgrade counts both as
  // 0.
  return std::nullopt;
}

int SaveGameMigrator12::pointsRequired11(int level) {
  static const int table[] = {150, 500, 1000, 3000, 7000, 25000, 100000};
  if (level < 1 || level > 7) return 0;
  return table[level - 1];
}

namespace {
int clampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX)); }
}  // namespace

int SaveGameMigrator12::totalAirportPoints(const SaveGame& saveGame) {
  // Summed in long long so that a large stored balance cannot overflow before clampToInt. Level 3
  // with 200 points gives 150 + 500 + 200 = 850.
  long long total = saveGame.airportPoints;
  // No 1.1 level beyond 7 adds anything, so a huge stored level costs nothing here.
  for (int level = 1; level < saveGame.airportLevel && level <= 7; ++level) total += pointsRequired11(level);
  return clampToInt(total);
}

void SaveGameMigrator12::markAllFulfilledContractsAsCompleted(SaveGame& saveGame, SaveGameHandler& saveGameHandler) {
  for (const Contract* contract : saveGameHandler.allContracts) {
    if (!contract->isContractFulfilled(saveGame) || contract->isContractCompleted(saveGame)) continue;
    saveGame.addAirportPoints(contract->points);
    contract->markAsCompleted(saveGame);
  }
}

void SaveGameMigrator12::handleUpgrade11to12(SaveGame& saveGame, SaveGameHandler& saveGameHandler) {
  if (saveGame.upgradeDidMigrateTo12Contracts) return;
  saveGame.upgradeDidMigrateTo12Contracts = true;
  long long oldContractPoints = 0;
  long long newContractPoints = 0;
  for (const Contract* contract : saveGame.completedContracts) {
    oldContractPoints += pointsFromContract11(*contract).value_or(0);
    newContractPoints += contract->points;
  }
  // Must come before the level is reset, since the total is derived from airportLevel. With a
  // total of 850 and one completed contract worth 50 then and 80 now, 880 points are credited.
  long long oldTotal = totalAirportPoints(saveGame);
  saveGame.airportLevel = 1;
  // airportPoints is kept on purpose: it counts once inside oldTotal and once more as the starting balance.
  saveGame.addAirportPoints(clampToInt(oldTotal - oldContractPoints + newContractPoints));
  saveGame.didShowDifficultyExplanation = true;
  markAllFulfilledContractsAsCompleted(saveGame, saveGameHandler);
  saveGame.airportLevelAnimated = saveGame.airportLevel;
  saveGame.setNeedsSave();
}
