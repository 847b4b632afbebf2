// Graphics: meshes rebuilt only when marked, batches submitted in drawing order, and the shapes images make.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/overlay.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"
#include "support/overlay_raster.h"

namespace {

// A plain quad over its rectangle, counting its builds.
class Quad : public Graphic {
 protected:
  void populateMesh(UIMesh& mesh) override {
    Rect r = rectTransform().rect();
    mesh.addQuad(mesh.part(nullptr), {r.x, r.y}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, color());
  }
};

class UiGraphicTest : public EngineTest {
 protected:
  UiGraphicTest() { engine.device().setScreenSize(800, 600); }

  Canvas& canvas = createCanvas(scene(), "canvas", {800, 600});

  template <class G = Quad>
  G& make(Vec2 position, Vec2 size, RectTransform* parent = nullptr, const std::string& name = "graphic") {
    RectTransform& r = createUIObject(scene(), name, parent ? parent : &canvas.rectTransform());
    r.setAnchoredPosition(position);
    r.setSizeDelta(size);
    return r.object().addComponent<G>();
  }
  const std::vector<OverlayBatch>& batches() { return scene().service<OverlayList>().batches(); }
  // The screen box of a batch's vertices.
  static Rect boxOf(const Mesh& m) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec3 v : m.vertices) {
      x0 = std::min(x0, v.x);
      y0 = std::min(y0, v.y);
      x1 = std::max(x1, v.x);
      y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

TEST_F(UiGraphicTest, MeshIsRebuiltOnlyWhenMarkedDirtyOrResized) {
  Quad& q = make({0, 0}, {100, 50});
  frames(1);
  EXPECT_EQ(q.rebuildCount(), 1);
  // Moving, scaling, tinting and fading leave the mesh alone.
  frames(3);
  q.rectTransform().setAnchoredPosition({30, 40});
  q.transform().setLocalScale({2, 2, 1});
  q.setTint({1, 0, 0, 1});
  q.object().addComponent<CanvasGroup>().alpha = 0.5f;
  q.setColor(q.color());
  frames(2);
  EXPECT_EQ(q.rebuildCount(), 1);
  EXPECT_NEAR(boxOf(*batches().at(0).mesh).center().x, 400 + 30, 1e-3f);  // but it is drawn where it now is
  EXPECT_NEAR(batches().at(0).mesh->colors.at(0).a, 0.5f, 1e-6f);

  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"marked dirty", [&] { q.setVerticesDirty(); }},
      {"new colour", [&] { q.setColor({0, 1, 0, 1}); }},
      {"resized", [&] { q.rectTransform().setSizeDelta({120, 50}); }},
  };
  int expected = q.rebuildCount();
  for (const Step& s : steps) {
    s.change();
    frames(2);
    EXPECT_EQ(q.rebuildCount(), ++expected) << s.what;
  }
  // Stretched over the canvas, it is rebuilt when the screen changes the canvas's size in units.
  q.rectTransform().stretch();
  frames(1);
  expected = q.rebuildCount();
  engine.device().setScreenSize(1000, 600);  // matched by width: 800 × 480 units
  frames(2);
  EXPECT_EQ(q.rebuildCount(), expected + 1);
}

TEST_F(UiGraphicTest, TextRebuildsForNewTextOrPixelScaleOnly) {
  Text& t = make<Text>({0, 0}, {300, 60});
  t.setText("Level 7");
  frames(1);
  int built = t.rebuildCount();
  t.setText("Level 7");
  frames(2);
  EXPECT_EQ(t.rebuildCount(), built);
  t.setText("Level 8");
  frames(1);
  EXPECT_EQ(t.rebuildCount(), ++built);
  engine.device().setScreenSize(1600, 1200);  // scale factor 2: glyphs are rasterised again, larger
  frames(1);
  EXPECT_EQ(t.rebuildCount(), ++built);
}

