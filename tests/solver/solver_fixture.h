#pragma once
// Levels for the solver's tests: small maps from scene text, built by the game's level builder with the game's own
// interface, played by the solver's in-process runs (as a new player, log captured by the runs themselves).
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene.h"
#include "hud/game_ui_template.h"
#include "level/level_builder.h"
#include "level/level_scene.h"
#include "level/passenger_colors.h"
#include "progress/content_catalogue.h"
#include "progress/level_info.h"
#include "solver/level_run.h"

class FixtureLevel {
 public:
  // `sceneText` in the form of content/scenes/*.json; the level asks for `goal` passengers in `seconds`.
  FixtureLevel(std::string sceneText, int goal, float seconds) : sceneText_(std::move(sceneText)) {
    info_.levelId = "fixture";
    info_.levelName = "Fixture";
    info_.sceneName = "fixture";
    info_.passengerGoal = goal;
    info_.timeAvailable = seconds;
    info_.propelHatTimeLeft = 30;
  }

  LevelSource source() const {
    LevelSource s;
    s.levelId = info_.levelId;
    s.sceneName = info_.sceneName;
    s.catalogue = catalogue();
    std::string text = sceneText_;
    const LevelInfo* info = &info_;
    s.registerScenes = [text, info](Engine& engine) {
      engine.registerScene(info->sceneName, [text, info](Scene& scene) {
        LevelScene description = LevelScene::parse(text, "scenes/fixture.json", scene.engine().shared<PassengerColors>());
        buildLevel(scene, description, info, gameUITemplate());
      });
    };
    return s;
  }

  static std::shared_ptr<const ContentCatalogue> catalogue() {
    static std::shared_ptr<const ContentCatalogue> shared = ContentCatalogue::load();
    return shared;
  }

 private:
  std::string sceneText_;
  LevelInfo info_;
};

// Two airports three rows apart on open land, a sparrow at Red with passengers for Blue waiting.
inline const char* twoAirportsApart = R"({
  "map": {"rows": [".....", ".....", ".....", ".....", ".....", "....."]},
  "airports": [
    {"name": "Red", "tile": [2, 1], "yaw": 90, "color": "red", "spawnColors": ["blue"], "spawnRate": 2,
     "spawnLimit": 6, "initialPassengers": 3},
    {"name": "Blue", "tile": [2, 4], "yaw": 90, "color": "blue", "spawnColors": ["red"], "spawnRate": 2,
     "spawnLimit": 6, "initialPassengers": 3, "landingSide": "right"}
  ],
  "airplanes": [{"name": "Sparrow", "kind": "light", "dockedAt": "Red"}],
  "camera": {"tiltForPortrait": true}
})";
