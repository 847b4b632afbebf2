// What the drawing backend relies on in the engine's render data and frame.
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/texture.h"
#include "support/engine_fixture.h"

namespace {

TEST(RenderDataVersionTest, VersionsNeverRepeatAcrossObjectsSoAReusedAddressIsNoticed) {
  uint64_t first = 0;
  {
    Mesh mesh;
    first = mesh.version();
  }
  Mesh next;  // quite possibly at the same address
  EXPECT_NE(next.version(), first);
  uint64_t before = next.version();
  next.markChanged();
  EXPECT_NE(next.version(), before);
  Texture a, b;
  EXPECT_NE(a.version(), b.version());
  Material m;
  auto copy = m.clone();
  EXPECT_NE(copy->version(), m.version());
}

class OverlayFrameTest : public EngineTest {};

TEST_F(OverlayFrameTest, OverlayBatchesLastOneFrame) {
  Mesh quad;
  struct Submitter : Component {
    Mesh* mesh = nullptr;
    bool submit = true;
    void update() override {
      OverlayBatch batch;
      batch.mesh = mesh;
      if (submit) scene().service<OverlayList>().add(batch);
    }
  };
  auto& submitter = createObject("interface").addComponent<Submitter>();
  submitter.mesh = &quad;
  frames(3);
  EXPECT_EQ(scene().service<OverlayList>().batches().size(), 1u);  // kept for whoever looks after the frame
  submitter.submit = false;
  frames(1);
  EXPECT_TRUE(scene().service<OverlayList>().batches().empty());
}

// A platform that has an opinion about the data folder.
class OpinionatedPlatform : public NullPlatform {
 public:
  void describe(Device& device) override { device.dataFolder = "platform-folder"; }
};

TEST(EngineDataFolderTest, TheCommandLineFolderWinsOverThePlatformDefault) {
  EngineOptions options;
  options.dataFolder = "given-folder";
  Engine given(options, std::make_unique<OpinionatedPlatform>());
  EXPECT_EQ(given.device().dataFolder, "given-folder");
}

TEST(EngineDataFolderTest, WithoutOneThePlatformChooses) {
  Engine chosen(EngineOptions{}, std::make_unique<OpinionatedPlatform>());
  EXPECT_EQ(chosen.device().dataFolder, "platform-folder");
}

}  // namespace
