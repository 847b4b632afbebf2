// The wipe between scenes: the cover's shape as it moves, and covering before a scene load and uncovering after.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "interface/ui_wipe_transition.h"
#include "interface/ui_wipe_transition_animation.h"
#include "interface/ui_wipe_transition_graphic.h"
#include "support/engine_fixture.h"

namespace {
// A scene's cover: a screen-wide wipe with its title, left covered when `covered`.
UIWipeTransition& makeWipe(Scene& scene, bool covered) {
  Canvas& canvas = createCanvas(scene, "Canvas", {1000, 500});
  RectTransform& rect = createUIObject(scene, "Wipe", &canvas.rectTransform());
  rect.stretch();
  auto& wipe = rect.object().addComponent<UIWipeTransition>();
  auto& graphic = rect.object().addComponent<UIWipeTransitionGraphic>();
  auto& animation = rect.object().addComponent<UIWipeTransitionAnimation>();
  animation.graphic = graphic;
  animation.ignoreTimeScale = true;
  wipe.graphic = graphic;
  wipe.wipeAnimation = animation;
  wipe.titleLabel = createUIObject(scene, "Title", &rect).object().addComponent<Text>();
  if (covered) graphic.setProgress(1);
  return wipe;
}

// Leaves for "Next" behind a wipe when it first runs.
// Leaves for "Next" behind a wipe when it first runs, noting what the screen showed when it asked for the load.
class Leaver : public Component {
 public:
  Ref<UIWipeTransition> wipe;
  float* progressAtLoad = nullptr;
  std::string* titleAtLoad = nullptr;
  double* secondsAtLoad = nullptr;
  void onStart() override { startRoutine(leave()); }
  Routine leave() {
    double start = engine().clock().unscaledTime();
    wipe->object().setActive(true);
    co_await wipe->wipeOutRoutine("LEVEL 1-2", Color::white());
    *progressAtLoad = wipe->graphic->progress();
    *titleAtLoad = wipe->titleLabel->text();
    *secondsAtLoad = engine().clock().unscaledTime() - start;
    engine().loadScene("Next");
  }
};

// Uncovers the screen when it first runs, as every scene does.
class Arriver : public Component {
 public:
  Ref<UIWipeTransition> wipe;
  void onStart() override { wipe->wipeIn(std::nullopt, Color::black()); }
};
}  // namespace

class WipeTransitionTest : public EngineTest {
 protected:
  WipeTransitionTest() { engine.device().setScreenSize(1000, 500); }
};

TEST_F(WipeTransitionTest, TheCoverSweepsInFromTheRightWithASlantedEdge) {
  UIWipeTransition& wipe = makeWipe(scene(), false);
  UIWipeTransitionGraphic& graphic = *wipe.graphic;
  scene().service<UiSystem>().layout();
  struct Case {
    float progress;
    float topLeftX, bottomLeftX;
  };
  // The rectangle is 1000 × 500 around its centre: its left edge at −500, its right edge at 500.
  for (Case c : {Case{0, 1000, 500}, Case{0.5f, 250, -250}, Case{1, -500, -1000}}) {
    graphic.setProgress(c.progress);
    const UIMeshPart& quad = graphic.mesh().parts()[0];
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_NEAR(quad.vertices[1].position.x, c.topLeftX, 1e-3f) << c.progress;  // upper left
    EXPECT_NEAR(quad.vertices[0].position.x, c.bottomLeftX, 1e-3f) << c.progress;
    EXPECT_NEAR(quad.vertices[2].position.x, c.topLeftX + 1000, 1e-3f) << c.progress;  // upper right
    EXPECT_NEAR(quad.vertices[2].position.y, 250, 1e-3f);
    EXPECT_NEAR(quad.vertices[0].position.y, -250, 1e-3f);
  }
}

TEST_F(WipeTransitionTest, TheLeavingSceneIsCoveredBeforeTheLoadAndTheNextUncoversItself) {
  float progressAtLoad = -1;
  std::string titleAtLoad;
  double secondsAtLoad = -1;
  engine.registerScene("First", [&](Scene& s) {
    UIWipeTransition& wipe = makeWipe(s, false);
    wipe.object().setActive(false);
    auto& leaver = s.createObject("leaver").addComponent<Leaver>();
    leaver.wipe = wipe;
    leaver.progressAtLoad = &progressAtLoad;
    leaver.titleAtLoad = &titleAtLoad;
    leaver.secondsAtLoad = &secondsAtLoad;
  });
  engine.registerScene("Next", [&](Scene& s) {
    UIWipeTransition& wipe = makeWipe(s, true);
    s.createObject("arriver").addComponent<Arriver>().wipe = wipe;
  });
  engine.loadSceneNow("First");
  for (int frame = 0; frame < 60 && scene().name() == "First"; ++frame) frames(1);
  ASSERT_EQ(scene().name(), "Next");
  EXPECT_EQ(progressAtLoad, 1) << "fully covered when the next scene was asked for";
  EXPECT_EQ(titleAtLoad, "LEVEL 1-2");
  EXPECT_NEAR(secondsAtLoad, 0.2, 0.02) << "a fifth of a second";
  UIWipeTransition* arriving = scene().findObjectOfType<UIWipeTransition>();
  ASSERT_TRUE(arriving);
  EXPECT_EQ(arriving->graphic->progress(), 1) << "the new scene starts covered";
  seconds(0.1);
  EXPECT_GT(arriving->graphic->progress(), 0);
  EXPECT_LT(arriving->graphic->progress(), 1);
  seconds(0.15);
  EXPECT_EQ(arriving->graphic->progress(), 0);
  EXPECT_FALSE(arriving->object().activeSelf()) << "put away once uncovered";
}