TEST_F(UiGraphicTest, BatchesFollowDrawingOrderAndMergeAlikeNeighbours) {
  Quad& back = make({0, 0}, {400, 400}, nullptr, "back");
  Quad& a = make({-50, 0}, {20, 20}, &back.rectTransform(), "a");
  make({50, 0}, {20, 20}, &back.rectTransform(), "b");
  Canvas& top = createCanvas(scene(), "top", {800, 600});
  top.sortingOrder = 5;
  RectTransform& over = createUIObject(scene(), "over", &top.rectTransform());
  over.setSizeDelta({10, 10});
  Image& image = over.object().addComponent<Image>();
  image.setSprite(engine.shared<UiAssets>().icons()->sprite("coin"));
  canvas.sortingOrder = 1;
  frames(1);
  // Untextured quads of one canvas share a batch: back first, then its children.
  ASSERT_EQ(batches().size(), 2u);
  EXPECT_EQ(batches()[0].texture, nullptr);
  EXPECT_EQ(batches()[0].mesh->vertices.size(), 12u);
  EXPECT_EQ(boxOf(*batches()[0].mesh), (Rect{200, 100, 400, 400}));
  EXPECT_EQ(batches()[1].texture, image.sprite()->texture);  // the later canvas draws on top

  // A different texture between them splits the run; an inactive or invisible element is not drawn.
  a.object().addComponent<CanvasGroup>().alpha = 0;
  RectTransform& middle = createUIObject(scene(), "middle", &back.rectTransform());
  middle.transform().setSiblingIndex(1);
  middle.object().addComponent<Image>().setSprite(image.sprite());
  frames(1);
  ASSERT_EQ(batches().size(), 4u);
  EXPECT_EQ(batches()[0].mesh->vertices.size(), 4u);  // back ("a" is faded out)
  EXPECT_EQ(batches()[1].texture, image.sprite()->texture);
  EXPECT_EQ(batches()[2].mesh->vertices.size(), 4u);  // "b"
  back.object().setActive(false);
  frames(1);
  EXPECT_EQ(batches().size(), 1u);
}

TEST_F(UiGraphicTest, MaskClipsTheBatchesBelowIt) {
  Quad& panel = make({0, 0}, {200, 100});
  panel.object().addComponent<RectMask>();
  make({150, 0}, {100, 100}, &panel.rectTransform());
  frames(1);
  // The panel lies inside its own mask, so both share one clipped batch.
  ASSERT_EQ(batches().size(), 1u);
  EXPECT_TRUE(batches()[0].clipped);
  EXPECT_EQ(batches()[0].clip, (Rect{300, 250, 200, 100}));
  EXPECT_EQ(batches()[0].mesh->vertices.size(), 8u);
  make({0, 200}, {10, 10});  // outside the panel: not clipped
  frames(1);
  ASSERT_EQ(batches().size(), 2u);
  EXPECT_FALSE(batches()[1].clipped);
}

// A run whose frames no one looks at: the interface is laid out and its buttons work, but nothing is built to draw.
TEST(UiWithoutDrawingTest, LaysOutAndTakesClicksButBuildsNoMeshes) {
  EngineOptions options;
  options.dataFolder = freshTestFolder("skylanes").string();
  options.drawFrames = false;
  Engine engine(options);
  engine.device().setScreenSize(800, 600);
  Scene& scene = engine.scene();
  Canvas& canvas = createCanvas(scene, "canvas", {800, 600});
  RectTransform& column = createUIObject(scene, "column", &canvas.rectTransform());
  column.setSizeDelta({200, 200});
  column.object().addComponent<VerticalLayoutGroup>();
  RectTransform& row = createUIObject(scene, "row", &column);
  row.setSizeDelta({200, 50});
  Quad& quad = row.object().addComponent<Quad>();
  int clicks = 0;
  row.object().addComponent<Button>().onClick.addListener([&] { ++clicks; });
  engine.step();
  EXPECT_EQ(row.screenRect(), (Rect{300, 350, 200, 50})) << "laid out at the top of its column";
  Vec2 middle = row.screenRect().center();
  engine.input().push(TouchEvent{0, TouchPhase::began, middle});
  engine.step();
  engine.input().push(TouchEvent{0, TouchPhase::ended, middle});
  engine.step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(quad.rebuildCount(), 0);
  EXPECT_TRUE(scene.service<OverlayList>().batches().empty());
}

class UiImageTest : public UiGraphicTest {
 protected:
  // A 64 × 64 texture with one sprite of 16-pixel borders.
  std::shared_ptr<const Sprite> slicedSprite() {
    auto texture = Texture::solid(Color::white(), 64);
    auto s = std::make_shared<Sprite>();
    s->name = "panel";
    s->texture = texture;
    s->rect = {0, 0, 64, 64};
    s->border = {16, 16, 16, 16};
    return s;
  }
  std::vector<Vec2> positions(Image& image) {
    std::vector<Vec2> out;
    for (const UIMeshPart& p : image.mesh().parts())
      for (const UIVertex& v : p.vertices) out.push_back(v.position);
    return out;
  }
};

