// One frame of a level flown by a fleet: 48 airplanes, each on a long loop of its own (400 points, rings 2.5
// units apart so none meets another) over a 26 × 26 map with six airports spawning. What the logic costs as
// airplanes are added: microseconds a frame, and heap allocations a frame (allocs, by a replaced operator new).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "allocation_count.h"
#include "busiest_level.h"
#include "hud/game_ui_template.h"
#include "level/level_builder.h"
#include "level/level_scene.h"
#include "level/passenger_colors.h"

namespace {
constexpr int fleet = 48;
// Height 0 here, because loopAround adds 5 to it, the same height sceneText writes for the
// starting positions.
constexpr Vec3 centre{150, 0, 130};

// Ring 0 has radius 6 and ring 47 has 6 + 117.5 = 123.5, so with this centre the outermost loop
// spans x 26.5 to 273.5 and z 6.5 to 253.5. A larger fleet widens it by 2.5 an airplane and soon
// takes it below zero in z.
float ringRadius(int i) { return 6 + 2.5f * static_cast<float>(i); }
// In radians: neighbours start 0.7 apart, so the starting points spiral outwards instead of lining
// up on one side.
float ringPhase(int i) { return 0.7f * static_cast<float>(i); }

std::string sceneText() {
  std::string rows;
  for (int r = 0; r < 26; ++r) rows += std::string(r ? "," : "") + "\"" + std::string(26, '.') + "\"";
  std::string airports, airplanes;
  const char* colors[] = {"red", "blue", "green", "yellow", "red", "blue"};
  // Columns 3, 12 and 21 on row 3 for the first three airports, the same columns on row 21 for the
  // rest.
  for (int i = 0; i < 6; ++i)
    airports += std::string(i ? "," : "") + R"({"name": "A)" + std::to_string(i) + R"(", "tile": [)" +
                std::to_string(3 + (i % 3) * 9) + "," + std::to_string(i < 3 ? 3 : 21) + R"(], "yaw": 90, "color": ")" +
                colors[i] + R"(", "spawnColors": ["green", "yellow", "red", "blue"], "spawnRate": 2,)" +
                R"( "spawnLimit": 1000, "initialPassengers": 2})";
  // Each airplane starts where its loop does, so none crosses another's ring on its way there.
  for (int i = 0; i < fleet; ++i) {
    // Must use the same radius and phase as the loop given in fleetLevelFrame; front() is the
    // point at angle ringPhase(i).
    Vec3 at = busiest::loopAround(centre, ringRadius(i), ringPhase(i)).front();
    airplanes += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) + R"(", "kind": ")" +
                 (i % 2 ? "heavy" : "light") + R"(", "position": [)" + std::to_string(at.x) + ", 5, " +
                 std::to_string(at.z) + "]}";
  }
  return R"({"theme": "meadow", "map": {"rows": [)" + rows + R"(]}, "airports": [)" + airports +
         R"(], "airplanes": [)" + airplanes + "]}";
}

// The benchmark library may call this several times with different iteration counts; each call
// builds a fresh engine and level, and only the stepping loop is timed.
void fleetLevelFrame(benchmark::State& state) {
  EngineOptions options;
  options.dataFolder = (std::filesystem::temp_directory_path() / "skylanes-bench-fleet").string();
  Engine engine(options);
  LevelInfo level;
  level.levelId = "fleet";
  level.sceneName = "fleet";
  // Out of reach, like the passenger goal, so neither ends the run.
  level.timeAvailable = 100000;
  level.passengerGoal = 100000;
  Scene& scene = engine.scene();
  LevelScene description = LevelScene::parse(sceneText(), "scenes/fleet.json", engine.shared<PassengerColors>());
  BuiltLevel built = buildLevel(scene, description, &level, gameUITemplate());
  engine.step();
  built.manager->stopTimeCountdown = true;
  auto art = LevelArt::make(RegionTheme::meadow);
  const ContentCatalogue& catalogue = engine.shared<SaveGameHandler>().catalogue();
  // Picks the ring, so it relies on the airplanes being listed in the order sceneText wrote them.
  int i = 0;
  for (const Ref<Airplane>& ref : built.objects->airplanes) {
    Airplane& airplane = *ref;
    if (!airplane.airplaneInstance) {
      const AirplaneInfo* model =
          airplane.kind == Airplane::Kind::Heavy ? catalogue.defaultHeavyAirplane : catalogue.defaultLightAirplane;
      airplane.showInstance(airplaneModelTemplate(*model, art));
    }
    built.objects->undockAirplane(airplane);
    auto& circling = airplane.object().addComponent<busiest::Circling>();
    circling.loop = busiest::loopAround(centre, ringRadius(i), ringPhase(i));
    // Circling hands the loop back from pathEnded, so without this callback each airplane would
    // stop after one lap.
    airplane.followFreePath->addCallback(circling);
    airplane.followFreePath->setPath(circling.loop, FollowFreePath::Mode::stopAtEnd);
    ++i;
  }
  scene.createObject("Pick-ups").addComponent<busiest::PickUps>().airports = built.objects->airports;
  for (int k = 0; k < 120; ++k) engine.step();

  // Read after the warm-up steps, so building the level is not counted.
  long long before = allocations.load();
  for (auto _ : state) engine.step();
  state.counters["allocs"] = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  if (built.manager->gameIsOver()) state.SkipWithError("the level ended while it was measured");
  // Airplanes still on a path at the end; fewer than "airplanes" means part of the fleet was lost
  // or stopped, and the time covers less work.
  int flying = 0;
  for (const Ref<Airplane>& ref : built.objects->airplanes)
    if (ref && ref->followFreePath->hasPath() && !ref->followFreePath->pathEnded()) ++flying;
  state.counters["airplanes"] = static_cast<double>(built.objects->airplanes.size());
  state.counters["flying"] = flying;
}
BENCHMARK(fleetLevelFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
