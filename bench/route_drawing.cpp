// One finger move on a route of 399 drawn points, the most route drawing keeps: the frame that takes the move
// runs the planes manager's checks (landing target, pushing the end out of obstacles, the last segments against
// them), rebuilds the final path and the ribbon and tube meshes. Two strokes: from an airplane docked at an
// airport, and from an airplane in flight, whose route is redrawn every frame to stay on its nose. Heap
// allocations are counted by a replaced operator new, for the whole move and for the ribbon alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "allocation_count.h"
#include "camera/camera_movement.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "level/airplane.h"
#include "level/airplane_instance.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "level/layer_probe.h"
#include "level/planes_manager.h"
#include "progress/save_game_handler.h"
#include "routes/cylinder_line_renderer.h"
#include "routes/follow_free_path.h"
#include "routes/follow_path.h"
#include "routes/free_path_renderer.h"
#include "routes/grid_point.h"
#include "routes/multistep_path.h"
#include "routes/path_selection.h"

namespace {
// A level with a camera looking down on it, two airports, one airplane and a scatter of obstacles.
struct DrawingLevel {
  explicit DrawingLevel(bool fromAirport) : engine(options()) {
    Log::setSink([](const LogEntry&) {});  // a level without a save file or freight colour says so each time
    Scene& scene = engine.scene();
    SceneObject& rig = scene.createObject("Level Camera");
    rig.setTag("MainCamera");
    rig.transform().setPosition({0, 160, 0});
    rig.transform().setEulerAngles({90, 0, 0});
    rig.addComponent<Camera>();
    camera = &rig.addComponent<CameraMovement>();

    SceneObject& ribbonObject = scene.createObject("Route ribbon");
    ribbon = &ribbonObject.addComponent<FreePathRenderer>();
    ribbon->meshRenderer = &ribbonObject.addComponent<MeshRenderer>();
    SceneObject& tubeObject = scene.createObject("Route tube");
    auto& tube = tubeObject.addComponent<CylinderLineRenderer>();
    tube.meshRenderer = &tubeObject.addComponent<MeshRenderer>();
    selection = &scene.createObject("Path selection").addComponent<PathSelection>();
    selection->freePathRenderer = ribbon;
    selection->cylinderLineRenderer = &tube;

    SceneObject& level = scene.createObject("Level");
    objects = &level.addComponent<GameplayObjects>();
    for (int i = 0; i < 12; ++i)
      objects->staticColliders.push_back({{-90.0f + 16 * i, 0, (i % 2 ? 70.0f : -70.0f)}, 4});
    planes = &level.addComponent<PlanesManager>();
    planes->pathSelection = selection;
    planes->objects = objects;
    planes->cameraMovement = camera;
    planes->airplaneModelTemplate = [](const AirplaneInfo& info) {
      return Template("airplane", [&info](SceneObject& root) {
        auto& instance = root.addComponent<AirplaneInstance>();
        instance.info = &info;
        SceneObject& probe = root.scene().createObject("probe", &root.transform());
        probe.addComponent<SphereCollider>().isTrigger = true;
        probe.addComponent<Rigidbody>().isKinematic = true;
        instance.collisionProbe = &probe.addComponent<LayerProbe>();
      });
    };

    for (GridPoint at : {GridPoint{-6, -4}, GridPoint{6, 4}}) {
      SceneObject& o = scene.createObject("Airport");
      o.transform().setPosition(at.worldPoint());
      auto& airport = o.addComponent<Airport>();
      airport.spawnPassengers = false;
      for (auto [slot, offset] : {std::pair{&airport.landingPathLeft, Vec3{-12, 5, 0}}, std::pair{&airport.takeoffPathRight, Vec3{0, 0, 0}}}) {
        SceneObject& p = scene.createObject("path");
        p.transform().setPosition(at.worldPoint() + offset);
        auto& path = p.addComponent<MultistepPath>();
        for (int k = 1; k <= 6; ++k) path.points.push_back(offset.y > 0 ? Vec3{2.0f * k, -5.0f * k / 6, 0} : Vec3{2.0f * k, 5.0f * k / 6, 0});
        *slot = &path;
      }
      objects->airports.emplace_back(&airport);
    }
    SceneObject& o = scene.createObject("Airplane");
    o.transform().setPosition(fromAirport ? GridPoint{-6, -4}.worldPoint() : Vec3{-70, 5, -40});
    o.transform().setEulerAngles({0, 90, 0});
    airplane = &o.addComponent<Airplane>();
    airplane->followFreePath = &o.addComponent<FollowFreePath>();
    airplane->followPath = &o.addComponent<FollowPath>();
    auto& forward = scene.createObject("forward", &o.transform()).addComponent<MultistepPath>();
    forward.points = {{0, 0, 2}, {0, 0, 4}};
    airplane->forwardPath = &forward;
    objects->airplanes.emplace_back(airplane);
    engine.step();
    if (fromAirport) objects->airports[0]->dockAirplane(airplane);
    // The airplane stands still while the route is drawn, so every frame does the same work.
    airplane->setFollowFreePathEnabled(false);
  }

