#pragma once
// Rich text: parsing the markup and laying the result out in a rectangle with a Font.
// Tags: <color=#rgb|#rrggbb|#rrggbbaa|name> … </color>, <sprite=N> or <sprite name="x"> (an inline picture of
// the sprite sheet, as tall as the font size), <mspace=N> or <mspace=Nem> … </mspace> (every character advances
// exactly N units, or N em, centred in its cell), <size=N> or <size=N%> … </size>, <br>; <b>, <i>, <u> are accepted
// and ignored; <noparse> … </noparse> shows tags inside as text (for names the player typed). Anything else between
// < and > is shown as it is. A line feed breaks the line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/unicode.h"

class Font;
class SpriteSheet;

enum class TextAlignment { left, center, right };
enum class TextVerticalAlignment { top, middle, bottom };

struct TextElement {
  enum class Kind { character, sprite, lineBreak };
  Kind kind = Kind::character;
  char32_t character = 0;
  int spriteIndex = -1;
  std::string spriteName;      // <sprite name="…">, looked up when laid out
  std::optional<Color> color;  // from a colour span
  float monospace = 0;         // advance from an <mspace> span; 0: none
  bool monospaceInEm = false;
  float size = 0;              // absolute size from a <size> span, units; 0: the text's size
  float sizeScale = 1;         // relative size from a <size=N%> span
};

// A colour by "#rgb", "#rrggbb", "#rrggbbaa" or name (white, black, red, green, blue, yellow, orange, purple, grey).
std::optional<Color> parseTextColor(std::string_view value);
// The elements of a text; with richText false, tags are plain characters.
std::vector<TextElement> parseRichText(std::string_view text, bool richText = true);

struct TextLayoutSettings {
  float fontSize = 36;          // canvas units
  float pixelsPerUnit = 1;      // glyphs are rasterised at fontSize × this, in whole pixels
  TextAlignment alignment = TextAlignment::left;
  TextVerticalAlignment verticalAlignment = TextVerticalAlignment::top;
  bool wordWrap = true;         // break lines at spaces and between CJK characters to fit the width
  bool monospaceDigits = false; // digits all advance as far as the widest one
  float lineSpacing = 1;        // multiplies the font's line height
  Color color = Color::white(); // colour outside spans; its alpha multiplies span colours too
};

struct TextQuad {
  Rect rect;             // units, in the layout rectangle's space
  Rect uv;
  int page = -1;         // the font's atlas page, or -1 for a sprite
  int spriteIndex = -1;  // for a sprite: its index in the sheet
  Color color;
  char32_t character = 0;
};

struct TextLayout {
  std::vector<TextQuad> quads;  // in reading order
  Vec2 size{0, 0};              // widest line × height of all lines, units
  int lineCount = 0;
  int missingGlyphs = 0;        // characters no face has (drawn as the missing-glyph box)
};

// Lays out elements in `area` (units). With word wrap, lines break to fit area.width.
TextLayout layoutText(const std::vector<TextElement>& elements, Font& font, const SpriteSheet* sprites,
                      const TextLayoutSettings& settings, Rect area);
