// Solid lettering: building the run-wide letter set from the font at load, and rebuilding a sign of 40 characters
// (the longest airport name) after an edit, plain and with an inflated copy chained behind it, with the heap
// allocations per rebuild counted by a replaced operator new.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "anim/text_mesh.h"
#include "engine/engine.h"
#include "engine/render/letter_meshes.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_assets.h"

namespace {

const char* const fortyCharacters = "Ærøskøbing Lufthavn og Flyveplads Nord 1";  // 40 characters

void letterSetBuild(benchmark::State& state) {
  Engine engine;
  std::shared_ptr<Font> font = engine.shared<UiAssets>().font();
  size_t vertices = 0, letters = 0;
  for (auto _ : state) {
    auto set = LetterMeshes::fromFont(*font, LetterMeshes::standardCharacters(), LetterMeshes::standardDepth);
    letters = set->meshes().size();
    vertices = 0;
    for (const auto& mesh : set->meshes()) vertices += mesh->vertices.size();
    benchmark::DoNotOptimize(set.get());
  }
  state.counters["letters"] = static_cast<double>(letters);
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(letterSetBuild)->Unit(benchmark::kMillisecond);

void signRebuild(benchmark::State& state) {
  bool withOutline = state.range(0) != 0;
  Engine engine;
  SceneObject& object = engine.scene().createObject("sign");
  auto& sign = object.addComponent<TextMesh>();
  sign.centerAlign = true;
  sign.maxWidth = 12;
  if (withOutline) {
    auto& outline = engine.scene().createObject("outline", &object.transform()).addComponent<TextMesh>();
    outline.centerAlign = true;
    outline.maxWidth = 12;
    outline.extrudeAmount = 0.035f;
    sign.childObject = &outline;
  }
  sign.text = fortyCharacters;
  sign.generateMesh();  // loads the letters, sizes the buffers and inflates the letters once
  long long before = allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(sign.generateMesh());
  }
  state.counters["allocs_per_rebuild"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["vertices"] = static_cast<double>(sign.mesh()->vertices.size());
}
BENCHMARK(signRebuild)->Arg(0)->Arg(1)->ArgName("outline")->Unit(benchmark::kMicrosecond);

// A first build with an inflated copy: every letter is inflated once (later builds reuse them).
void signFirstBuildWithOutline(benchmark::State& state) {
  Engine engine;
  LetterMeshes::of(engine);
  for (auto _ : state) {
    state.PauseTiming();
    SceneObject& object = engine.scene().createObject("sign");
    auto& outline = object.addComponent<TextMesh>();
    outline.extrudeAmount = 0.035f;
    outline.text = fortyCharacters;
    state.ResumeTiming();
    benchmark::DoNotOptimize(outline.generateMesh());
  }
}
BENCHMARK(signFirstBuildWithOutline)->Unit(benchmark::kMicrosecond);

}  // namespace
