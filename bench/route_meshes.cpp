// Rebuilding the route ribbon and the route tube for a long drawn route (399 points, the most drawing keeps),
// with the heap allocations made per rebuild counted by a replaced operator new.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "allocation_count.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "routes/cylinder_line_renderer.h"
#include "routes/free_path_renderer.h"

namespace {
constexpr int routePoints = 399;

// A winding route at flight height, one world unit between points, as a finger draws it.
std::shared_ptr<PointList> drawnRoute() {
  auto points = std::make_shared<PointList>();
  Vec3 p{0, 3, 0};
  for (int i = 0; i < routePoints; ++i) {
    float heading = std::sin(i * 0.05f) * 1.5f;
    p += Vec3{std::sin(heading), 0, std::cos(heading)};
    points->push_back(p);
  }
  return points;
}

void ribbonRebuild(benchmark::State& state) {
  Engine engine;
  SceneObject& object = engine.scene().createObject("ribbon");
  MeshRenderer& renderer = object.addComponent<MeshRenderer>();
  FreePathRenderer& ribbon = object.addComponent<FreePathRenderer>();
  ribbon.meshRenderer = renderer;
  Multilist path(drawnRoute());
  path.blendIndicies = 6;
  ribbon.drawPath(path);  // sizes the buffers and makes the mesh
  long long before = allocations.load();
  for (auto _ : state) {
    ribbon.drawPath(path);
    benchmark::DoNotOptimize(renderer.mesh->vertices.data());
  }
  state.counters["allocs_per_rebuild"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["points"] = routePoints;
}
BENCHMARK(ribbonRebuild)->Unit(benchmark::kMicrosecond);

void tubeRebuild(benchmark::State& state) {
  Engine engine;
  SceneObject& object = engine.scene().createObject("tube");
  MeshRenderer& renderer = object.addComponent<MeshRenderer>();
  CylinderLineRenderer& tube = object.addComponent<CylinderLineRenderer>();
  tube.meshRenderer = renderer;
  std::vector<Vec3> line = *drawnRoute();
  tube.drawLine(line);
  long long before = allocations.load();
  for (auto _ : state) {
    tube.drawLine(line);
    benchmark::DoNotOptimize(renderer.mesh->vertices.data());
  }
  state.counters["allocs_per_rebuild"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["vertices"] = static_cast<double>(renderer.mesh->vertices.size());
}
BENCHMARK(tubeRebuild)->Unit(benchmark::kMicrosecond);

// The route growing point by point, as while the finger moves: the buffers settle after the first rebuilds.
void growingRoute(benchmark::State& state) {
  Engine engine;
  SceneObject& object = engine.scene().createObject("route");
  MeshRenderer& ribbonRenderer = object.addComponent<MeshRenderer>();
  FreePathRenderer& ribbon = object.addComponent<FreePathRenderer>();
  ribbon.meshRenderer = ribbonRenderer;
  SceneObject& tubeObject = engine.scene().createObject("tube");
  MeshRenderer& tubeRenderer = tubeObject.addComponent<MeshRenderer>();
  CylinderLineRenderer& tube = tubeObject.addComponent<CylinderLineRenderer>();
  tube.meshRenderer = tubeRenderer;
  std::shared_ptr<PointList> full = drawnRoute();
  auto drawn = std::make_shared<PointList>();
  drawn->reserve(routePoints);
  Multilist path(drawn);
  std::vector<Vec3> line;
  line.reserve(routePoints);
  long long before = allocations.load();
  for (auto _ : state) {
    drawn->clear();
    for (const Vec3& p : *full) {
      drawn->push_back(p);
      ribbon.drawPath(path);
      path.toArray(line);
      tube.drawLine(line);
    }
  }
  state.counters["rebuilds"] = routePoints;
  state.counters["allocs_per_route"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(growingRoute)->Unit(benchmark::kMillisecond);
}  // namespace
