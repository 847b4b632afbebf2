#pragma once
// The level interface made from its template in a headless scene with a camera looking down at the origin, and
// a listener standing in for the level controller that writes down what it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "hud/game_ui.h"
#include "hud/game_ui_template.h"
#include "hud/hud_fixture.h"

class UIListener : public Component, public LevelUI::Callback {
 public:
  std::vector<std::string> calls;
  void uiOnExit() override { calls.push_back("exit"); }
  void uiRetryPressed() override { calls.push_back("retry"); }
  void uiLevelSelectPressed(const std::string& title) override { calls.push_back("level select: " + title); }
  void uiSetPaused(bool paused) override { calls.push_back(paused ? "paused" : "resumed"); }
  void uiRouteCancelPressed() override { calls.push_back("cancel route"); }
};

class GameUITest : public EngineTest {
 protected:
  GameUITest() {
    engine.device().setScreenSize(1280, 720);
    SceneObject& view = createObject("Camera");
    view.setTag("MainCamera");
    view.transform().setPosition({0, 100, 0});
    view.transform().setEulerAngles({90, 0, 0});
    camera = &view.addComponent<Camera>();
    listener = &createObject("listener").addComponent<UIListener>();
  }

  GameUI& makeUI() {
    ui = scene().instantiate(gameUITemplate()).getComponent<GameUI>();
    ui->setLevelName("First Flight");
    ui->setPassengerGoal(20);
    ui->setTotalCoins(100);
    ui->setCallback(listener);
    return *ui;
  }

  static bool shown(const Component* c) { return c && c->object().activeInHierarchy(); }
  static bool shown(const SceneObject* o) { return o && o->activeInHierarchy(); }

  Camera* camera = nullptr;
  UIListener* listener = nullptr;
  GameUI* ui = nullptr;
};