  ~DrawingLevel() { Log::resetSink(); }

  static EngineOptions options() {
    EngineOptions o;
    o.dataFolder = (std::filesystem::temp_directory_path() / "skylanes-bench").string();
    return o;
  }

  void touch(TouchPhase phase, Vec3 at) {
    TouchEvent e;
    e.phase = phase;
    e.hasWorldPosition = true;
    e.worldPosition = {at.x, PathSelection::defaultFlyHeight, at.z};
    engine.input().push(e);
    engine.step();
  }

  // Draws a serpentine stroke of 420 points, 1.2 units apart, from the airplane; drawing keeps 399 of them.
  void drawLongRoute() {
    Vec3 p = airplane->transform().position() + Vec3{0.5f, 0, 0};
    touch(TouchPhase::began, p);
    for (int i = 1; i < 420; ++i) {
      bool turn = i % 60 == 0;
      float along = (i / 60) % 2 == 0 ? 1.2f : -1.2f;
      p += turn ? Vec3{0, 0, 3} : Vec3{along, 0, 0};
      touch(TouchPhase::moved, p);
    }
    finger = p;
  }

  Engine engine;
  CameraMovement* camera;
  FreePathRenderer* ribbon;
  PathSelection* selection;
  GameplayObjects* objects;
  PlanesManager* planes;
  Airplane* airplane;
  Vec3 finger;
};

void fingerMove(benchmark::State& state) {
  DrawingLevel level(state.range(0) == 0);
  level.drawLongRoute();
  if (level.selection->path().size() != PathSelection::maxDrawnPoints) state.SkipWithError("the route is not full");
  long long before = allocations.load();
  int i = 0;
  for (auto _ : state) {
    // Back and forth by 1.2 units: every move adds a point (the tail follows the finger).
    level.touch(TouchPhase::moved, level.finger + Vec3{(i++ % 2) * 1.2f, 0, 0});
    benchmark::DoNotOptimize(level.selection->finalPath().count());
  }
  state.counters["allocs/move"] = static_cast<double>(allocations.load() - before) / state.iterations();
  state.counters["points"] = static_cast<double>(level.selection->finalPath().count());
}
BENCHMARK(fingerMove)->ArgName("inFlight")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ribbonOfTheFinalPath(benchmark::State& state) {
  DrawingLevel level(true);
  level.drawLongRoute();
  const Multilist& route = level.selection->finalPath();
  long long before = allocations.load();
  for (auto _ : state) {
    level.ribbon->drawPath(route);
    benchmark::DoNotOptimize(level.ribbon->meshRenderer->mesh.get());
  }
  state.counters["allocs/rebuild"] = static_cast<double>(allocations.load() - before) / state.iterations();
}
BENCHMARK(ribbonOfTheFinalPath)->Unit(benchmark::kMicrosecond);
}  // namespace
