// Draw batches kept from frame to frame: what reaches the screen after any change is what a fresh build draws, a
// still interface writes nothing, and a moving element rewrites only its own vertices.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/overlay.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace {

// What one frame submitted, copied out: the batches' looks and every vertex.
struct Drawn {
  // Holds copies, not references, because the live meshes are rewritten by later frames and a kept
  // picture must not change with them.
  struct Batch {
    const Texture* texture;
    bool clipped;
    Rect clip;
    std::vector<Vec3> vertices;
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<uint32_t> indices;
    // Compares floats exactly and textures by pointer, so a kept batch has to equal a fresh one to
    // the last bit.
    bool operator==(const Batch&) const = default;
  };
  std::vector<Batch> batches;
  bool operator==(const Drawn&) const = default;
};

class UiBatchesTest : public EngineTest {
 protected:
  // The canvas is already there, as member initialisers run before this body. The order of
  // creation is the drawing order: the badge comes last and outside the panel, which the vertex
  // counts below depend on.
  UiBatchesTest() {
    engine.device().setScreenSize(800, 600);
    RectTransform& root = canvas.rectTransform();
    panel = &make<Image>(root, "panel", {0, 0}, {400, 300});
    panel->setSprite(sprite("panel"));
    panel->setType(Image::Type::sliced);
    group = &panel->object().addComponent<CanvasGroup>();
    left = &make<Image>(panel->rectTransform(), "left", {-100, 0}, {60, 60});
    right = &make<Image>(panel->rectTransform(), "right", {100, 0}, {60, 60});
    coin = &make<Image>(panel->rectTransform(), "coin", {0, 80}, {40, 40});
    coin->setSprite(sprite("coin"));
    label = &make<Text>(panel->rectTransform(), "label", {0, -80}, {300, 50});
    label->setText("Level 7");
    badge = &make<Image>(root, "badge", {300, 250}, {50, 50});
  }

  template <class G>
  G& make(RectTransform& parent, const std::string& name, Vec2 position, Vec2 size) {
    RectTransform& r = createUIObject(scene(), name, &parent);
    r.setAnchoredPosition(position);
    r.setSizeDelta(size);
    return r.object().addComponent<G>();
  }
  std::shared_ptr<const Sprite> sprite(const char* name) { return engine.shared<UiAssets>().icons()->sprite(name); }
  UiSystem& ui() { return scene().service<UiSystem>(); }
  Drawn drawn() {
    Drawn d;
    // An unclipped batch gets an empty rectangle, so a clip value that has no effect cannot make
    // two equal pictures differ.
    for (const OverlayBatch& b : scene().service<OverlayList>().batches())
      d.batches.push_back({b.texture.get(), b.clipped, b.clipped ? b.clip : Rect{}, b.mesh->vertices, b.mesh->colors,
                           b.mesh->uv, b.mesh->triangles(0)});
    return d;
  }

  Canvas& canvas = createCanvas(scene(), "canvas", {800, 600});
  Image* panel = nullptr;
  CanvasGroup* group = nullptr;
  Image *left = nullptr, *right = nullptr, *coin = nullptr, *badge = nullptr;
  Text* label = nullptr;
};

