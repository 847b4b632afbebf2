// Layout groups: rows and columns with padding, spacing, alignment and controlled child sizes, laid out again
// only when something they read has changed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace {

class UiLayoutTest : public EngineTest {
 protected:
  UiLayoutTest() { engine.device().setScreenSize(800, 600); }

  Canvas& canvas = createCanvas(scene(), "canvas", {800, 600});

  // A group of 300 × 200 whose lower-left corner is at the screen's (100, 100).
  template <class G>
  G& group() {
    RectTransform& r = createUIObject(scene(), "group", &canvas.rectTransform());
    r.setAnchors({0, 0}, {0, 0});
    r.setPivot({0, 0});
    r.setAnchoredPosition({100, 100});
    r.setSizeDelta({300, 200});
    return r.object().addComponent<G>();
  }
  RectTransform& child(LayoutGroup& g, Vec2 size) {
    RectTransform& r = createUIObject(scene(), "child", &ensureRectTransform(g.object()));
    r.setSizeDelta(size);
    return r;
  }
};

TEST_F(UiLayoutTest, ColumnStacksChildrenFromTheTopWithPaddingAndSpacing) {
  auto& g = group<VerticalLayoutGroup>();
  g.setPadding({10, 20, 5, 0});
  g.setSpacing(4);
  RectTransform& a = child(g, {50, 30});
  RectTransform& hidden = child(g, {50, 30});
  RectTransform& b = child(g, {80, 20});
  hidden.object().setActive(false);
  frames(1);
  // Top of the group is y = 300; children keep their sizes and sit at the left padding.
  EXPECT_EQ(a.screenRect(), (Rect{110, 265, 50, 30}));
  EXPECT_EQ(b.screenRect(), (Rect{110, 241, 80, 20}));
  EXPECT_EQ(g.preferredSize(), (Vec2{80 + 30, 30 + 4 + 20 + 5}));

  g.setChildAlignment(TextAnchor::lowerRight);
  frames(1);
  EXPECT_EQ(b.screenRect(), (Rect{400 - 20 - 80, 100, 80, 20}));
  EXPECT_EQ(a.screenRect(), (Rect{400 - 20 - 50, 124, 50, 30}));

  g.setChildAlignment(TextAnchor::middleCenter);
  g.setReverseArrangement(true);
  frames(1);
  // Run of 54 units centred in the 195 inside the padding: b on top now.
  float top = 300 - 5 - (195 - 54) / 2.0f;
  EXPECT_NEAR(b.screenRect().yMax(), top, 1e-3f);
  EXPECT_NEAR(a.screenRect().y, top - 54, 1e-3f);
  EXPECT_NEAR(b.screenRect().center().x, 100 + 10 + 270 / 2.0f, 1e-3f);
}

TEST_F(UiLayoutTest, RowSharesWidthWhenItControlsAndExpandsChildren) {
  auto& g = group<HorizontalLayoutGroup>();
  g.setSpacing(10);
  g.setChildControl(true, true);
  g.setChildForceExpand(true, true);
  RectTransform& a = child(g, {0, 0});
  RectTransform& b = child(g, {0, 0});
  LayoutElement& fixed = b.object().addComponent<LayoutElement>();
  fixed.setPreferredWidth(90);
  RectTransform& ignored = child(g, {7, 7});
  ignored.object().addComponent<LayoutElement>().setIgnoreLayout(true);
  frames(1);
  // 300 − 10 spacing − 90 preferred leaves 200 to share: 100 each.
  EXPECT_EQ(a.screenRect(), (Rect{100, 100, 100, 200}));
  EXPECT_EQ(b.screenRect(), (Rect{210, 100, 190, 200}));
  EXPECT_EQ(ignored.sizeDelta(), (Vec2{7, 7}));

  // Too little room: preferred sizes shrink towards their minimums.
  fixed.setMinWidth(40);
  fixed.setPreferredWidth(400);
  frames(1);
  EXPECT_NEAR(b.size().x, 40 + (400 - 40) * (290 - 40) / 360.0f, 1e-3f);
  EXPECT_NEAR(a.size().x, 0, 1e-3f);
}

