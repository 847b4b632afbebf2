// The cost of the frame loop itself: an empty scene, and a thousand components stepping.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {
class Spinner : public Component {
 public:
  float angle = 0;
  void update() override {
    angle += 90 * engine().clock().deltaTime();
    transform().setLocalRotation(math::euler(0, angle, 0));
  }
};

// A step that does next to nothing: the dispatch cost alone.
class Counter : public Component {
 public:
  int steps = 0;
  void update() override { ++steps; }
};

void emptyFrame(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) engine.step();
}
BENCHMARK(emptyFrame);

void thousandComponents(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 1000; ++i) engine.scene().createObject("spinner").addComponent<Spinner>();
  engine.step();
  for (auto _ : state) engine.step();
  state.counters["components"] = 1000;
}
BENCHMARK(thousandComponents);

void thousandTrivialComponents(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 1000; ++i) engine.scene().createObject("counter").addComponent<Counter>();
  engine.step();
  for (auto _ : state) engine.step();
  state.counters["components"] = 1000;
}
BENCHMARK(thousandTrivialComponents);
}  // namespace