TEST_F(UiBatchesTest, EveryChangeDrawsWhatAFreshBuildDraws) {
  // The changes pile up on one interface and are not undone, so their order matters: "shown again"
  // needs "hidden" before it, and "mask moved" needs "masked".
  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"moved", [&] { left->rectTransform().setAnchoredPosition({-120, 10}); }},
      {"parent scaled", [&] { panel->transform().setLocalScale({1.5f, 1.5f, 1}); }},
      {"faded", [&] { group->alpha = 0.4f; }},
      {"tinted", [&] { right->setTint({1, 0, 0, 1}); }},
      {"recoloured", [&] { right->setColor({0, 0, 1, 0.5f}); }},
      {"new sprite", [&] { coin->setSprite(sprite("circle")); }},
      {"lettering first", [&] { label->transform().setAsFirstSibling(); }},
      {"longer text", [&] { label->setText("Level 12 of 40"); }},
      {"shorter text", [&] { label->setText("Level 9"); }},
      {"same length text", [&] { label->setText("Level 13 of 40"); }},
      {"resized", [&] { right->rectTransform().setSizeDelta({90, 30}); }},
      {"another shape", [&] { left->setSprite(sprite("panel")); left->setType(Image::Type::sliced); }},
      {"hidden", [&] { coin->object().setActive(false); }},
      {"shown again", [&] { coin->object().setActive(true); }},
      {"disabled", [&] { right->setEnabled(false); }},
      {"reordered", [&] { left->transform().setAsLastSibling(); }},
      {"faded out", [&] { left->object().addComponent<CanvasGroup>().alpha = 0; }},
      {"masked", [&] { panel->object().addComponent<RectMask>(); }},
      {"mask moved", [&] { panel->rectTransform().setAnchoredPosition({20, -30}); }},
      {"destroyed", [&] {
         coin->object().destroy();
         // Without this extra frame the coin would still be drawn in the frame that the loop
         // captures.
         frames(1);  // gone at the end of that frame
       }},
      {"canvas rescaled", [&] { engine.device().setScreenSize(1000, 600); }},
  };
  frames(2);
  Drawn before = drawn();
  for (const Change& c : changes) {
    c.make();
    frames(1);
    Drawn kept = drawn();
    // Guards the comparison below: a change with no visible effect would match a fresh build
    // without proving anything.
    EXPECT_NE(kept, before) << c.what << " shows on the screen";
    // Drops what was kept, so the next frame builds the same state from nothing and gives the
    // picture to compare with.
    ui().forgetBatches();
    frames(1);
    EXPECT_EQ(kept, drawn()) << c.what;
    before = kept;
  }
}

TEST_F(UiBatchesTest, StillInterfaceWritesNothingAndAMoveRewritesOnlyItsOwnVertices) {
  frames(2);
  std::vector<uint64_t> versions;
  // Versions are noted once the interface has settled; one that stays the same means that the
  // batch's mesh was not written.
  for (const OverlayBatch& b : scene().service<OverlayList>().batches()) versions.push_back(b.mesh->version());
  ASSERT_GE(versions.size(), 3u);
  frames(3);
  EXPECT_EQ(ui().lastFrame().verticesWritten, 0u);
  // A reference to the live list, so the checks after later frames see the new state without
  // fetching it again.
  const std::vector<OverlayBatch>& batches = scene().service<OverlayList>().batches();
  for (size_t i = 0; i < batches.size(); ++i) EXPECT_EQ(batches[i].mesh->version(), versions[i]) << "batch " << i;

  // The badge is alone in the last batch: moving it rewrites its quad and leaves the other batches' buffers alone.
  badge->rectTransform().setAnchoredPosition({280, 240});
  frames(1);
  EXPECT_EQ(ui().lastFrame().verticesWritten, 4u);
  EXPECT_EQ(ui().lastFrame().rebuilds, 0);
  // Stops the test here if the count changed, since the loop below uses the same index for both
  // lists.
  ASSERT_EQ(batches.size(), versions.size());
  // Leaves out the last batch, the badge's, which is checked on its own to have changed.
  for (size_t i = 0; i + 1 < batches.size(); ++i) EXPECT_EQ(batches[i].mesh->version(), versions[i]) << "batch " << i;
  EXPECT_NE(batches.back().mesh->version(), versions.back());

  // Fading the panel rewrites the colours of what lies under it, and nothing of the badge.
  group->alpha = 0.5f;
  frames(1);
  // Everything but the badge lies under the panel's group, so all vertices except the four of its
  // quad are written.
  EXPECT_EQ(ui().lastFrame().verticesWritten, ui().lastFrame().vertices - 4);

  // A longer text is spliced into its batch: what follows it moves along and is not written again.
  group->alpha = 1;
  label->transform().setAsFirstSibling();
  // Takes in the restored alpha and the new order first, so that the next frame's count comes from
  // the text alone.
  frames(1);
  label->setText("Level 7 of 40");
  frames(1);
  // The label's whole new mesh is written, and not one vertex of the elements drawn after it.
  EXPECT_EQ(ui().lastFrame().verticesWritten, label->mesh().vertexCount());
}

}  // namespace
