#pragma once
// The headquarters scene in a headless engine: the save game is set up first, then the scene opens.
#include <string>

#include "engine/scene.h"
#include "hq/airport_sign.h"
#include "hq/hq_airplane.h"
#include "hq/hq_airplane_states.h"
#include "progress/save_game_handler.h"
#include "scenes/game_scenes.h"
#include "scenes/run_services.h"
#include "support/engine_fixture.h"

class HQTest : public EngineTest {
 protected:
  HQTest() {
    registerGameScenes(engine);
    connectRunServices(engine);
  }
  SaveGameHandler& handler() { return engine.shared<SaveGameHandler>(); }
  SaveGame& saveGame() { return handler().getSaveGame(); }
  const AirplaneInfo* airplane(const std::string& id) { return handler().airplaneWithId(id, false); }
  // A named airport at a level, with its level-ups already presented.
  void namedAirport(int level) {
    saveGame().airportName = "ab";
    saveGame().airportLevel = level;
    saveGame().airportLevelAnimated = level;
  }
  void open() {
    engine.loadSceneNow("Airport");
    frames(1);
  }
  template <class T>
  T& the() {
    T* t = scene().findObjectOfType<T>(true);
    if (!t) throw std::logic_error("missing component");
    return *t;
  }
  HQAirplane& model(const std::string& id) { return the<HQAirplaneStates>().findAirplaneModel(airplane(id)); }
};
