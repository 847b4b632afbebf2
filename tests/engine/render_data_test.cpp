// What the drawing backend relies on in the engine's render data and frame.
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/particles.h"
#include "engine/random.h"
#include "engine/render/texture.h"
#include "support/engine_fixture.h"

namespace {

// Only inequality is asserted: a version says whether something changed, and the test promises no
// order or step size between two numbers.
TEST(RenderDataVersionTest, VersionsNeverRepeatAcrossObjectsSoAReusedAddressIsNoticed) {
  uint64_t first = 0;
  {
    // The inner scope destroys this mesh before the next is built, so its storage can be reused.
    // The number is copied out first because it must outlive the mesh.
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

// The first request for an unknown name registers it, and later requests return the same id. An
// empty name gives the same "none" as a default-constructed property.
TEST(MaterialPropertyTest, ANameKeepsOneIdAndTheEnginesOwnAreKnownFromTheStart) {
  EXPECT_EQ(MaterialProperty::id("_Color"), MaterialProperty::color);
  EXPECT_EQ(MaterialProperty::id("_Cull"), MaterialProperty::cull);
  MaterialProperty sway = MaterialProperty::id("_TestSway");
  EXPECT_EQ(MaterialProperty::id("_TestSway"), sway);
  EXPECT_NE(MaterialProperty::id("_TestSwing"), sway);
  EXPECT_EQ(sway.name(), "_TestSway");
  EXPECT_TRUE(MaterialProperty::id("").isNone());
  EXPECT_TRUE(MaterialProperty().isNone());
}

TEST(MaterialTest, ValuesAreKeptByIdAndKindAndACloneHasItsOwnCopy) {
  const MaterialProperty glow = MaterialProperty::id("_TestGlow");
  Material m;
  m.setFloat(glow, 2);
  m.setVector(glow, {1, 2, 3, 4});
  EXPECT_TRUE(m.hasFloat(glow));
  EXPECT_FALSE(m.hasColor(glow));
  // With no colour set under this id, the lookup falls back to the vector. Once a colour is set
  // below, its four channels come back as a Vec4 instead.
  EXPECT_EQ(m.findColorOrVector(glow), Vec4(1, 2, 3, 4));
  m.setColor(glow, Color{0, 1, 0, 1});
  EXPECT_EQ(m.findColorOrVector(glow), Vec4(0, 1, 0, 1)) << "a colour wins over a vector of its name";
  EXPECT_FLOAT_EQ(m.getFloat(glow), 2) << "kinds are apart";
  EXPECT_FALSE(m.findColorOrVector(MaterialProperty::id("_TestUnset")));
  m.setFloat(MaterialProperty(), 1);
  EXPECT_FALSE(m.hasProperty(MaterialProperty())) << "none is never stored";

  // Read after all the setters above, so that only setStencil can account for the difference.
  uint64_t before = m.version();
  m.setStencil({1, StencilCompare::equal, StencilOp::keep});
  EXPECT_NE(m.version(), before) << "a stencil change is an edit";

  auto copy = m.clone();
  EXPECT_EQ(copy->stencil(), m.stencil());
  copy->setFloat(glow, 3);
  EXPECT_FLOAT_EQ(copy->getFloat(glow), 3);
  EXPECT_FLOAT_EQ(m.getFloat(glow), 2);
}

class OverlayFrameTest : public EngineTest {};

// The component adds one batch per update, so three frames would leave three if the list were not
// emptied in between. The last frame's batch stays readable until the next frame runs.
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
  // This overwrites the folder unconditionally, so a folder given in the options has to take
  // precedence over what is written here.
  void describe(Device& device) override { device.dataFolder = "platform-folder"; }
};

// Decoration with a source of its own: the game's draws stay what they were without it, and two emitters with
// one seed make the same particles.
class ParticleRandomTest : public EngineTest {};

TEST_F(ParticleRandomTest, AnEmitterWithItsOwnSeedLeavesTheEnginesSequenceAlone) {
  // Never drawn from, so it keeps the starting state of seed 1. The comparison relies on the
  // engine starting from that same seed.
  Random fresh(1);
  auto emitter = [&](const char* name) -> ParticleSystem& {
    auto& p = createObject(name).addComponent<ParticleSystem>();
    p.ownRandomSeed = 7;
    // Once stopped, the emitter gains no particles beyond those emit() asks for, which keeps the
    // count at exactly 20 after ten frames.
    p.stop();
    return p;
  };
  ParticleSystem& a = emitter("a");
  ParticleSystem& b = emitter("b");
  a.emit(20);
  b.emit(20);
  frames(10);
  EXPECT_EQ(engine.random().state(), fresh.state()) << "no draw from the engine's source";
  // ASSERT ends the test on a wrong count, before the loop indexes twenty particles.
  ASSERT_EQ(a.particleCount(), 20);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_EQ(a.particles()[i].size, b.particles()[i].size);
  }

  // Created only after the state comparison above, since its draws move the engine's sequence.
  auto& shared = createObject("shared").addComponent<ParticleSystem>();
  shared.stop();
  shared.emit(1);
  EXPECT_NE(engine.random().state(), fresh.state()) << "without a seed it draws from the engine's";
}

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
