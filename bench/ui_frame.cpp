// One frame of a heads-up display: about forty elements on a canvas, ten labels whose numbers change every frame,
// a filled clock image, eight icons floating about. The whole engine step is timed: pointer, layout, mesh rebuilds,
// batching and submission (the null platform draws nothing).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/ui.h"

namespace {

struct Hud {
  std::vector<Text*> counters;
  Image* clock = nullptr;
  std::vector<RectTransform*> icons;
};

RectTransform& element(Scene& scene, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform& r = createUIObject(scene, "element", &parent);
  r.setAnchors(anchor, anchor);
  r.setAnchoredPosition(position);
  r.setSizeDelta(size);
  return r;
}

Text& label(Scene& scene, RectTransform& parent, Vec2 anchor, Vec2 position, const std::string& text) {
  Text& t = element(scene, parent, anchor, position, {160, 40}).object().addComponent<Text>();
  t.setFontSize(28);
  t.setText(text);
  return t;
}

Image& picture(Scene& scene, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size, const char* sprite) {
  Image& i = element(scene, parent, anchor, position, size).object().addComponent<Image>();
  i.setSprite(scene.engine().shared<UiAssets>().icons()->sprite(sprite));
  return i;
}

Hud buildHud(Engine& engine) {
  Scene& scene = engine.scene();
  Canvas& canvas = createCanvas(scene, "hud", {1012.5f, 562.5f}, 0.5f);
  RectTransform& root = canvas.rectTransform();
  Hud hud;

  // Top bar: a 9-slice panel with the level name, the pause button and three counters.
  RectTransform& bar = element(scene, root, {0.5f, 1}, {0, -40}, {980, 70});
  Image& barImage = bar.object().addComponent<Image>();
  barImage.setSprite(engine.shared<UiAssets>().icons()->sprite("panel"));
  barImage.setType(Image::Type::sliced);
  barImage.setColor({0.1f, 0.15f, 0.25f, 0.8f});
  label(scene, bar, {0.5f, 0.5f}, {0, 0}, "COASTAL HOPS").setAlignment(TextAlignment::center);
  Image& pause = picture(scene, bar, {0, 0.5f}, {40, 0}, {56, 56}, "pause");
  pause.object().addComponent<Button>();
  const char* counterIcons[] = {"passenger", "time", "coin"};
  for (int i = 0; i < 3; ++i) {
    RectTransform& panel = element(scene, bar, {1, 0.5f}, {-400.0f + i * 130, 0}, {120, 56});
    panel.object().addComponent<Image>().setColor({1, 1, 1, 0.15f});
    picture(scene, panel, {0, 0.5f}, {24, 0}, {40, 40}, counterIcons[i]);
    hud.counters.push_back(&label(scene, panel, {1, 0.5f}, {-50, 0}, "0"));
    hud.counters.push_back(&label(scene, panel, {1, 0}, {-50, -14}, "0"));
  }

  // The clock: a radial fill over its face.
  picture(scene, root, {1, 0}, {-80, 80}, {120, 120}, "time");
  hud.clock = &picture(scene, root, {1, 0}, {-80, 80}, {100, 100}, "circle");
  hud.clock->setType(Image::Type::filled);
  hud.clock->setColor({0.9f, 0.3f, 0.3f, 0.6f});

  // A row of hats and stars laid out by a group.
  RectTransform& row = element(scene, root, {0.5f, 0}, {0, 60}, {500, 80});
  auto& group = row.object().addComponent<HorizontalLayoutGroup>();
  group.setSpacing(8);
  group.setChildAlignment(TextAnchor::middleCenter);
  for (const char* s : {"starFilled", "starFilled", "starEmpty", "hat1", "propellerHat", "lock"})
    picture(scene, row, {0, 1}, {0, 0}, {64, 64}, s);

  // Four more changing counters with monospace digits, and static captions.
  for (int i = 0; i < 4; ++i) {
    Text& t = label(scene, root, {0, 0}, {120, 60.0f + i * 44}, "0");
    t.setMonospaceDigits(true);
    hud.counters.push_back(&t);
    label(scene, root, {0, 0}, {300, 60.0f + i * 44}, "Passengers <sprite=0>");
  }

  // Icons over airplanes, moved every frame like floating interface elements.
  const char* iconNames[] = {"distress", "danger", "check", "distress", "check", "danger", "check", "distress"};
  for (const char* name : iconNames) hud.icons.push_back(&picture(scene, root, {0, 0}, {0, 0}, {48, 48}, name).rectTransform());
  return hud;
}

void animate(Hud& hud, int frame) {
  for (size_t i = 0; i < hud.counters.size(); ++i)
    hud.counters[i]->setText("<mspace=18>" + std::to_string(frame * 7 + static_cast<int>(i) * 13) + "</mspace>");
  hud.clock->setFillAmount(static_cast<float>(frame % 600) / 600.0f);
  for (size_t i = 0; i < hud.icons.size(); ++i) {
    float t = frame * 0.02f + static_cast<float>(i);
    hud.icons[i]->setAnchoredPosition({500 + 300 * std::sin(t), 280 + 150 * std::cos(t * 1.3f)});
    hud.icons[i]->transform().setLocalEulerAngles({0, 0, 10 * std::sin(t * 3)});
  }
}

EngineOptions phoneLandscape() {
  EngineOptions o;
  o.width = 2400;
  o.height = 1080;
  return o;
}

void hudFrame(benchmark::State& state) {
  Engine engine(phoneLandscape());
  Hud hud = buildHud(engine);
  int frame = 0;
  for (int i = 0; i < 60; ++i) {  // warm the glyph cache with every digit
    animate(hud, frame++);
    engine.step();
  }
  UiSystem& ui = engine.scene().service<UiSystem>();
  long rebuilds = 0;
  for (auto _ : state) {
    animate(hud, frame++);
    engine.step();
    rebuilds += ui.lastFrame().rebuilds;
  }
  state.counters["graphics"] = ui.lastFrame().graphics;
  state.counters["batches"] = ui.lastFrame().batches;
  state.counters["vertices"] = static_cast<double>(ui.lastFrame().vertices);
  state.counters["rebuilds/frame"] = benchmark::Counter(static_cast<double>(rebuilds) / state.iterations());
}
BENCHMARK(hudFrame)->Unit(benchmark::kMicrosecond);

// The same interface standing still: what a frame costs when nothing needs rebuilding.
void hudFrameStill(benchmark::State& state) {
  Engine engine(phoneLandscape());
  Hud hud = buildHud(engine);
  animate(hud, 0);
  engine.step();
  for (auto _ : state) engine.step();
  state.counters["rebuilds"] = engine.scene().service<UiSystem>().lastFrame().rebuilds;
}
BENCHMARK(hudFrameStill)->Unit(benchmark::kMicrosecond);

}  // namespace
