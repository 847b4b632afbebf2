// Lettering of a text: layout along -x, squeezing, centring, inflation, the chained copy and missing letters.
#include "anim/text_mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "anim/letter_fixtures.h"
#include "engine/render/renderer.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

class TextMeshTest : public EngineTest {
 protected:
  TextMesh& lettering(const std::string& text) {
    auto& t = createObject("sign").addComponent<TextMesh>();
    t.letters = boxLetters({{"a", 0.3f}, {"b", 0.5f}, {"c", 0.4f}, {"å", 0.3f}});
    t.text = text;
    return t;
  }
};

TEST_F(TextMeshTest, FixedAdvancesPlaceCharactersHalfAUnitApartTowardsMinusXWhateverTheirCase) {
  for (const char* text : {"ab c", "AB C"}) {
    TextMesh& t = lettering(text);
    t.proportionalSpacing = true;  // every character advances by defaultCharacterWidth 0.4, plus 0.1 spacing
    ASSERT_TRUE(t.generateMesh()) << text;
    EXPECT_THAT(t.characterPositions(), Pointwise(FloatNear(1e-6f), {0.0f, -0.5f, -1.0f, -1.5f})) << text;
    EXPECT_FLOAT_EQ(t.width(), 2.0f);
  }
}

TEST_F(TextMeshTest, OwnWidthsAdvanceEachCharacterAndASpaceIsHalfTheDefaultWidth) {
  TextMesh& t = lettering("ab cÅ");
  ASSERT_TRUE(t.generateMesh());
  // a 0.3, b 0.5, space 0.2, c 0.4, å 0.3, each followed by a gap of 0.1.
  EXPECT_THAT(t.characterPositions(), Pointwise(FloatNear(1e-6f), {0.0f, -0.4f, -1.0f, -1.3f, -1.8f}));
  EXPECT_FLOAT_EQ(t.width(), 2.2f);
  // One mesh of four letters (the space has none), shown by the object's renderer.
  const Mesh& merged = *t.mesh();
  EXPECT_EQ(merged.vertices.size(), 4 * 24u);
  EXPECT_NEAR(merged.bounds().min().x, -2.1f, 1e-6);
  EXPECT_NEAR(merged.bounds().max().x, 0, 1e-6);
  EXPECT_EQ(t.object().getComponent<MeshRenderer>()->mesh, t.mesh());
}

TEST_F(TextMeshTest, ATextWiderThanMaxWidthIsSqueezedAndACentredOneStaysCentred) {
  struct Case {
    bool centred;
    std::vector<float> positions;
    float minX, maxX;
  } cases[] = {
      // S = 2 against maxWidth 1: every character and gap half as wide.
      {false, {0.0f, -0.25f, -0.5f, -0.75f}, -0.95f, 0.0f},
      // Shifted by S / 2 and squeezed with the shift: the text stays about the middle (off by half a gap).
      {true, {0.5f, 0.25f, 0.0f, -0.25f}, -0.45f, 0.5f},
  };
  for (const Case& c : cases) {
    TextMesh& t = lettering("ab c");
    t.proportionalSpacing = true;
    t.maxWidth = 1;
    t.centerAlign = c.centred;
    ASSERT_TRUE(t.generateMesh());
    EXPECT_THAT(t.characterPositions(), Pointwise(FloatNear(1e-6f), c.positions)) << c.centred;
    Bounds b = t.mesh()->bounds();
    EXPECT_NEAR(b.min().x, c.minX, 1e-5) << c.centred;
    EXPECT_NEAR(b.max().x, c.maxX, 1e-5) << c.centred;
    EXPECT_NEAR(b.size().y, 1, 1e-6) << "only x is squeezed";
  }
}

TEST_F(TextMeshTest, AMissingCharacterIsLoggedAndTheShownTextStays) {
  TextMesh& t = lettering("ab");
  ASSERT_TRUE(t.generateMesh());
  uint64_t shown = t.mesh()->version();
  size_t vertices = t.mesh()->vertices.size();
  t.text = "a?b";
  EXPECT_FALSE(t.generateMesh());
  EXPECT_TRUE(log.contains("No mesh found for character '?'"));
  EXPECT_TRUE(log.contains("No mesh for character ?"));
  EXPECT_EQ(log.entries().back().level, LogLevel::error);
  EXPECT_EQ(t.mesh()->version(), shown);
  EXPECT_EQ(t.mesh()->vertices.size(), vertices);
}

TEST_F(TextMeshTest, TheChainedLetteringGetsTheSameTextAndALoopEnds) {
  TextMesh& front = lettering("abc");
  TextMesh& back = lettering("");
  back.extrudeAmount = 0.05f;
  front.childObject = &back;
  back.childObject = &front;  // a loop: each builds once
  ASSERT_TRUE(front.generateMesh());
  EXPECT_EQ(back.text, "abc");
  EXPECT_EQ(back.characterPositions().size(), 3u);
  EXPECT_GT(back.mesh()->bounds().size().y, front.mesh()->bounds().size().y);  // the inflated copy is larger
}

TEST_F(TextMeshTest, InflationMovesEachVertexByTheAverageNormalAtItsPlace) {
  // A box's corner holds three vertices, one per face: each moves by a third of (1, 1, 1) per unit of amount.
  Mesh box = *boxMesh({1, 1, 1});
  Mesh grown = TextMesh::extrudeMesh(box, 0.3f);
  for (size_t i = 0; i < box.vertices.size(); ++i)
    EXPECT_TRUE(near(grown.vertices[i], box.vertices[i] * 1.2f)) << i;  // 0.5 + 0.1 at every corner
  EXPECT_EQ(grown.normals, box.normals);
  EXPECT_EQ(grown.triangles(), box.triangles());
  // Inflation starts above 0.001.
  for (float amount : {0.001f, 0.0015f}) {
    TextMesh& t = lettering("a");
    t.extrudeAmount = amount;
    ASSERT_TRUE(t.generateMesh());
    EXPECT_EQ(t.mesh()->bounds().size().y > 1.0f, amount > 0.001f) << amount;
  }
}

// An outline is an inflated copy drawn inside out: a cap triangle that flipped over while inflating would face the
// viewer and show through the letter in front of it.
TEST_F(TextMeshTest, InflatingARunWideLetterTurnsNoTriangleOver) {
  for (const auto& letter : LetterMeshes::of(engine)->meshes()) {
    Mesh inflated = TextMesh::extrudeMesh(*letter, 0.035f);
    const std::vector<uint32_t>& t = letter->triangles();
    int flipped = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      auto face = [&](const std::vector<Vec3>& v) { return glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]); };
      if (glm::dot(face(letter->vertices), face(inflated.vertices)) < 0) ++flipped;
    }
    EXPECT_EQ(flipped, 0) << "'" << letter->name << "'";
  }
}

TEST_F(TextMeshTest, TheRunWideLettersShowTheDefaultNamesOfTheLatinTranslations) {
  auto& t = createObject("sign").addComponent<TextMesh>();
  t.centerAlign = true;
  for (const char* name : {"My Airport", "Mon aéroport", "Mein Flughafen", "ÆRØ ÅS", "Niño 2024"}) {
    t.text = name;
    EXPECT_TRUE(t.generateMesh()) << name;
  }
  EXPECT_FALSE(log.contains("No mesh"));
  // Centred on the object: "Niño 2024" spreads about as far either way (half a gap apart).
  Bounds b = t.mesh()->bounds();
  EXPECT_NEAR(b.max().x + b.min().x, t.characterSpacing, 1e-4);
  EXPECT_GT(b.size().y, 0.7f);
}

}  // namespace
