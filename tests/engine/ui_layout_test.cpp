// Layout groups: rows and columns with padding, spacing, alignment and controlled child sizes.
#include <gtest/gtest.h>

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
  g.padding = {10, 20, 5, 0};
  g.spacing = 4;
  RectTransform& a = child(g, {50, 30});
  RectTransform& hidden = child(g, {50, 30});
  RectTransform& b = child(g, {80, 20});
  hidden.object().setActive(false);
  frames(1);
  // Top of the group is y = 300; children keep their sizes and sit at the left padding.
  EXPECT_EQ(a.screenRect(), (Rect{110, 265, 50, 30}));
  EXPECT_EQ(b.screenRect(), (Rect{110, 241, 80, 20}));
  EXPECT_EQ(g.preferredSize(), (Vec2{80 + 30, 30 + 4 + 20 + 5}));

  g.childAlignment = TextAnchor::lowerRight;
  frames(1);
  EXPECT_EQ(b.screenRect(), (Rect{400 - 20 - 80, 100, 80, 20}));
  EXPECT_EQ(a.screenRect(), (Rect{400 - 20 - 50, 124, 50, 30}));

  g.childAlignment = TextAnchor::middleCenter;
  g.reverseArrangement = true;
  frames(1);
  // Run of 54 units centred in the 195 inside the padding: b on top now.
  float top = 300 - 5 - (195 - 54) / 2.0f;
  EXPECT_NEAR(b.screenRect().yMax(), top, 1e-3f);
  EXPECT_NEAR(a.screenRect().y, top - 54, 1e-3f);
  EXPECT_NEAR(b.screenRect().center().x, 100 + 10 + 270 / 2.0f, 1e-3f);
}

TEST_F(UiLayoutTest, RowSharesWidthWhenItControlsAndExpandsChildren) {
  auto& g = group<HorizontalLayoutGroup>();
  g.spacing = 10;
  g.childControlWidth = g.childControlHeight = true;
  g.childForceExpandWidth = g.childForceExpandHeight = true;
  RectTransform& a = child(g, {0, 0});
  RectTransform& b = child(g, {0, 0});
  LayoutElement& fixed = b.object().addComponent<LayoutElement>();
  fixed.preferredWidth = 90;
  RectTransform& ignored = child(g, {7, 7});
  ignored.object().addComponent<LayoutElement>().ignoreLayout = true;
  frames(1);
  // 300 − 10 spacing − 90 preferred leaves 200 to share: 100 each.
  EXPECT_EQ(a.screenRect(), (Rect{100, 100, 100, 200}));
  EXPECT_EQ(b.screenRect(), (Rect{210, 100, 190, 200}));
  EXPECT_EQ(ignored.sizeDelta(), (Vec2{7, 7}));

  // Too little room: preferred sizes shrink towards their minimums.
  fixed.minWidth = 40;
  fixed.preferredWidth = 400;
  frames(1);
  EXPECT_NEAR(b.size().x, 40 + (400 - 40) * (290 - 40) / 360.0f, 1e-3f);
  EXPECT_NEAR(a.size().x, 0, 1e-3f);
}

TEST_F(UiLayoutTest, TextChildrenTakeTheirPreferredHeight) {
  auto& g = group<VerticalLayoutGroup>();
  g.childControlHeight = true;
  g.childControlWidth = true;
  g.childForceExpandWidth = true;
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

}  // namespace
