// Rich text: the markup, and layouts made with the game's real fonts (Latin, Cyrillic, Chinese, Japanese).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace {

using Kind = TextElement::Kind;

// Flattens parsed elements into one string that a table row can compare: a break becomes '|', a
// sprite its index in brackets and a character outside ASCII '?'. So "a<br>b\nc" gives "a|b|c",
// whichever way the break was written. Colours and sizes leave no trace here, which is why the
// values of spans need the test after this one.
std::string plain(const std::vector<TextElement>& elements) {
  std::string out;
  for (const TextElement& e : elements) {
    if (e.kind == Kind::lineBreak) out += '|';
    else if (e.kind == Kind::sprite) out += "[" + std::to_string(e.spriteIndex) + "]";
    else if (e.character < 0x80) out += static_cast<char>(e.character);
    else out += '?';
  }
  return out;
}

TEST(UiRichTextParse, TagsBecomeSpansSpritesAndBreaksAndTheRestStaysText) {
  struct Case {
    const char* markup;
    const char* characters;
  } cases[] = {
      {"<color=#ff0000>red</color> x", "red x"},
      {"coins <sprite=2>!", "coins [2]!"},
      {"a<br>b\nc", "a|b|c"},
      {"<mspace=18>120</mspace>", "120"},
      {"<b>bold</b> <size=50%>small</size>", "bold small"},
      {"<unknown>x", "<unknown>x"},          // not a tag we know: shown
      {"1 < 2 > 0", "1 < 2 > 0"},             // a lone bracket is text
      {"<color=nonsense>x</color>", "<color=nonsense>x"},
      {"<sprite=x>", "<sprite=x>"},
      {"</color>stray", "stray"},            // a close without an open does no harm
      {"<noparse><sprite=2></noparse>", "<sprite=2>"},
  };
  // The markup is streamed into the message because a failed row does not stop the loop, and the
  // two strings alone may not tell which row it was.
  for (const Case& c : cases) EXPECT_EQ(plain(parseRichText(c.markup)), c.characters) << c.markup;
  // With false as the second argument no tag is recognised, so even a valid one stays in the text.
  EXPECT_EQ(plain(parseRichText("<color=red>x</color>", false)), "<color=red>x</color>");
}

