#pragma once
// Scene tests of level play: a headless engine (fixed 1/60 s frames, the log captured, a fresh save folder),
// levels built from scene text by the real builder, and small doubles for the parts other screens provide.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "level/airplane.h"
#include "level/airplane_instance.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "level/level_builder.h"
#include "level/level_manager.h"
#include "level/level_scene.h"
#include "level/level_ui.h"
#include "level/passenger_colors.h"
#include "routes/multistep_path.h"
#include "level/templates/airplane_templates.h"
#include "progress/airplane_info.h"
#include "progress/level_info.h"
#include "progress/save_game.h"
#include "progress/save_game_handler.h"
#include "routes/grid_point.h"
#include "support/engine_fixture.h"

// Records what the level controller asks of its interface.
class FakeUI : public Component, public LevelUI {
 public:
  std::vector<std::string> calls;
  Callback* callback = nullptr;
  float lastTimeLeft = -1;
  int lastPassengerCount = -1;

  void setCallback(Callback* c) override { callback = c; }
  void setPassengerGoal(int count) override { calls.push_back("goal " + std::to_string(count)); }
  void setPassengerCount(int count, bool) override { lastPassengerCount = count; }
  void setLevelName(const std::string& name) override { calls.push_back("name " + name); }
  void setTotalCoins(int total) override { calls.push_back("coins " + std::to_string(total)); }
  void setTimeLeft(float left, float, float) override { lastTimeLeft = left; }
  void animatePassengerPickups(Vec3, int) override {}
  void showIcon(AirplaneIcon, SceneObject&) override {}
  void hideIcon(SceneObject&) override {}
  void setCancelRouteButtonVisible(bool) override {}
  void setCancelRouteButtonHighlighted(bool) override {}
  bool isPointOverCancelRouteButton(Vec2) const override { return false; }
  void showFlightLine(const std::vector<Vec3>&, FlightLineStyle style) override {
    calls.push_back(style == FlightLineStyle::blackSolid ? "flight line black" : "flight line white");
  }
  void showTimeout() override { calls.push_back("timeout"); }
  void showTimeUp() override { calls.push_back("time up"); }
  void showCrashed() override { calls.push_back("crashed"); }
  void showWin(int hats, int coins) override {
    calls.push_back("win " + std::to_string(hats) + " " + std::to_string(coins));
  }
  void pauseGame() override { calls.push_back("pause"); }
  void unPauseGame() override { calls.push_back("unpause"); }

  int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class LevelTest : public EngineTest {
 protected:
  LevelTest() {
    std::error_code ec;
    std::filesystem::remove_all(engine.device().dataFolder, ec);  // every test starts without a save file
    level.levelId = "test";
    level.levelName = "Test";
    level.timeAvailable = 60;
    level.passengerGoal = 5;
    level.propelHatTimeLeft = 40;
    model.airplaneId = "test-model";
    model.capacity = 4;
    model.revenue = 1;
    model.speed = 2;
  }

  PassengerColors& colors() { return engine.shared<PassengerColors>(); }
  const PassengerColor* color(const std::string& id) { return colors().find(id); }
  SaveGame& saveGame() { return engine.shared<SaveGameHandler>().getSaveGame(); }

  // Builds a level from scene text; the planes manager gives every airplane the test model when the level starts.
  BuiltLevel build(const std::string& sceneText) {
    LevelScene description = LevelScene::parse(sceneText, "scenes/test.json", colors());
    BuiltLevel built = buildLevel(scene(), description, &level);
    for (auto& [name, airplane] : built.airplanes) airplane->overrideInstance = airplaneModelTemplate(model, built.art);
    return built;
  }
  // Gives the level an interface (made at once, before the level starts).
  FakeUI& giveUI(LevelManager& manager) {
    manager.gameUIPrefab = Template("UI", [](SceneObject& root) { root.addComponent<FakeUI>(); });
    return *dynamic_cast<FakeUI*>(manager.gameUI());
  }

  LevelInfo level;
  AirplaneInfo model;
};

// A one-row map with two airports: Red at (0, 0), Blue at (4, 0).
inline const char* twoAirports = R"({
  "map": {"rows": ["....."]},
  "airports": [
    {"name": "Red", "tile": [0, 0], "color": "red", "spawnColors": ["blue"], "spawnPassengers": false},
    {"name": "Blue", "tile": [4, 0], "color": "blue", "spawnColors": ["red"], "spawnPassengers": false}
  ],
  "camera": {"landscape": [40, 50, -20]}
})";
