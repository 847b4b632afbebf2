#pragma once
// A headless engine for scene tests: fixed 1/60 s frames, seed 1, no window, the log captured.
#include <gtest/gtest.h>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/temp_folder.h"

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine(makeOptions()) {}

  static EngineOptions makeOptions() {
    EngineOptions o;
    o.fixedStep = true;
    o.fixedDt = 1.0 / 60.0;
    o.seed = 1;
    o.dataFolder = freshDataFolder();
    return o;
  }

  // A save folder of this test alone, empty at the start: test programs run in parallel.
  static std::string freshDataFolder() { return freshTestFolder("skylanes").string(); }

  Scene& scene() { return engine.scene(); }
  SceneObject& createObject(const std::string& name = "object", Transform* parent = nullptr) {
    return engine.scene().createObject(name, parent);
  }
  void frames(int n) { engine.stepFrames(n); }
  // Runs frames until `seconds` more of real time have passed.
  void seconds(double s) { engine.runUntil(engine.clock().unscaledTime() + s); }

  LogCapture log;  // before the engine, so it sees everything and outlives it
  Engine engine;
};