TEST_F(UiImageTest, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
  Image& image = make<Image>({0, 0}, {200, 100});
  image.setSprite(slicedSprite());
  image.setType(Image::Type::sliced);
  std::vector<Vec2> p = positions(image);
  ASSERT_EQ(p.size(), 36u);  // nine quads
  std::vector<float> xs;
  for (Vec2 v : p) xs.push_back(v.x);
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-100, -84, 84, 100}));
  // Too small for its borders: they shrink evenly.
  image.rectTransform().setSizeDelta({16, 100});
  xs.clear();
  for (Vec2 v : positions(image)) xs.push_back(v.x);
  EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), -8);
  EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 8);
  image.setFillCenter(false);
  image.rectTransform().setSizeDelta({200, 100});
  EXPECT_EQ(positions(image).size(), 32u);
}

TEST_F(UiImageTest, FilledImagesCoverTheirFraction) {
  Image& image = make<Image>({0, 0}, {100, 100});
  image.setType(Image::Type::filled);
  auto extent = [&] {
    std::vector<Vec2> p = positions(image);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 v : p) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  };
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    Rect covered;
  } cases[] = {
      {Image::FillMethod::horizontal, 0, 0.25f, {-50, -50, 25, 100}},
      {Image::FillMethod::horizontal, 1, 0.25f, {25, -50, 25, 100}},
      {Image::FillMethod::vertical, 0, 0.5f, {-50, -50, 100, 50}},
      {Image::FillMethod::vertical, 1, 0.1f, {-50, 40, 100, 10}},
      {Image::FillMethod::radial360, 2, 0.25f, {0, 0, 50, 50}},    // from the top, clockwise: the upper-right quarter
      {Image::FillMethod::radial360, 0, 0.5f, {-50, -50, 50, 100}},  // from the bottom, clockwise: the left half
      {Image::FillMethod::radial360, 2, 1.0f, {-50, -50, 100, 100}},
  };
  for (const Case& c : cases) {
    image.setFillMethod(c.method);
    image.setFillOrigin(c.origin);
    image.setFillAmount(c.amount);
    Rect r = extent();
    EXPECT_NEAR(r.x, c.covered.x, 1e-3f) << static_cast<int>(c.method) << " " << c.origin << " " << c.amount;
    EXPECT_NEAR(r.y, c.covered.y, 1e-3f);
    EXPECT_NEAR(r.width, c.covered.width, 1e-3f);
    EXPECT_NEAR(r.height, c.covered.height, 1e-3f);
  }
  image.setFillClockwise(false);
  image.setFillOrigin(2);
  image.setFillAmount(0.25f);
  EXPECT_NEAR(extent().x, -50, 1e-3f);  // anticlockwise from the top: the upper-left quarter
  image.setFillAmount(0);
  EXPECT_TRUE(positions(image).empty());
}

}  // namespace

namespace {

class UiDrawTest : public UiGraphicTest {
 protected:
  OverlayPicture picture() {
    frames(1);
    OverlayPicture p(800, 600, Color::white());
    p.draw(batches());
    return p;
  }
  static bool dark(Color c) { return c.r + c.g + c.b < 1.5f; }
};

TEST_F(UiDrawTest, TextAndPicturesReachTheScreenTheRightWayUp) {
  Text& text = make<Text>({-200, 0}, {300, 300});
  text.setFontSize(200);
  text.setColor(Color::black());
  text.setText("L");
  Image& pin = make<Image>({200, 0}, {96, 96});
  pin.setSprite(engine.shared<UiAssets>().icons()->sprite("level"));
  OverlayPicture p = picture();

  // The letter: a stem on the left over its full height, a foot along the bottom, nothing up on the right.
  int x0 = 800, x1 = -1, y0 = 600, y1 = -1;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 500; ++x)
      if (dark(p.at(x, y))) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  ASSERT_GT(x1 - x0, 40);
  ASSERT_GT(y1 - y0, 100);
  EXPECT_TRUE(dark(p.at(x0 + 5, (y0 + y1) / 2)));           // stem
  EXPECT_TRUE(dark(p.at((x0 + x1) / 2 + 10, y0 + 5)));      // foot
  EXPECT_FALSE(dark(p.at(x1 - 5, y1 - 5)));                 // top right is empty
  EXPECT_FALSE(dark(p.at((x0 + x1) / 2 + 10, (y0 + y1) / 2)));

  // The map pin: its round head up, its point down (the sprite's centre is at screen 600, 300).
  Color head = p.at(600 + 18, 300 + 30), beside = p.at(600 + 18, 300 - 30);
  EXPECT_GT(head.r, 0.8f);
  EXPECT_LT(head.g, 0.5f);  // red
  EXPECT_EQ(beside, Color::white());
}

}  // namespace
