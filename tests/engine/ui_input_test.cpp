// What lies under a screen point, and buttons driven by the primary pointer.
#include <gtest/gtest.h>

#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace {

class UiHitTest : public EngineTest {
 protected:
  UiHitTest() { engine.device().setScreenSize(800, 600); }

  Canvas& canvas = createCanvas(scene(), "canvas", {800, 600});
  UiSystem& ui = scene().service<UiSystem>();

  // A plain image of `size` centred at screen point `center` (the canvas is 1:1 with the screen).
  Image& box(const std::string& name, Vec2 center, Vec2 size, RectTransform* parent = nullptr) {
    RectTransform& r = createUIObject(scene(), name, parent ? parent : &canvas.rectTransform());
    r.setAnchors({0, 0}, {0, 0});
    r.setSizeDelta(size);
    r.setPosition({center.x, center.y, 0});
    return r.object().addComponent<Image>();
  }
  std::string hitName(Vec2 p) {
    Graphic* g = ui.raycast(p);
    return g ? g->object().name() : "none";
  }
  void touch(TouchPhase phase, Vec2 p, int finger = 0) {
    engine.input().push(TouchEvent{finger, phase, p});
    frames(1);
  }
};

TEST_F(UiHitTest, TopmostGraphicWinsAndNonBlockingGroupsLetHitsThrough) {
  Image& back = box("back", {400, 300}, {400, 400});
  box("left", {350, 300}, {100, 100}, &back.rectTransform());
  Image& right = box("right", {420, 300}, {100, 100}, &back.rectTransform());
  Image& over = box("over", {450, 300}, {40, 40}, &right.rectTransform());
  frames(1);
  struct Probe {
    Vec2 point;
    const char* expected;
  };
  auto check = [&](std::initializer_list<Probe> probes, const char* situation) {
    for (const Probe& p : probes)
      EXPECT_EQ(hitName(p.point), p.expected) << situation << " at " << p.point.x << ", " << p.point.y;
  };
  check({{{250, 300}, "back"}, {{340, 300}, "left"}, {{390, 300}, "right"}, {{450, 300}, "over"}, {{100, 300}, "none"}},
        "all blocking");

  CanvasGroup& group = right.object().addComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  check({{{390, 300}, "left"}, {{450, 300}, "back"}}, "right's subtree lets hits through");
  CanvasGroup& own = over.object().addComponent<CanvasGroup>();
  own.ignoreParentGroups = true;
  check({{{450, 300}, "over"}, {{390, 300}, "left"}}, "over starts a group of its own");
  group.setEnabled(false);
  check({{{390, 300}, "right"}}, "a disabled group counts for nothing");

  right.raycastTarget = false;
  check({{{390, 300}, "left"}, {{460, 300}, "over"}}, "right takes no hits itself, its child still does");
  over.object().setActive(false);
  check({{{460, 300}, "back"}}, "an inactive element takes no hits");

  // A faded group still blocks: invisible panels keep catching touches until they say otherwise.
  CanvasGroup& fade = back.object().addComponent<CanvasGroup>();
  fade.alpha = 0;
  check({{{250, 300}, "back"}}, "faded but blocking");
}

TEST_F(UiHitTest, LaterCanvasesAndMasksDecideTheHit) {
  box("low", {400, 300}, {200, 200});
  Canvas& upper = createCanvas(scene(), "upper", {800, 600});
  upper.sortingOrder = 1;
  RectTransform& strip = createUIObject(scene(), "strip", &upper.rectTransform());
  strip.setAnchors({0, 0}, {0, 0});
  strip.setSizeDelta({100, 100});
  strip.setPosition({400, 300, 0});
  strip.object().addComponent<RectMask>();
  box("clipped", {470, 300}, {100, 100}, &strip);
  frames(1);
  EXPECT_EQ(hitName({440, 300}), "clipped");  // inside the mask: the upper canvas wins
  EXPECT_EQ(hitName({500, 300}), "low");      // outside the mask the clipped part takes nothing
  upper.sortingOrder = -1;
  EXPECT_EQ(hitName({440, 300}), "low");
  EXPECT_TRUE(ui.isPointerOverInterface({400, 300}));
  EXPECT_FALSE(ui.isPointerOverInterface({10, 10}));
}

class UiButtonTest : public UiHitTest {
 protected:
  Image& image = box("button", {400, 300}, {200, 100});
  Button& button = image.object().addComponent<Button>();
  int clicks = 0;

  UiButtonTest() { button.onClick.addListener([this] { ++clicks; }); }
};

