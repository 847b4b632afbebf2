#pragma once
// The headless engine with a landscape screen and one root canvas, and helpers for the interface's tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

class HudTest : public EngineTest {
 protected:
  HudTest() { engine.device().setScreenSize(1280, 720); }

  RectTransform& uiObject(const std::string& name, RectTransform* parent = nullptr) {
    return createUIObject(scene(), name, parent ? parent : &canvas.rectTransform());
  }

  Canvas& canvas = createCanvas(scene(), "Canvas", {1280, 720});
};

inline void expectVec2(Vec2 actual, Vec2 expected, const std::string& what = "", float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}
