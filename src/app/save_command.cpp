// `skylanes save dump FILE` prints a save file as JSON; `save check FILE` tells whether the game would load it.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/commands.h"
#include "engine/file_system.h"
#include "progress/content_catalogue.h"
#include "progress/save_game_data.h"

namespace {
using Json = nlohmann::ordered_json;

// An absent string is dumped as null, which keeps it apart from an empty one.
Json text(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }

// An absent list gives null and an empty one gives []. Null entries are kept as null, so the dump
// has as many entries, in the same order, as the save.
Json strings(const StringArray& items) {
  if (!items) return nullptr;
  Json array = Json::array();
  for (const auto& item : *items) array.push_back(text(item));
  return array;
}

Json date(const DateSaveData& d) { return Json{{"day", d.day}, {"month", d.month}, {"year", d.year}}; }

Json toJson(const SaveGameData& d) {
  // Stays null when the save holds no list of levels. Inside a list, a null entry is dumped as
  // null rather than left out.
  Json levels = nullptr;
  if (d.completedLevels) {
    levels = Json::array();
    for (const auto& level : *d.completedLevels)
      levels.push_back(level ? Json{{"levelId", text(level->levelId)}, {"rating", level->rating}} : Json(nullptr));
  }
  // ordered_json keeps the keys in the order written here, where plain json would sort them by
  // name. A field added to SaveGameData shows up in the dump only once it is listed here.
  return Json{
      {"fps", d.fps},
      {"coins", d.coins},
      {"soundsEnabled", d.soundsEnabled},
      {"musicEnabled", d.musicEnabled},
      {"colorblindModeEnabled", d.colorblindModeEnabled},
      {"didShowDifficultyExplanation", d.didShowDifficultyExplanation},
      {"didShowPropelhatExplanation", d.didShowPropelhatExplanation},
      {"languageId", d.languageId},
      {"buildNumber", d.buildNumber},
      {"completedLevels", levels},
      {"recentlyCompletedLevelId", text(d.recentlyCompletedLevelId)},
      {"recentlyCompletedLevelRatingBefore", d.recentlyCompletedLevelRatingBefore},
      {"focusedRegionId", text(d.focusedRegionId)},
      {"unlockedAirplaneIds", strings(d.unlockedAirplaneIds)},
      {"selectedLightAirplaneId", text(d.selectedLightAirplaneId)},
      {"selectedHeavyAirplaneId", text(d.selectedHeavyAirplaneId)},
      {"completedContracts", strings(d.completedContracts)},
      {"lastFulfilledDailyContract", date(d.lastFulfilledDailyContract)},
      {"lastCompletedDailyContract", date(d.lastCompletedDailyContract)},
      {"airportName", text(d.airportName)},
      {"airportLevel", d.airportLevel},
      {"airportPoints", d.airportPoints},
      {"airportLevelAnimated", d.airportLevelAnimated},
      {"passengersTransported", d.passengersTransported},
      {"upgradeXmasWorldDisplayed", d.upgradeXmasWorldDisplayed},
      {"upgradeWinterMetroWorldDisplayed", d.upgradeWinterMetroWorldDisplayed},
      {"upgradeArmyWorldDisplayed", d.upgradeArmyWorldDisplayed},
      {"upgradeDidMigrateTo12Contracts", d.upgradeDidMigrateTo12Contracts},
      {"upgradeDidUnlockBadges", d.upgradeDidUnlockBadges},
      {"orientationLock", d.orientationLock},
  };
}

// Reads and parses; prints the reason and returns false when the game could not load it.
bool read(const std::string& path, SaveGameData& data) {
  std::vector<uint8_t> bytes;
  bool missing = false;
  std::string error;
  // `missing` is there only because the call takes it. The return value alone decides, and the
  // message comes from `error`.
  if (!FileSystem::real().readFile(path, kMaxSaveFileBytes, bytes, missing, error)) {
    std::fprintf(stderr, "skylanes: Couldn't read file: %s\n", error.c_str());
    return false;
  }
  try {
    // The assignment happens only if fromFile returns, so after a SaveFileError `data` is as the
    // caller passed it.
    data = SaveGameData::fromFile(bytes);
  } catch (const SaveFileError& e) {
    std::fprintf(stderr, "skylanes: Couldn't read file: %s: %s\n", path.c_str(), e.what());
    return false;
  }
  return true;
}

// Ids the game would drop on loading, against the content in use; nothing when the content itself is faulty.
void noteUnknownIds(const SaveGameData& d) {
  std::unique_ptr<ContentCatalogue> catalogue;
  try {
    catalogue = ContentCatalogue::load();
  } catch (const std::exception&) {
    // The notes are an extra to the check: without a catalogue there is nothing to compare the ids
    // with, and the command still ends with status 0.
    return;
  }
  auto note = [](const char* kind, const std::optional<std::string>& id) {
    std::printf("note: unknown %s id `%s` is dropped on loading\n", kind, id.value_or("").c_str());
  };
  // A null level entry is skipped because it has no id to look up. In the two lists below the
  // entries are the ids themselves, and an absent one is looked up as an empty string.
  if (d.completedLevels)
    for (const auto& level : *d.completedLevels)
      if (level && !catalogue->findLevel(level->levelId.value_or(""))) note("level", level->levelId);
  if (d.unlockedAirplaneIds)
    for (const auto& id : *d.unlockedAirplaneIds)
      if (!catalogue->findAirplane(id.value_or(""))) note("airplane", id);
  if (d.completedContracts)
    for (const auto& id : *d.completedContracts)
      if (!catalogue->findContract(id.value_or(""))) note("contract", id);
}

// Returns 2 for wrong arguments, 1 when the file cannot be read or parsed, and 0 otherwise.
int runSaveCommand(const std::vector<std::string>& args) {
  if (args.size() != 2 || (args[0] != "dump" && args[0] != "check")) {
    std::fprintf(stderr, "skylanes: usage: save dump FILE | save check FILE\n");
    return 2;
  }
  SaveGameData data;
  // Both modes pass through the same read, so `dump` prints only files that `check` would accept.
  if (!read(args[1], data)) return 1;
  if (args[0] == "dump") {
    // Stored names may hold any bytes; invalid UTF-8 is shown replaced rather than failing the dump.
    std::string out = toJson(data).dump(2, ' ', false, Json::error_handler_t::replace);
    // JSON writes a NUL byte inside a name as an escape, so printing through c_str() does not cut
    // the text short.
    std::printf("%s\n", out.c_str());
    return 0;
  }
  std::printf("%s: the game loads it\n", args[1].c_str());
  // Unknown ids are only noted, on stdout, and leave the status at 0.
  noteUnknownIds(data);
  return 0;
}

// The handler is local to this file, so this registration is the only way to reach it.
CommandRegistration saveCommand("save", runSaveCommand);
}  // namespace