TEST_F(UiLayoutTest, TextChildrenTakeTheirPreferredHeight) {
  auto& g = group<VerticalLayoutGroup>();
  g.setChildControl(true, true);
  g.setChildForceExpand(true, false);
  RectTransform& title = child(g, {0, 0});
  Text& t = title.object().addComponent<Text>();
  t.setFontSize(30);
  t.setText("Title");
  RectTransform& body = child(g, {0, 0});
  Text& b = body.object().addComponent<Text>();
  b.setFontSize(20);
  b.setText("A body long enough to need several lines in a box three hundred units wide, surely.");
  frames(2);
  EXPECT_NEAR(title.size().y, t.preferredSize().y, 1e-3f);
  EXPECT_GT(title.size().y, 30);
  EXPECT_EQ(body.size().x, 300);
  EXPECT_GE(b.layout().lineCount, 2);
  EXPECT_NEAR(body.size().y, b.preferredSize().y, 1e-3f);
  EXPECT_NEAR(body.screenRect().yMax(), title.screenRect().y, 1e-3f);
}

// A row of a text, a picture and a sized box, settled: each change either lays the interface out again, with
// the row right after it, or leaves the layout alone.
class UiLayoutChangeTest : public UiLayoutTest {
 protected:
  UiLayoutChangeTest() {
    ensureRectTransform(row.object()).setSizeDelta({2000, 200});  // room for every child's preferred width
    row.setSpacing(5);
    row.setChildControl(true, true);
    label.setText("Hello");
    picture.setSprite(engine.shared<UiAssets>().icons()->sprite("coin"));
    box.setPreferredWidth(40);
    frames(3);
  }
  int layoutsNextFrame() {
    frames(1);
    return scene().service<UiSystem>().lastFrame().layouts;
  }
  // Where a row laid out from scratch would put each child, left to right in the row's units.
  void expectRowLaidOut() {
    float x = 0;
    for (Transform* t : row.transform().children()) {
      if (!t->object().activeInHierarchy()) continue;
      RectTransform& r = *t->object().getComponent<RectTransform>();
      EXPECT_NEAR(t->localPosition().x + r.rect().x, x, 1e-3f) << t->object().name();
      EXPECT_NEAR(r.size().x, layoutSizesOf(r).preferred.x, 1e-3f) << t->object().name();
      x += r.size().x + row.spacing();
    }
  }

  HorizontalLayoutGroup& row = group<HorizontalLayoutGroup>();
  Text& label = child(row, {0, 0}).object().addComponent<Text>();
  Image& picture = child(row, {0, 0}).object().addComponent<Image>();
  LayoutElement& box = child(row, {0, 0}).object().addComponent<LayoutElement>();
};

TEST_F(UiLayoutChangeTest, LaysOutAgainOnlyWhenSomethingItReadsChanged) {
  EXPECT_EQ(layoutsNextFrame(), 0);
  expectRowLaidOut();

  struct Case {
    const char* change;
    std::function<void()> apply;
    bool laysOut;
  };
  const Case cases[] = {
      {"a longer text", [&] { label.setText("Hello there"); }, true},
      {"a bigger font", [&] { label.setFontSize(50); }, true},
      {"another picture", [&] { picture.setSprite(engine.shared<UiAssets>().icons()->sprite("level")); }, true},
      {"a preferred width", [&] { box.setPreferredWidth(70); }, true},
      {"the group's spacing", [&] { row.setSpacing(12); }, true},
      {"a child hidden", [&] { picture.object().setActive(false); }, true},
      {"a child shown again", [&] { picture.object().setActive(true); }, true},
      {"a layout element off", [&] { box.setEnabled(false); }, true},
      {"a new child", [&] { child(row, {30, 30}).object().addComponent<LayoutElement>().setPreferredWidth(30); }, true},
      {"siblings reordered", [&] { label.transform().setAsLastSibling(); }, true},
      {"a child moved by its Transform", [&] { box.transform().setLocalPosition({0, 0, 0}); }, true},
      {"a child's size set by hand", [&] { box.object().getComponent<RectTransform>()->setSizeDelta({1, 1}); }, true},
      {"a bigger screen", [&] { engine.device().setScreenSize(1000, 700); }, true},
      {"the same text again", [&] { label.setText(label.text()); }, false},
      {"a colour", [&] { label.setColor(Color::hex(0xff0000)); }, false},
      {"a fill amount", [&] { picture.setFillAmount(0.5f); }, false},
      {"a child scaled", [&] { picture.transform().setLocalScale({2, 2, 1}); }, false},
      {"nothing", [] {}, false},
  };
  for (const Case& c : cases) {
    c.apply();
    EXPECT_EQ(layoutsNextFrame() > 0, c.laysOut) << c.change;
    expectRowLaidOut();
    frames(1);  // a pass that moved something is followed by one that finds nothing left to move
    EXPECT_EQ(layoutsNextFrame(), 0) << "settled after " << c.change;
  }
}

}  // namespace
