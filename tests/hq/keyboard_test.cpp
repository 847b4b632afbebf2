// The on-screen keyboard: its rows for the device's language, the lettering check of its keys, and the keys it
// lays out across its panel, built again when the screen turns.
#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/render/letter_meshes.h"
#include "engine/ui/font.h"
#include "engine/ui/ui.h"
#include "hq/keyboard_layout.h"
#include "hq/keyboard_rows.h"
#include "support/engine_fixture.h"

namespace {

using Row = std::vector<std::string>;

// Checks the keyboard from its row data to the keys placed on screen. The row tests need no scene:
// they compare the letters of each language, then take one character out of the lettering to see
// that the check reports it. The layout tests put a KeyboardLayout on a panel, let it build its
// keys from a template, and compare sizes and positions with values worked out by hand. keys()
// holds the keys row by row from the top, so an index there stands for a row and a place in it.
TEST(KeyboardRowsTest, EachLanguageGetsItsLettersWhereItsKeyboardHasThem) {
  struct Case {
    int language;
    Row row1, row2, row3;
  } cases[] = {
      {10, {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"}, {"a", "s", "d", "f", "g", "h", "j", "k", "l"},
       {"z", "x", "c", "v", "b", "n", "m"}},
      {15, {"q", "w", "e", "r", "t", "z", "u", "i", "o", "p", "ü"}, {"a", "s", "d", "f", "g", "h", "j", "k", "l", "ö", "ä"},
       {"y", "x", "c", "v", "b", "n", "m"}},
      {14, {"a", "z", "e", "r", "t", "y", "u", "i", "o", "p"}, {"q", "s", "d", "f", "g", "h", "j", "k", "l", "m"},
       {"w", "x", "c", "v", "b", "n"}},
      {8, {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "å"}, {"a", "s", "d", "f", "g", "h", "j", "k", "l", "æ", "ø"},
       {"z", "x", "c", "v", "b", "n", "m"}},
      {26, {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "å"}, {"a", "s", "d", "f", "g", "h", "j", "k", "l", "ø", "æ"},
       {"z", "x", "c", "v", "b", "n", "m"}},
      {35, {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "å"}, {"a", "s", "d", "f", "g", "h", "j", "k", "l", "ö", "ä"},
       {"z", "x", "c", "v", "b", "n", "m"}},
      {34, {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"}, {"a", "s", "d", "f", "g", "h", "j", "k", "l", "ñ"},
       {"z", "x", "c", "v", "b", "n", "m"}},
  };
  // Only the three letter rows differ between these languages; the digits with "<" at their end
  // and the lone space are shared. The row count is asserted because the lines after it index up
  // to rows[4].
  for (const Case& c : cases) {
    KeyboardRows rows = keyboardRows(c.language);
    ASSERT_EQ(rows.size(), 5u) << c.language;
    EXPECT_EQ(rows[0], (Row{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "<"})) << c.language;
    EXPECT_EQ(rows[1], c.row1) << c.language;
    EXPECT_EQ(rows[2], c.row2) << c.language;
    EXPECT_EQ(rows[3], c.row3) << c.language;
    EXPECT_EQ(rows[4], Row{" "}) << c.language;
  }
  // A key that is nowhere is found at the start.
  int row = -1, index = -1;
  // Both results start at -1, so the zeros must have been written by find. Row 0, index 0 is also
  // where "1" lies, so the result alone does not tell a miss from that key.
  find(keyboardRows(10), "ß", row, index);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(index, 0);
}

TEST(KeyboardRowsTest, TheCheckNamesTheLanguageAndTheKeyTheSignCannotLetter) {
  auto font = Font::load({"fonts/DejaVuSans-Bold.ttf"});
  EXPECT_NO_THROW(checkKeyboardLettering(*LetterMeshes::fromFont(*font, LetterMeshes::standardCharacters(), 0.2f)));
  std::u32string withoutUmlaut = LetterMeshes::standardCharacters();
  // Just one character is taken out of a set that has passed, so the error can only be about ü,
  // which language 15 has at the end of its first letter row.
  withoutUmlaut.erase(withoutUmlaut.find(U'ü'), 1);
  try {
    checkKeyboardLettering(*LetterMeshes::fromFont(*font, withoutUmlaut, 0.2f));
    FAIL() << "a keyboard with ü passed without an ü";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.field(), "language 15");
    EXPECT_NE(e.problem().find("'ü'"), std::string::npos) << e.problem();
  }
}

class KeyboardLayoutTest : public EngineTest {
 protected:
  // A keyboard panel 1000 units wide on a canvas, with plain keys.
  KeyboardLayout& keyboard(int language) {
    Canvas& canvas = createCanvas(scene(), "Canvas", {1012.5f, 562.5f});
    RectTransform& panel = createUIObject(scene(), "Keyboard", canvas.object().getComponent<RectTransform>());
    // The panel stays inactive until the layout has its templates and its language, so the
    // component first becomes active with everything it builds from. One frame after that the keys
    // are there to be read.
    panel.object().setActive(false);
    panel.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panel.setSizeDelta({1000, 100});
    auto& layout = panel.object().addComponent<KeyboardLayout>();
    Template key("Key", [](SceneObject& root) {
      root.addComponent<RectTransform>();
      auto& button = root.addComponent<KeyboardButton>();
      RectTransform& label = createUIObject(root.scene(), "Label", root.getComponent<RectTransform>());
      button.label = label.object().addComponent<Text>();
    });
    // One plain template serves for ordinary and backspace keys in both orientations. Nothing in
    // it marks a backspace, so that mark has to come from the layout.
    layout.buttonPrefab = layout.buttonPortraitPrefab = layout.backspaceButton = layout.backspacePortraitButton = key;
    layout.language = language;
    panel.object().setActive(true);
    frames(1);
    return layout;
  }
  static RectTransform& rect(const Ref<KeyboardButton>& key) { return *key->object().getComponent<RectTransform>(); }
};

TEST_F(KeyboardLayoutTest, KeysFillTheirRowsAcrossThePanelAndTheSpaceBarIsSixKeysWide) {
  engine.device().setScreenSize(1280, 720);
  KeyboardLayout& layout = keyboard(10);
  // Digits with backspace, three letter rows and the space bar: 38 keys. The indices used below
  // rest on this count.
  ASSERT_EQ(layout.keys().size(), 11u + 10 + 9 + 7 + 1);
  // W = 1000 - 2 × 40 = 920, H = 300 on a phone: keys 920 / 11 wide, 60 high.
  const float k = 920.0f / 11;
  RectTransform& one = rect(layout.keys()[0]);
  // Positions are measured from the panel's centre. The keys begin at -920 / 2 = -460, and the
  // middle of the first lies half a key further, at about -418.2.
  EXPECT_NEAR(one.anchoredPosition().x, k * 0.5f - 460, 1e-3f);
  // The top edge is at 300 / 2 = 150 and the key's middle half a key below it, at 120. The space
  // bar, four rows of 60 lower, comes to -120.
  EXPECT_NEAR(one.anchoredPosition().y, 300 - 30 - 150, 1e-3f);
  EXPECT_NEAR(one.sizeDelta().x, k, 1e-3f);
  EXPECT_NEAR(one.sizeDelta().y, 60, 1e-3f);
  EXPECT_TRUE(layout.keys()[10]->isBackspace);
  // Row 2 (nine keys) is centred: its first key starts one key in, and half a key more.
  EXPECT_NEAR(rect(layout.keys()[21]).anchoredPosition().x, k * 0.5f + k - 460, 1e-3f);
  RectTransform& space = rect(layout.keys().back());
  EXPECT_EQ(layout.keys().back()->text(), " ");
  EXPECT_NEAR(space.sizeDelta().x, 6 * k, 1e-3f);
  EXPECT_NEAR(space.anchoredPosition().x, 0, 1e-3f);
  EXPECT_NEAR(space.anchoredPosition().y, -120, 1e-3f);
}

TEST_F(KeyboardLayoutTest, TurningTheScreenBuildsTheKeysAgain) {
  engine.device().setScreenSize(1280, 720);
  KeyboardLayout& layout = keyboard(15);
  EXPECT_FALSE(layout.inPortraitLayout);
  // This reference turns false when its key is destroyed, which tells keys built anew from old
  // ones merely moved.
  Ref<KeyboardButton> first = layout.keys()[0];
  engine.device().setScreenSize(720, 1280);
  frames(2);
  EXPECT_TRUE(layout.inPortraitLayout);
  EXPECT_FALSE(first) << "the old keys are gone";
  EXPECT_EQ(layout.keys().size(), 11u + 11 + 11 + 7 + 1);
  // Index 16 is the sixth letter after the 11 digit keys: q, w, e, r, t, z. The language has
  // therefore survived the turn.
  EXPECT_EQ(layout.keys()[16]->text(), "z");
}

}  // namespace
