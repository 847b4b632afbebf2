// The game's shading features, drawn by the GL renderer and checked by pixels.
#include "art/game_shading.h"

#include <optional>

#include "engine/render/shader_features.h"
#include "support/gl_fixture.h"

namespace {

// Draws red walls in which some of the game's shading properties are set and compares the pixels
// with expected colours. The fixture registers the game's shading with the engine's shared
// features before the test body runs. Each table row then hands expectWalls a material factory
// made by redWith and the four colours it should see, where black is expected wherever the wall
// has not been drawn.
const Color black{0, 0, 0, 1}, red{1, 0, 0, 1}, blue{0, 0, 1, 1};

class GameShadingTest : public GlSceneTest {
 protected:
  // Registration goes through `engine`, so it comes after the base fixture's own set-up.
  void SetUp() override {
    GlSceneTest::SetUp();
    registerGameShading(engine->shared<ShaderFeatures>());
  }
};

// A red material (unlit, or transparent to blend) with some of the game's properties set.
struct Setting {
  const char* property;
  float value = 0;
  // When present it wins and `value` is ignored, which is why the vector rows pass 0 for it.
  std::optional<Vec4> vector = std::nullopt;
};
// Returns a factory rather than a material, so nothing is created until the caller runs it. The
// lambda copies both arguments because the table's temporaries are gone by then.
std::function<std::shared_ptr<Material>()> redWith(const std::string& shader, std::vector<Setting> settings) {
  return [=] {
    auto m = Material::create(shader, red);
    for (const Setting& s : settings) {
      if (s.vector)
        m->setVector(MaterialProperty::id(s.property), *s.vector);
      else
        m->setFloat(MaterialProperty::id(s.property), s.value);
    }
    return m;
  };
}

TEST_F(GameShadingTest, EachFeatureShadesByItsProperties) {
  // Pure red keeps only red's luma weight: 0.299 · 1 in each channel.
  const Color grey{0.299f, 0.299f, 0.299f, 1};  // red desaturated
  // Half danger leaves 0.5 · red + 0.5 · black; red plus a blue glow makes magenta.
  const Color halfRed{0.5f, 0, 0, 1}, magenta{1, 0, 1, 1};
  const Vec4 blueVector{0, 0, 1, 1}, far{0, 0, -100, 0}, here{0, 0, 0, 0};
  const std::string unlit = shaders::unlit, transparent = shaders::transparent;
  expectWalls({
      {"_ProgressFadein draws in along u", redWith(unlit, {{"_ProgressFadein", 0.5f}}), red, black, red, black},
      {"_Progress draws in along u", redWith(unlit, {{"_Progress", 0}}), black, black, black, black},
      {"_ProgressFadein before _Progress", redWith(unlit, {{"_Progress", 0}, {"_ProgressFadein", 1}}), red, red, red,
       red},
      {"_AlphaOffset -5 is gone", redWith(transparent, {{"_AlphaOffset", -5}}), black, black, black, black},
      {"_AlphaOffset 40 is opaque", redWith(transparent, {{"_AlphaOffset", 40}}), red, red, red, red},
      {"_GreyDistance 0 desaturates everything", redWith(unlit, {{"_GreyOrigin", 0, far}, {"_GreyDistance", 0}}),
       grey, grey, grey, grey},
      {"_GreyDistance keeps colour near its origin", redWith(unlit, {{"_GreyOrigin", 0, here}, {"_GreyDistance", 50}}),
       red, red, red, red},
      {"_GreyOrigin alone leaves the colour", redWith(unlit, {{"_GreyOrigin", 0, far}}), red, red, red, red},
      {"_GlowColor adds light", redWith(unlit, {{"_GlowColor", 0, blueVector}}), magenta, magenta, magenta, magenta},
      {"_DangerLevel blends to black", redWith(unlit, {{"_DangerLevel", 0.5f}}), halfRed, halfRed, halfRed, halfRed},
      {"_DarkColor is what danger blends to", redWith(unlit, {{"_DangerLevel", 1}, {"_DarkColor", 0, blueVector}}),
       blue, blue, blue, blue},
      {"glow lights what danger darkened", redWith(unlit, {{"_DangerLevel", 1}, {"_GlowColor", 0, blueVector}}), blue,
       blue, blue, blue},
  });
}

}  // namespace
