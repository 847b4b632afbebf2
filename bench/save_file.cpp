// Saving and loading a rich save game: a full game's worth of levels, airplanes and contracts. In memory (encode,
// decode) and through the file (the atomic replace with its flush to disk, and the whole read).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/device.h"
#include "engine/log.h"
#include "progress/content_catalogue.h"
#include "progress/file_reader.h"
#include "progress/file_saver.h"
#include "progress/save_game_handler.h"

namespace {
// Times a save game on its way to bytes and back, then the same through a real file. Each
// benchmark builds its own RichSave, which makes a catalogue in code, fills a save game with
// progress on all of it and creates a temporary data folder. The destructor deletes that folder,
// and its name is fixed, so only one RichSave may exist at a time.
struct RichSave {
  RichSave() : handler(makeCatalogue(), device) {
    device.dataFolder = (std::filesystem::temp_directory_path() / "skylanes-bench-save").string();
    std::filesystem::create_directories(device.dataFolder);
    saveGame = handler.defaultSaveGame;
    saveGame.saveGameHandler = &handler;
    // Ratings cycle through 1 to 4, so level index 5 gets 2. The last argument is true for the
    // final level alone.
    for (size_t i = 0; i < handler.allLevels.size(); ++i)
      saveGame.setLevelRating(handler.allLevels[i], static_cast<LevelRating>(1 + i % 4), i + 1 == handler.allLevels.size());
    for (const AirplaneInfo* airplane : handler.allAirplanes) saveGame.unlockAirplane(airplane);
    for (const Contract* contract : handler.allContracts) saveGame.markContractAsCompleted(contract);
    saveGame.selectAirplane(handler.allAirplanes[2]);
    saveGame.selectAirplane(handler.allAirplanes[3]);
    saveGame.setFocusedRegion(handler.allRegions.back());
    // Accented letters, a symbol and Japanese characters take several bytes each in UTF-8, so the
    // text is not plain ASCII.
    saveGame.setAirportName("Flughafen Zürich ✈ 東京国際空港");
    saveGame.lastFulfilledDailyContract = {9, 3, 2024};
    saveGame.lastCompletedDailyContract = {9, 3, 2024};
    saveGame.coins = 123456;
    saveGame.passengersTransported = 98765;
  }
  ~RichSave() { std::filesystem::remove_all(device.dataFolder); }

  static std::shared_ptr<ContentCatalogue> makeCatalogue() {
    auto c = std::make_shared<ContentCatalogue>();
    for (int r = 1; r <= 8; ++r) {
      WorldInfo& region = c->addRegion("region-" + std::to_string(r));
      for (int l = 1; l <= 10; ++l)
        region.levels.push_back({&c->addLevel(std::to_string(r) + "-" + std::to_string(l))});
    }
    // Even numbers are light and odd ones heavy, which is why entries 0 and 1 can be the defaults
    // of the two classes below.
    for (int a = 0; a < 10; ++a)
      c->addAirplane("airplane-" + std::to_string(a), a % 2 ? AirplaneClass::heavy : AirplaneClass::light);
    for (int k = 0; k < 30; ++k) c->addContract("contract-" + std::to_string(k)).points = 50;
    c->defaultLightAirplane = c->airplanes[0].get();
    c->defaultHeavyAirplane = c->airplanes[1].get();
    // Index 9 is the tenth level added, "1-10", the last of the first region.
    c->unlocksPropelhatLevel = c->levels[9].get();
    c->airportPointsRequired = {150, 400, 900, 2000};
    c->maxAirportLevel = 5;
    c->defaultSaveGame.setDefaultSettings();
    return c;
  }

  // Members are built in the order declared here. The handler's constructor takes the device, so
  // the device must stay above it.
  Device device;
  SaveGameHandler handler;
  SaveGame saveGame;
  // Exists before the constructor's body runs and until the destructor's body has ended.
  LogCapture quiet;
};

void saveToBytes(benchmark::State& state) {
  RichSave rich;
  size_t bytes = 0;
  for (auto _ : state) {
    // Both steps are timed: turning the save game into data and the data into file bytes.
    std::vector<uint8_t> file = FileSaver::serializeSaveGame(rich.saveGame).toFile();
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["fileBytes"] = static_cast<double>(bytes);
}
BENCHMARK(saveToBytes)->Unit(benchmark::kMicrosecond);

void loadFromBytes(benchmark::State& state) {
  RichSave rich;
  std::vector<uint8_t> file = FileSaver::serializeSaveGame(rich.saveGame).toFile();
  // Starts as a full copy, so even the first pass loads over existing progress, as later ones do.
  SaveGame target = rich.saveGame;
  for (auto _ : state) {
    FileReader::deserializeSaveData(SaveGameData::fromFile(file), target, rich.handler);
    benchmark::DoNotOptimize(target.completedLevels.data());
  }
}
BENCHMARK(loadFromBytes)->Unit(benchmark::kMicrosecond);

// Includes creating, writing and flushing the temporary file and renaming it over the old one.
void saveFile(benchmark::State& state) {
  RichSave rich;
  for (auto _ : state) benchmark::DoNotOptimize(rich.saveGame.save());
}
BENCHMARK(saveFile)->Unit(benchmark::kMicrosecond);

void loadFile(benchmark::State& state) {
  RichSave rich;
  // Writes the file once, outside the timed loop, so that there is one to read.
  rich.saveGame.save();
  SaveGame target = rich.saveGame;
  for (auto _ : state) benchmark::DoNotOptimize(FileReader::load(target.path(), target, rich.handler));
}
BENCHMARK(loadFile)->Unit(benchmark::kMicrosecond);
}  // namespace
