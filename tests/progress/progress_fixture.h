/*
 * Sets up the ground that the progress tests stand on. ProgressTest makes an empty folder, starts
 * an engine on it and builds a SaveGameHandler from a catalogue and the engine's device, so a
 * saved game lands in that folder. Tests then change the handler's save game or a blank copy, and
 * move the date through the device. A derived fixture can hand in its own catalogue, usually
 * makeTestCatalogue's result with changes. The order in which the members are declared is the
 * order of this set-up and has to be kept.
 */
#pragma once
// A small catalogue built in code (levels, a region, airplanes, contracts, an airport table of 100 and 200 points)
// and a handler over it, in a headless engine whose data folder is a fresh temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "progress/content_catalogue.h"
#include "progress/save_game_handler.h"

inline std::shared_ptr<ContentCatalogue> makeTestCatalogue() {
  auto c = std::make_shared<ContentCatalogue>();
  for (const char* id : {"a-1", "a-2", "a-3", "a-4"}) c->addLevel(id).levelName = std::string("Level ") + id;
  WorldInfo& region = c->addRegion("a");
  region.regionName = "Region A";
  // Region a takes all levels there are at this point, as pointers to the catalogue's own objects.
  // Region b gets none and only depends on a.
  for (const auto& level : c->levels) region.levels.push_back({level.get()});
  c->addRegion("b").dependentRegion = &region;
  AirplaneInfo& light = c->addAirplane("light-1", AirplaneClass::light);
  AirplaneInfo& heavy = c->addAirplane("heavy-1", AirplaneClass::heavy);
  c->addAirplane("light-2", AirplaneClass::light).levelRequired = 2;
  c->addAirplane("heavy-2", AirplaneClass::heavy).levelRequired = 3;
  Contract& early = c->addContract("early-adopters");
  early.points = 80;
  early.goal.category = Contract::Category::reachPassengers;
  early.goal.countTarget = 10;
  Contract& coins = c->addContract("rich");
  coins.points = 30;
  coins.goal.category = Contract::Category::reachCoins;
  coins.goal.countTarget = 500;
  c->maxAirportLevel = 3;
  // Entry 0 is the step from level 1 to 2 and entry 1 the step from 2 to 3, so the table is one
  // shorter than maxAirportLevel.
  c->airportPointsRequired = {100, 200};
  c->unlocksPropelhatLevel = c->levels[2].get();
  c->defaultLightAirplane = &light;
  c->defaultHeavyAirplane = &heavy;
  c->defaultSaveGame.setDefaultSettings();
  return c;
}

class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() : ProgressTest(makeTestCatalogue()) {}
  explicit ProgressTest(std::shared_ptr<ContentCatalogue> content)
      : folder(makeFolder()),
        engine(engineOptions(folder)),
        catalogue(std::move(content)),
        handler(catalogue, engine.device()) {
    device.systemLanguage = 15;
    device.today = {2024, 3, 9};
  }

  // Static, like engineOptions, because it runs in the initialiser list before the other members
  // exist. Emptying the folder first keeps files of an earlier run from being read as a save game.
  static std::filesystem::path makeFolder() {
    auto folder = freshTestFolder("skylanes-progress");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }
  static EngineOptions engineOptions(const std::filesystem::path& folder) {
    EngineOptions options;
    options.dataFolder = folder.string();
    return options;
  }
  ~ProgressTest() override { std::filesystem::remove_all(folder); }

  // Counts from 0 in the order of adding, so level(0) is a-1; the index is not checked.
  const LevelInfo* level(int i) const { return catalogue->levels[static_cast<size_t>(i)].get(); }
  const WorldInfo* region(int i) const { return catalogue->regions[static_cast<size_t>(i)].get(); }
  const AirplaneInfo* airplane(const std::string& id) const { return catalogue->findAirplane(id); }
  const Contract* contract(const std::string& id) const { return catalogue->findContract(id); }
  std::string savePath() const { return (folder / "testgame.save").string(); }

  // A save game of this handler that is not read from any file.
  SaveGame blankSaveGame() {
    // The default game is copied, so changes stay out of the handler, and the copy is then tied to
    // this handler.
    SaveGame s = handler.defaultSaveGame;
    s.saveGameHandler = &handler;
    return s;
  }

  static std::vector<uint8_t> readBytes(const std::string& path) {
    // Binary mode keeps line-end bytes as they are on every platform. A file that cannot be opened
    // gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Declared first, so it already listens while the engine and the handler are constructed and is
  // destroyed after them.
  LogCapture log;
  std::filesystem::path folder;
  Engine engine;  // its device gives the handler the data folder, the language and today's date
  Device& device = engine.device();
  std::shared_ptr<ContentCatalogue> catalogue;
  SaveGameHandler handler;
};
