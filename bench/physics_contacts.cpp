// The trigger contacts of one frame among many moving colliders scattered over a map the size of a level's:
// a third of them triggers, every other one on a kinematic body drifting across. Microseconds a frame, by count.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace {
void contactsAmongMovingColliders(benchmark::State& state) {
  EngineOptions options;
  options.dataFolder = (std::filesystem::temp_directory_path() / "skylanes-bench-contacts").string();
  Engine engine(options);
  Scene& scene = engine.scene();
  Random random(3);
  std::vector<SceneObject*> moving;
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject& o = scene.createObject("c" + std::to_string(i));
    o.transform().setPosition({random.range(0.0f, 120.0f), 5, random.range(0.0f, 120.0f)});
    auto& c = o.addComponent<SphereCollider>();
    c.radius = random.range(0.5f, 2.0f);
    c.isTrigger = i % 3 == 0;
    if (i % 2 == 0) {
      o.addComponent<Rigidbody>().isKinematic = true;
      moving.push_back(&o);
    }
  }
  engine.step();
  PhysicsWorld& physics = scene.service<PhysicsWorld>();
  float dx = 0.25f;
  for (auto _ : state) {
    for (SceneObject* o : moving) {
      Vec3 p = o->transform().position();
      o->transform().setPosition({p.x + dx > 120 ? 0 : p.x + dx, p.y, p.z});
    }
    physics.step(1.0f / 60);
  }
  state.counters["colliders"] = static_cast<double>(physics.colliders().size());
}
BENCHMARK(contactsAmongMovingColliders)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
}  // namespace
