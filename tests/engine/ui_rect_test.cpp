// Rectangles on canvases: anchors, pivots and the scale factor under different screens and orientations.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace {

void expectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class UiRectTest : public EngineTest {
 protected:
  // A canvas laid out for 800 × 600 that matches the screen's width.
  Canvas& canvas = createCanvas(scene(), "canvas", {800, 600}, 0);
  RectTransform& root = canvas.rectTransform();

  RectTransform& element(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchored, Vec2 sizeDelta,
                         RectTransform* parent = nullptr) {
    RectTransform& r = createUIObject(scene(), "element", parent ? parent : &root);
    r.setAnchors(anchorMin, anchorMax);
    r.setPivot(pivot);
    r.setAnchoredPosition(anchored);
    r.setSizeDelta(sizeDelta);
    return r;
  }
};

// The canvas above is remembered between frames: moving an element, or a canvas coming or going, must show at once.
TEST_F(UiRectTest, TheCanvasAboveFollowsMovesAndCanvasesComingAndGoing) {
  RectTransform& inner = element({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform& label = element({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &inner);
  EXPECT_EQ(label.canvas(), &canvas);

  Canvas& other = createCanvas(scene(), "other", {800, 600});
  inner.transform().setParent(&other.transform());
  EXPECT_EQ(label.canvas(), &other);

  RectTransform& loose = createUIObject(scene(), "loose");
  inner.transform().setParent(&loose.transform());
  EXPECT_EQ(label.canvas(), nullptr);
  Canvas& added = loose.object().addComponent<Canvas>();
  EXPECT_EQ(label.canvas(), &added);
  added.destroy();
  frames(1);
  EXPECT_EQ(label.canvas(), nullptr);

  // The topmost canvas wins, also when one is put above another.
  loose.transform().setParent(&other.transform());
  EXPECT_EQ(label.canvas(), &other);

  // A plain object (no rectangle) between the element and its canvas.
  SceneObject& plain = scene().createObject("plain", &other.transform());
  inner.transform().setParent(&plain.transform());
  EXPECT_EQ(label.canvas(), &other);
}

TEST_F(UiRectTest, ScaleFactorFollowsTheScreenByTheMatchWeight) {
  CanvasScaler& scaler = *canvas.object().getComponent<CanvasScaler>();
  struct Case {
    int width, height;
    float match, factor;
  } cases[] = {
      {1600, 900, 0, 2},      // width 1600 / 800
      {1600, 900, 1, 1.5f},   // height 900 / 600
      {1600, 900, 0.5f, std::sqrt(3.0f)},  // half way on a log scale: sqrt(2 × 1.5)
      {800, 1200, 0, 1},
      {800, 1200, 1, 2},
  };
  for (const Case& c : cases) {
    engine.device().setScreenSize(c.width, c.height);
    scaler.matchWidthOrHeight = c.match;
    canvas.fitToScreen();
    EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
    EXPECT_NEAR(canvas.size().x, c.width / c.factor, 1e-2f);
    EXPECT_NEAR(canvas.size().y, c.height / c.factor, 1e-2f);
  }
  scaler.referenceResolution = {200, 300};  // a layout made for another screen
  EXPECT_NEAR(canvas.scaleFactor(), 4, 1e-4f);
}

TEST_F(UiRectTest, AnchorsAndPivotsPlaceElementsOnLandscapeAndPortraitScreens) {
  // A badge in the top-right corner, its pivot in its own top-right corner, 10 in and 20 down.
  RectTransform& corner = element({1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50});
  // A bar along the bottom half: stretched, inset 10 on each side.
  RectTransform& bar = element({0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  bar.setOffsetMin({10, 10});
  bar.setOffsetMax({-10, -10});
  // A centred box whose pivot is its lower-left corner: the corner sits on the centre, offset by (5, 5).
  RectTransform& centred = element({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {5, 5}, {40, 30});

  struct Screen {
    int width, height;
    float s;  // expected scale factor
  } screens[] = {{1600, 900, 2}, {800, 450, 1}, {800, 1200, 1}, {400, 900, 0.5f}};
  for (const Screen& sc : screens) {
    SCOPED_TRACE(std::to_string(sc.width) + "x" + std::to_string(sc.height));
    engine.device().setScreenSize(sc.width, sc.height);
    frames(1);
    float w = sc.width / sc.s, h = sc.height / sc.s;  // the canvas in units
    expectRect(corner.screenRect(), {(w - 110) * sc.s, (h - 70) * sc.s, 100 * sc.s, 50 * sc.s});
    expectRect(bar.screenRect(), {10 * sc.s, 10 * sc.s, (w - 20) * sc.s, (h / 2 - 20) * sc.s});
    expectRect(centred.screenRect(), {(w / 2 + 5) * sc.s, (h / 2 + 5) * sc.s, 40 * sc.s, 30 * sc.s});
  }
}

TEST_F(UiRectTest, ChildrenFollowAResizedParentAndKeepTheirAnchoredPosition) {
  RectTransform& panel = element({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
  RectTransform& child = element({1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {30, -20}, &panel);
  engine.device().setScreenSize(800, 600);
  frames(1);
  expectRect(child.screenRect(), {265, 110, 30, 80});
  panel.setSizeDelta({400, 300});
  expectRect(child.screenRect(), {465, 110, 30, 280});
  EXPECT_EQ(child.anchoredPosition(), Vec2(-5, 0));
}

TEST_F(UiRectTest, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
  engine.device().setScreenSize(800, 600);
  RectTransform& a = element({0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
  RectTransform& b = element({1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {10, 10});
  frames(1);
  Vec3 before = a.position();
  // Re-parenting with the world position kept: the element stays put, its anchored position is now b's frame.
  a.transform().setParent(&b.transform(), true);
  EXPECT_NEAR(a.position().x, before.x, 1e-3f);
  EXPECT_NEAR(a.position().y, before.y, 1e-3f);
  // Anchored at b's lower-left corner (−5, −5 from b's centre at 700, 500).
  EXPECT_NEAR(a.anchoredPosition().x, 100 - 695, 1e-3f);
  EXPECT_NEAR(a.anchoredPosition().y, 100 - 495, 1e-3f);
  // A resize of the new parent keeps that anchored position and moves the element with the corner.
  b.setSizeDelta({110, 10});
  EXPECT_NEAR(a.anchoredPosition().x, -595, 1e-3f);
  EXPECT_NEAR(a.position().x, 700 - 55 - 595, 1e-3f);
  a.transform().setPosition({400, 300, 0});
  EXPECT_NEAR(a.anchoredPosition().x, 400 - 645, 1e-3f);
  EXPECT_NEAR(a.anchoredPosition().y, 300 - 495, 1e-3f);
  frames(1);
  EXPECT_NEAR(a.position().x, 400, 1e-3f);
  EXPECT_NEAR(a.position().y, 300, 1e-3f);
}

TEST_F(UiRectTest, ScaledAndRotatedElementsReportTheirScreenArea) {
  engine.device().setScreenSize(800, 600);
  RectTransform& r = element({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20});
  r.transform().setLocalScale({2, 2, 1});
  expectRect(r.screenRect(), {300, 280, 200, 40});
  r.transform().setLocalEulerAngles({0, 0, 90});
  Rect rotated = r.screenRect();
  EXPECT_NEAR(rotated.width, 40, 1e-3f);
  EXPECT_NEAR(rotated.height, 200, 1e-3f);
  EXPECT_TRUE(r.containsScreenPoint({410, 390}));
  EXPECT_FALSE(r.containsScreenPoint({430, 300}));
}

}  // namespace