TEST(UiRichTextParse, SpansNestAndCarryTheirValues) {
  // Only the letters make elements, so the five of them sit at indexes 0 to 4. Closing white
  // brings back the green around it, not the default.
  auto e = parseRichText("<color=#00ff00>a<color=white>b</color>c</color>d<mspace=2em>e</mspace>");
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(*e[0].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(*e[1].color, Color::white());
  EXPECT_EQ(*e[2].color, (Color{0, 1, 0, 1}));
  // Outside every colour span the element holds no colour at all, which leaves the choice to the
  // layout settings.
  EXPECT_FALSE(e[3].color.has_value());
  // The number and its unit are kept apart, as the parser is given no font size to turn 2em into
  // units.
  EXPECT_FLOAT_EQ(e[4].monospace, 2);
  EXPECT_TRUE(e[4].monospaceInEm);
  // Two hex digits per channel over 255: 0x33 is 51, which gives 0.2, and the fourth pair is the
  // alpha.
  EXPECT_EQ(*parseTextColor("#33669980"), (Color{0.2f, 0.4f, 0.6f, 128 / 255.0f}));
  EXPECT_EQ(*parseTextColor("#fff"), Color::white());
}

TEST(UiRichTextParse, BrokenUtf8BecomesReplacementCharacters) {
  // Each bad byte gets its own replacement. 0xff gives one, the overlong pair c0 80 two and the
  // encoded surrogate ed a0 80 three, so five stand in a row before the z. The valid é and 中
  // between them must survive.
  std::u32string s = decodeUtf8("a\xff\xc3\xa9\xe4\xb8\xad\xc0\x80\xed\xa0\x80z");
  EXPECT_EQ(s, std::u32string(U"a\ufffd\u00e9\u4e2d\ufffd\ufffd\ufffd\ufffd\ufffdz"));
}

class UiTextLayoutTest : public EngineTest {
 protected:
  Font& font = *engine.shared<UiAssets>().font();
  SpriteSheet& icons = *engine.shared<UiAssets>().icons();

  TextLayout lay(const std::string& markup, TextLayoutSettings s = {}, Rect area = {0, 0, 1000, 200}) {
    return layoutText(parseRichText(markup), font, &icons, s, area);
  }

  // Some pixel of the glyph's bitmap is drawn.
  bool hasInk(const TextQuad& q) {
    // Only for glyph quads: a sprite quad has page -1, which at() would reject.
    const Texture& page = *font.pages().at(q.page);
    // The uv rectangle is in fractions of the page, so the page's size turns it into pixels. The
    // upper bounds are exclusive, and an empty rectangle counts as having no ink.
    int x0 = static_cast<int>(q.uv.x * page.width), y0 = static_cast<int>(q.uv.y * page.height);
    int x1 = static_cast<int>(q.uv.xMax() * page.width), y1 = static_cast<int>(q.uv.yMax() * page.height);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (page.pixel(x, y).a > 0.5f) return true;
    return false;
  }
};

TEST_F(UiTextLayoutTest, SpriteAndColourSpansProduceTheirQuads) {
  TextLayoutSettings s;
  s.fontSize = 40;
  // A half transparent text colour tells the two sources apart: a span replaces the colour, while
  // the alpha still comes from here.
  s.color = {1, 1, 1, 0.5f};
  TextLayout l = lay("A<sprite=2><color=#00ff00>B</color>", s);
  // Must stop the test on a wrong count, as the lines below index the quads.
  ASSERT_EQ(l.quads.size(), 3u);
  EXPECT_EQ(l.quads[0].character, U'A');
  EXPECT_EQ(l.quads[0].color, (Color{1, 1, 1, 0.5f}));
  // Page -1 marks a sprite, whose uv belongs to the icon sheet and not to a font page.
  EXPECT_EQ(l.quads[1].page, -1);
  EXPECT_EQ(l.quads[1].spriteIndex, 2);
  EXPECT_NEAR(l.quads[1].rect.height, 40, 0.5f);  // as tall as the font size
  EXPECT_EQ(l.quads[1].uv, icons.sprite("coin")->uvRect());
  EXPECT_GT(l.quads[1].rect.x, l.quads[0].rect.x);
  EXPECT_GT(l.quads[2].rect.x, l.quads[1].rect.xMax() - 1);
  EXPECT_EQ(l.quads[2].color, (Color{0, 1, 0, 0.5f}));  // span colour, text alpha
  EXPECT_EQ(lay("<sprite name=\"coin\">").quads.at(0).spriteIndex, 2);
  // A well-formed tag with an index that has no sprite draws nothing, unlike <sprite=x> above,
  // which stays as text.
  EXPECT_TRUE(lay("<sprite=999>").quads.empty());
}

TEST_F(UiTextLayoutTest, MonospaceSpansFixTheAdvanceOfEveryCharacter) {
  TextLayoutSettings s;
  s.fontSize = 30;
  float natural = lay("1111", s).size.x;
  EXPECT_GT(std::fabs(natural - 72), 2);  // so the span below makes a difference
  // Four cells of 18 make 72, whatever the glyphs' own widths; the next line mixes narrow and wide
  // letters to show it.
  EXPECT_NEAR(lay("<mspace=18>1111</mspace>", s).size.x, 72, 0.01f);
  EXPECT_NEAR(lay("<mspace=18>iiWW</mspace>", s).size.x, 72, 0.01f);
  // One em is the font size, here 30, so two characters take 60.
  EXPECT_NEAR(lay("<mspace=1em>00</mspace>", s).size.x, 60, 0.01f);
  // Each glyph is centred in its cell.
  TextLayout l = lay("<mspace=40>i</mspace>", s);
  ASSERT_EQ(l.quads.size(), 1u);
  EXPECT_NEAR(l.quads[0].rect.center().x, 20, 2);
}

TEST_F(UiTextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
  // The rectangle starts away from the origin, so a layout that ignored its x or y would miss the
  // expected edges.
  Rect area{100, 50, 400, 300};
  struct Case {
    TextAlignment h;
    TextVerticalAlignment v;
  } cases[] = {{TextAlignment::left, TextVerticalAlignment::top},
               {TextAlignment::center, TextVerticalAlignment::middle},
               {TextAlignment::right, TextVerticalAlignment::bottom}};
  for (const Case& c : cases) {
    TextLayoutSettings s;
    s.alignment = c.h;
    s.verticalAlignment = c.v;
    TextLayout l = lay("Hello", s, area);
    // One line of text, so the first and last quads give its width. The height needs all quads,
    // because the letters differ in height.
    float x0 = l.quads.front().rect.x, x1 = l.quads.back().rect.xMax();
    float y0 = 1e9f, y1 = -1e9f;
    for (const TextQuad& q : l.quads) {
      y0 = std::min(y0, q.rect.y);
      y1 = std::max(y1, q.rect.yMax());
    }
    if (c.h == TextAlignment::left) {
      EXPECT_NEAR(x0, area.x, 4);
    }
    if (c.h == TextAlignment::center) {
      EXPECT_NEAR((x0 + x1) / 2, area.center().x, 3);
    }
    if (c.h == TextAlignment::right) {
      EXPECT_NEAR(x1, area.xMax(), 4);
    }
    if (c.v == TextVerticalAlignment::top) {
      // The y axis points up, so the top is yMax. The vertical slack is larger because a line is
      // taller than the letters in "Hello", which has none reaching below the baseline.
      EXPECT_NEAR(y1, area.yMax(), 12);
    }
    if (c.v == TextVerticalAlignment::middle) {
      EXPECT_NEAR((y0 + y1) / 2, area.center().y, 8);
    }
    if (c.v == TextVerticalAlignment::bottom) {
      EXPECT_NEAR(y0, area.y, 12);
    }
    EXPECT_GE(y0, area.y - 1);
    EXPECT_LE(y1, area.yMax() + 1);
  }
}

TEST_F(UiTextLayoutTest, WordWrapBreaksAtSpacesAndBetweenCjkCharacters) {
  TextLayoutSettings s;
  s.fontSize = 20;
  Rect narrow{0, 0, 90, 400};
  TextLayout words = lay("one two three four", s, narrow);
  EXPECT_GE(words.lineCount, 2);
  for (const TextQuad& q : words.quads) EXPECT_LE(q.rect.xMax(), narrow.xMax() + 0.5f);
  // No word is split: every line starts with the first letter of a word.
  std::vector<char32_t> starts;
  float lastY = 1e9f;
  for (const TextQuad& q : words.quads) {
    // A new line lies lower, so its y drops. The margin of 5 ignores small differences between
    // letters of one line, and the huge first lastY makes the very first quad count as a start
    // too.
    if (q.rect.y < lastY - 5) starts.push_back(q.character);
    lastY = std::min(lastY, q.rect.y);
  }
  for (char32_t c : starts) EXPECT_TRUE(c == U'o' || c == U't' || c == U'f') << static_cast<int>(c);
  s.wordWrap = false;
  // Without wrapping the width no longer breaks the text, but a written newline still does.
  EXPECT_EQ(lay("one two three four", s, narrow).lineCount, 1);
  EXPECT_EQ(lay("one\ntwo", s, narrow).lineCount, 2);

  s.wordWrap = true;
  // There are no spaces here, so the breaks can only fall between ideographs.
  TextLayout chinese = lay("完成所有关卡就能获得螺旋桨帽子", s, {0, 0, 100, 400});
  EXPECT_GE(chinese.lineCount, 3);  // 15 ideographs of about 20 units in lines of 100
  for (const TextQuad& q : chinese.quads) EXPECT_LE(q.rect.xMax(), 100.5f);
}

TEST_F(UiTextLayoutTest, JapaneseAndChineseLinesNeverStartWithSmallKanaOrClosingPunctuation) {
  TextLayoutSettings s;
  s.fontSize = 20;
  const std::u32string forbidden = U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ、。，．！？）」』ー・：；々ゝゞヽヾ";
  for (const char* text : {"ちょっと待ってください、キャンセルしますか。ジェット機でしょう。",
                           "时间到：送完其余乘客可得一顶帽子。你好，飞行员！"}) {
    // At every width from three characters to most of the line, each break lands somewhere else.
    for (float width = 60; width < 400; width += 7) {
      TextLayout l = lay(text, s, {0, 0, width, 800});
      float lastY = 1e9f;
      bool first = true;
      for (const TextQuad& q : l.quads) {
        bool starts = q.rect.y < lastY - 5;
        lastY = std::min(lastY, q.rect.y);
        // The first quad passes the test for a new line as well, but no break put it there, so it
        // is left out.
        if (starts && !first) {
          EXPECT_EQ(forbidden.find(q.character), std::u32string::npos)
              << text << " at width " << width << " starts a line with U+" << std::hex << static_cast<int>(q.character);
        }
        first = false;
      }
    }
  }
}

TEST_F(UiTextLayoutTest, CyrillicChineseAndJapaneseAreDrawnWithRealGlyphs) {
  for (const char* text : {"Привет, пилот!", "机场等级", "ありがとう、パイロット", "Größe Æble"}) {
    SCOPED_TRACE(text);
    TextLayout l = lay(text);
    // The missing-glyph box could pass the ink check below, so this count is what proves the
    // glyphs are real.
    EXPECT_EQ(l.missingGlyphs, 0);
    size_t visible = 0;
    for (const TextQuad& q : l.quads) {
      // Must stop the test before hasInk, which looks the page up by this index.
      ASSERT_GE(q.page, 0);
      EXPECT_GT(q.rect.width, 1);
      EXPECT_TRUE(hasInk(q));
      ++visible;
    }
    // Counted in code points, since a Cyrillic letter alone takes two bytes. The subtraction is
    // unsigned, so a text added here needs at least three characters or the bound wraps to a huge
    // number.
    EXPECT_GE(visible, decodeUtf8(text).size() - 3);  // all but spaces and some punctuation
  }
  // A character no face has is counted and drawn as the missing-glyph box.
  EXPECT_EQ(lay("\U0001F600").missingGlyphs, 1);
}

TEST_F(UiTextLayoutTest, GlyphsAreRasterisedAtTheCanvasPixelScale) {
  TextLayoutSettings s;
  s.fontSize = 20;
  TextLayout one = lay("H", s);
  s.pixelsPerUnit = 2;
  TextLayout two = lay("H", s);
  ASSERT_EQ(one.quads.size(), 1u);
  ASSERT_EQ(two.quads.size(), 1u);
  // Same size in units, twice the pixels in the atlas.
  EXPECT_NEAR(two.quads[0].rect.height, one.quads[0].rect.height, 1.0f);
  // Heights in uv are fractions of the page, so the slack of 2 / pageSize is two pixels of the
  // atlas.
  EXPECT_NEAR(two.quads[0].uv.height, one.quads[0].uv.height * 2, 2.0f / Font::pageSize);
}

}  // namespace
