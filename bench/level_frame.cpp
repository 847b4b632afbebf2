// One frame of the busiest shipped level in the headless engine: every airplane flying a long route, every
// airport spawning and docking, the registry's and physics' contact checks running. Microseconds a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/engine.h"
#include "level/airplane.h"
#include "level/airplane_instance.h"
#include "level/airport.h"
#include "level/airport_passenger.h"
#include "level/gameplay_objects.h"
#include "level/level_manager.h"
#include "level/level_scenes.h"
#include "level/templates/airplane_templates.h"
#include "level/templates/level_art.h"
#include "progress/content_catalogue.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"
#include "routes/follow_free_path.h"
#include "scenes/game_scenes.h"

namespace {
// Takes the oldest waiting passenger of every airport now and then, as airplanes do, so spawning never stops.
class PickUps : public Component {
 public:
  std::vector<Ref<Airport>> airports;
  double next = 0;
  void update() override {
    if (engine().clock().time() < next) return;
    next = engine().clock().time() + 2;
    for (const Ref<Airport>& airport : airports) {
      std::erase_if(airport->passengers, [](const Ref<AirportPassenger>& p) { return !p; });
      if (airport->passengers.empty()) continue;
      airport->passengers.front()->object().destroy();
      airport->passengers.erase(airport->passengers.begin());
    }
  }
};

// Keeps an airplane flying: a wide loop over the map, given again whenever it runs out.
class Circling : public Component, public FollowFreePath::Callback {
 public:
  std::vector<Vec3> loop;
  void pathEnded(FollowFreePath& path) override { path.setPath(loop, FollowFreePath::Mode::stopAtEnd); }
};

std::vector<Vec3> loopAround(Vec3 centre, float radius, float phase) {
  std::vector<Vec3> points;
  for (int i = 0; i <= 400; ++i) {
    float a = phase + i * 2 * math::pi / 400;
    points.push_back(centre + Vec3{std::sin(a) * radius, 5, std::cos(a) * radius});
  }
  return points;
}

void busiestLevelFrame(benchmark::State& state) {
  EngineOptions options;
  options.dataFolder = (std::filesystem::temp_directory_path() / "skylanes-bench-level").string();
  Engine engine(options);
  registerGameScenes(engine);
  const LevelInfo* busiest = findLevel(engine, "1-3");
  engine.loadSceneNow(busiest->sceneName);
  engine.step();

  Scene& scene = engine.scene();
  GameplayObjects& objects = *scene.findObjectOfType<GameplayObjects>();
  LevelManager& manager = *scene.findObjectOfType<LevelManager>();
  manager.stopTimeCountdown = true;  // the level must not end while it is measured
  auto art = LevelArt::make(RegionTheme::meadow);
  const ContentCatalogue& catalogue = engine.shared<SaveGameHandler>().catalogue();
  float phase = 0;
  for (const Ref<Airplane>& ref : objects.airplanes) {
    Airplane& airplane = *ref;
    if (!airplane.airplaneInstance) {
      const AirplaneInfo* model =
          airplane.kind == Airplane::Kind::Heavy ? catalogue.defaultHeavyAirplane : catalogue.defaultLightAirplane;
      airplane.showInstance(airplaneModelTemplate(*model, art));
    }
    objects.undockAirplane(airplane);
    auto& circling = airplane.object().addComponent<Circling>();
    circling.loop = loopAround({35, 0, 50}, 22 + phase * 4, phase);  // round the mountain, clear of it
    airplane.followFreePath->addCallback(circling);
    airplane.followFreePath->setPath(circling.loop, FollowFreePath::Mode::stopAtEnd);
    phase += 2.1f;
  }
  scene.createObject("Pick-ups").addComponent<PickUps>().airports = objects.airports;
  for (int i = 0; i < 120; ++i) engine.step();

  for (auto _ : state) engine.step();
  if (manager.gameIsOver()) state.SkipWithError("the level ended while it was measured");
  state.counters["airplanes"] = static_cast<double>(objects.airplanes.size());
  state.counters["airports"] = static_cast<double>(objects.airports.size());
  state.counters["objects"] = static_cast<double>(scene.objectCount());
}
BENCHMARK(busiestLevelFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
