#pragma once
// A headless engine for scene tests: fixed 1/60 s frames, seed 1, no window, the log captured.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine(makeOptions()) {}

  static EngineOptions makeOptions() {
    EngineOptions o;
    o.fixedStep = true;
    o.fixedDt = 1.0 / 60.0;
    o.seed = 1;
    o.dataFolder = ::testing::TempDir() + "skylanes-test-data";
    return o;
  }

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