TEST_F(UiButtonTest, PressAndReleaseInsideIsAClickWithThePressedLookWhileHeld) {
  frames(1);
  EXPECT_EQ(button.state(), Button::State::normal);
  EXPECT_EQ(image.tint(), button.normalColor);
  touch(TouchPhase::began, {400, 300});
  EXPECT_EQ(button.state(), Button::State::pressed);
  EXPECT_EQ(image.tint(), button.pressedColor);
  EXPECT_EQ(clicks, 0);
  touch(TouchPhase::moved, {600, 300});  // dragged off: normal look, still held
  EXPECT_EQ(button.state(), Button::State::normal);
  touch(TouchPhase::moved, {450, 320});  // and back on
  EXPECT_EQ(button.state(), Button::State::pressed);
  touch(TouchPhase::ended, {450, 320});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.state(), Button::State::normal);
  frames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, NoClickWhenThePressOrTheReleaseIsOutside) {
  struct Gesture {
    Vec2 down, up;
  } gestures[] = {{{400, 300}, {700, 300}}, {{700, 300}, {400, 300}}};
  for (const Gesture& g : gestures) {
    touch(TouchPhase::began, g.down);
    touch(TouchPhase::moved, g.up);
    touch(TouchPhase::ended, g.up);
  }
  EXPECT_EQ(clicks, 0);
  // A finger held on a button keeps it: a second finger's tap does not click it, nor does the first's release
  // outside.
  touch(TouchPhase::began, {400, 300}, 0);
  touch(TouchPhase::began, {400, 300}, 1);
  touch(TouchPhase::ended, {400, 300}, 1);
  touch(TouchPhase::moved, {700, 300}, 0);
  touch(TouchPhase::ended, {700, 300}, 0);
  EXPECT_EQ(clicks, 0);
  // While the first finger is down off the buttons (drawing a route), a second one taps a button.
  touch(TouchPhase::began, {700, 300}, 0);
  touch(TouchPhase::began, {400, 300}, 1);
  touch(TouchPhase::ended, {400, 300}, 1);
  touch(TouchPhase::ended, {700, 300}, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, DisabledButtonsShowTheirLookAndIgnoreThePointer) {
  button.setInteractable(false);
  frames(1);
  EXPECT_EQ(button.state(), Button::State::disabled);
  EXPECT_EQ(image.tint(), button.disabledColor);
  touch(TouchPhase::began, {400, 300});
  touch(TouchPhase::ended, {400, 300});
  EXPECT_EQ(clicks, 0);

  // Through a canvas group above it, too; and a press that began enabled does not click once disabled.
  button.setInteractable(true);
  CanvasGroup& group = canvas.object().addComponent<CanvasGroup>();
  group.interactable = false;
  frames(1);
  EXPECT_EQ(button.state(), Button::State::disabled);
  touch(TouchPhase::began, {400, 300});
  touch(TouchPhase::ended, {400, 300});
  group.interactable = true;
  touch(TouchPhase::began, {400, 300});
  button.setInteractable(false);
  touch(TouchPhase::ended, {400, 300});
  EXPECT_EQ(clicks, 0);
  button.setInteractable(true);
  touch(TouchPhase::began, {400, 300});
  touch(TouchPhase::ended, {400, 300});
  EXPECT_EQ(clicks, 1);

  // With the pointer switched off for the whole interface, a press under way ends without a click.
  touch(TouchPhase::began, {400, 300});
  ui.pointerEnabled = false;
  touch(TouchPhase::ended, {400, 300});
  touch(TouchPhase::began, {400, 300});
  touch(TouchPhase::ended, {400, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.state(), Button::State::normal);
}

TEST_F(UiButtonTest, HitsOnChildrenReachTheButtonAndSpritesSwap) {
  RectTransform& label = createUIObject(scene(), "label", &image.rectTransform());
  label.setSizeDelta({50, 20});
  label.object().addComponent<Text>().setText("OK");
  auto icons = engine.shared<UiAssets>().icons();
  image.setSprite(icons->sprite("button"));
  button.transition = Button::Transition::spriteSwap;
  button.pressedSprite = icons->sprite("panel");
  button.disabledSprite = icons->sprite("bar");
  touch(TouchPhase::began, {400, 300});  // on the label
  EXPECT_EQ(image.sprite(), button.pressedSprite);
  touch(TouchPhase::ended, {400, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image.sprite(), icons->sprite("button"));
  button.setInteractable(false);
  EXPECT_EQ(image.sprite(), button.disabledSprite);
}

TEST_F(UiButtonTest, ListenersMayRemoveThemselvesWhileClicked) {
  int once = 0;
  int id = 0;
  id = button.onClick.addListener([&] {
    ++once;
    button.onClick.removeListener(id);
  });
  for (int i = 0; i < 2; ++i) {
    touch(TouchPhase::began, {400, 300});
    touch(TouchPhase::ended, {400, 300});
  }
  EXPECT_EQ(once, 1);
  EXPECT_EQ(clicks, 2);
  button.onClick.removeAllListeners();
  touch(TouchPhase::began, {400, 300});
  touch(TouchPhase::ended, {400, 300});
  EXPECT_EQ(clicks, 2);
}

// Stands in for a component that reacts as soon as a finger goes down on it (a button's click sound).
class PressProbe : public Component, public PointerDownHandler {
 public:
  int presses = 0;
  void onPointerDown() override { ++presses; }
};

TEST_F(UiButtonTest, APressReachesThePointerDownHandlersOfTheNearestObjectThatHasAny) {
  PressProbe& onButton = button.object().addComponent<PressProbe>();
  PressProbe& beyondButton = canvas.object().addComponent<PressProbe>();
  Image& panel = box("panel", {150, 150}, {200, 200});
  Image& inner = box("inner", {150, 150}, {50, 50}, &panel.rectTransform());
  PressProbe& onPanel = panel.object().addComponent<PressProbe>();
  PressProbe& offInner = inner.object().addComponent<PressProbe>();
  offInner.setEnabled(false);  // a disabled handler hears nothing and passes the press up

  touch(TouchPhase::began, {400, 300});
  EXPECT_EQ(onButton.presses, 1) << "told at the press, before any release";
  EXPECT_EQ(clicks, 0);
  touch(TouchPhase::ended, {400, 300});
  touch(TouchPhase::began, {150, 150});  // on the inner image
  touch(TouchPhase::ended, {150, 150});
  EXPECT_EQ(onPanel.presses, 1);
  EXPECT_EQ(offInner.presses, 0);
  EXPECT_EQ(beyondButton.presses, 0) << "the nearest object with handlers takes the press";
  touch(TouchPhase::began, {700, 550});  // nothing there
  touch(TouchPhase::ended, {700, 550});
  ui.pointerEnabled = false;
  touch(TouchPhase::began, {400, 300});
  EXPECT_EQ(onButton.presses + onPanel.presses + beyondButton.presses, 2);
}

}  // namespace
