// One frame of the level interface at its busiest: the interface made from its template, told what the busiest
// level (1-3: four airports, three airplanes) tells it every frame, with icons following every airplane, flight
// lines re-projected each frame, passengers flying to the counter and the clock and seconds rebuilt as time runs.
// The scene holds only the interface, a camera and the moving airplanes, so the step times the interface:
// its components, layout, mesh rebuilds, batching and submission (the null platform draws nothing). Beside it, the
// same interface still: nothing told, nothing moving.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/ui/ui_system.h"
#include "hud/game_ui.h"
#include "hud/game_ui_template.h"

namespace {
constexpr int airplanes = 3;
constexpr float levelSeconds = 150;

// Flies the stand-in airplanes round the map and tells the interface what a busy level does.
class BusyLevel : public Component {
 public:
  Ref<GameUI> ui;
  std::vector<Ref<SceneObject>> planes;
  float left = levelSeconds;
  int delivered = 0;
  int frame = 0;

  void update() override {
    GameUI* g = ui.get();
    if (!g) return;
    float t = static_cast<float>(engine().clock().time());
    for (size_t i = 0; i < planes.size(); ++i) {
      float a = t * 0.4f + static_cast<float>(i) * 2.1f;
      planes[i]->transform().setPosition({60 + std::sin(a) * 30, 5, 30 + std::cos(a) * 22});
    }
    left -= engine().clock().deltaTime();
    if (left < 1) left = levelSeconds;  // keeps the clock's sectors changing
    g->setTimeLeft(left, levelSeconds, 40);
    ++frame;
    if (frame % 60 == 0) {  // a delivery a second
      delivered = (delivered + 1) % 100;
      g->setPassengerCount(delivered, true);
      g->animatePassengerPickups(planes[0]->transform().position(), 3);
    }
    if (frame % 90 == 0)  // icons change over every airplane
      for (size_t i = 0; i < planes.size(); ++i)
        g->showIcon((frame / 90 + i) % 2 ? LevelUI::AirplaneIcon::check : LevelUI::AirplaneIcon::distress, *planes[i]);
    if (frame % 180 == 0) {  // an announced route, alternately the player's and a freight airplane's
      std::vector<Vec3> route;
      for (int k = 0; k <= 60; ++k) route.push_back({20.0f + k * 1.4f, 5, 10 + std::sin(k * 0.15f) * 20});
      g->showFlightLine(route, (frame / 180) % 2 ? LevelUI::FlightLineStyle::blackSolid
                                                 : LevelUI::FlightLineStyle::whiteDotted);
    }
  }
};

void hudFrame(benchmark::State& state) {
  EngineOptions options;
  options.dataFolder = (std::filesystem::temp_directory_path() / "skylanes-bench-hud").string();
  Engine engine(options);
  engine.device().setScreenSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  engine.registerScene("Interface", [](Scene& scene) {
    SceneObject& view = scene.createObject("Camera");
    view.setTag("MainCamera");
    view.transform().setPosition({60, 84, -32});
    view.transform().setEulerAngles({62, 0, 0});
    view.addComponent<Camera>();
    GameUI& ui = *scene.instantiate(gameUITemplate()).getComponent<GameUI>();
    ui.setLevelName("Coastal Hops");
    ui.setPassengerGoal(60);
    ui.setTotalCoins(1250);
    auto& level = scene.createObject("Level").addComponent<BusyLevel>();
    level.ui = ui;
    for (int i = 0; i < airplanes; ++i) level.planes.emplace_back(scene.createObject("Airplane"));
  });
  engine.loadSceneNow("Interface");
  for (int i = 0; i < 240; ++i) engine.step();  // past the intro, icons, lines and passengers under way
  if (state.range(2) == 0) {
    // Still: the level stops telling the interface anything, and what it had under way comes to rest.
    engine.scene().findObjectOfType<BusyLevel>()->setEnabled(false);
    for (int i = 0; i < 600; ++i) engine.step();
  }

  UiSystem& ui = engine.scene().service<UiSystem>();
  double rebuilds = 0, vertices = 0, written = 0, batches = 0;
  for (auto _ : state) {
    engine.step();
    rebuilds += ui.lastFrame().rebuilds;
    vertices += static_cast<double>(ui.lastFrame().vertices);
    written += static_cast<double>(ui.lastFrame().verticesWritten);
    batches += ui.lastFrame().batches;
  }
  auto frames = static_cast<double>(state.iterations());
  state.counters["rebuilds"] = rebuilds / frames;
  state.counters["vertices"] = vertices / frames;
  state.counters["written"] = written / frames;
  state.counters["batches"] = batches / frames;
}
BENCHMARK(hudFrame)
    ->ArgNames({"width", "height", "busy"})
    ->Args({1280, 720, 1})
    ->Args({720, 1280, 1})
    ->Args({1280, 720, 0})
    ->Args({720, 1280, 0})
    ->Unit(benchmark::kMicrosecond);
}  // namespace
