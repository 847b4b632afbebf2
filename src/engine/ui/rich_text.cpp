/*
 * Turns marked-up text into positioned quads in two separate steps. parseRichText decodes the
 * UTF-8 and walks it once, with the open spans kept on the stacks of Spans; applyTag changes those
 * stacks or appends an element, and an element leaves with its own copy of the style in force, so
 * layout never sees a tag. layoutText then measures the elements, breaks them into lines, places
 * the baselines and emits the quads, working in pixels and dividing by the pixels per unit on
 * output. Sprites are looked up during layout, so parsing needs neither font nor sheet.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "engine/ui/font.h"
#include "engine/ui/sprite.h"

namespace {

// The whole string must be the number: "12px" fails because p stops at the 'p'. from_chars also
// reads "inf" and "nan", which isfinite turns away before they can reach a size or an advance.
bool parseFloat(std::string_view s, float& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

// out may be set even when this returns false ("3x" stores 3), so callers drop the element they
// were filling.
bool parseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// Strips one matching pair of quotes; a lone or mismatched quote stays part of the value.
std::string_view unquote(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One stack per kind of span, the innermost at the back. Kinds are independent, so <color> and
// <size> may close in either order.
struct Spans {
  std::vector<Color> colors;
  std::vector<std::pair<float, bool>> monospace;  // advance, in em
  std::vector<std::pair<float, float>> sizes;     // absolute, relative
};

// Only the innermost span of a kind counts and a kind without a span keeps the element's default.
// Nested sizes therefore do not multiply: <size=50%> inside <size=20> is half of the settings'
// font size, not 10.
TextElement styled(const Spans& spans) {
  TextElement e;
  if (!spans.colors.empty()) e.color = spans.colors.back();
  if (!spans.monospace.empty()) std::tie(e.monospace, e.monospaceInEm) = spans.monospace.back();
  if (!spans.sizes.empty()) std::tie(e.size, e.sizeScale) = spans.sizes.back();
  return e;
}

// Applies a tag; false when it is not one we know (it is then shown as text).
bool applyTag(std::string_view tag, Spans& spans, std::vector<TextElement>& out) {
  // Matches name=value with at least one character after the '=', so "color=" alone is no tag. The
  // length test comes first and keeps tag[name.size()] in range. v stays a view into tag.
  auto value = [&](std::string_view name, std::string_view& v) {
    if (tag.size() <= name.size() + 1 || tag.substr(0, name.size()) != name || tag[name.size()] != '=') return false;
    v = unquote(tag.substr(name.size() + 1));
    return true;
  };
  std::string_view v;
  if (value("color", v)) {
    auto c = parseTextColor(v);
    if (!c) return false;
    spans.colors.push_back(*c);
    return true;
  }
  if (tag == "/color") {
    if (!spans.colors.empty()) spans.colors.pop_back();
    return true;
  }
  if (value("sprite", v)) {
    TextElement e = styled(spans);
    e.kind = TextElement::Kind::sprite;
    if (!parseInt(v, e.spriteIndex)) return false;
    out.push_back(e);
    return true;
  }
  // Both prefixes share "sprite " (7 characters), so the character at index 7 tells name from
  // index.
  if (tag.substr(0, 12) == "sprite name=" || tag.substr(0, 13) == "sprite index=") {
    TextElement e = styled(spans);
    e.kind = TextElement::Kind::sprite;
    if (tag[7] == 'n')
      e.spriteName = std::string(unquote(tag.substr(12)));
    else if (!parseInt(unquote(tag.substr(13)), e.spriteIndex))
      return false;
    out.push_back(e);
    return true;
  }
  if (value("mspace", v)) {
    // "0.6em" gives 0.6 and true. A bare "em" is not taken as a unit and fails as a number.
    bool em = v.size() > 2 && v.substr(v.size() - 2) == "em";
    float n = 0;
    if (!parseFloat(em ? v.substr(0, v.size() - 2) : v, n) || n < 0) return false;
    spans.monospace.push_back({n, em});
    return true;
  }
  if (tag == "/mspace") {
    if (!spans.monospace.empty()) spans.monospace.pop_back();
    return true;
  }
  if (value("size", v)) {
    bool percent = !v.empty() && v.back() == '%';
    float n = 0;
    if (!parseFloat(percent ? v.substr(0, v.size() - 1) : v, n) || n <= 0) return false;
    // The pair is absolute, relative: "50%" becomes {0, 0.5} and "24" becomes {24, 1}. The 0 tells
    // layoutText to scale the settings' font size instead.
    spans.sizes.push_back(percent ? std::pair{0.0f, n / 100} : std::pair{n, 1.0f});
    return true;
  }
  if (tag == "/size") {
    if (!spans.sizes.empty()) spans.sizes.pop_back();
    return true;
  }
  if (tag == "br" || tag == "br/") {
    TextElement e = styled(spans);
    e.kind = TextElement::Kind::lineBreak;
    out.push_back(e);
    return true;
  }
  // Returning true swallows these tags without effect; any other tag gets false and appears as
  // text.
  static const std::string_view ignored[] = {"b", "/b", "i", "/i", "u", "/u"};
  return std::find(std::begin(ignored), std::end(ignored), tag) != std::end(ignored);
}

}  // namespace

std::optional<Color> parseTextColor(std::string_view v) {
  if (!v.empty() && v[0] == '#') {
    std::string_view hex = v.substr(1);
    // All digits are checked before the lambdas run, so hexDigit's -1 never enters the arithmetic.
    for (char c : hex)
      if (hexDigit(c) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return (hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1])) / 255.0f; };
    // Times 17 doubles the digit: 8 becomes 136, the same as "88", and f becomes 255.
    auto single = [&](size_t i) { return hexDigit(hex[i]) * 17 / 255.0f; };
    if (hex.size() == 3) return Color{single(0), single(1), single(2), 1};
    if (hex.size() == 6) return Color{pair(0), pair(2), pair(4), 1};
    if (hex.size() == 8) return Color{pair(0), pair(2), pair(4), pair(6)};
    return std::nullopt;
  }
  static const std::unordered_map<std::string_view, Color> named = {
      {"white", Color::white()},          {"black", Color::black()},         {"red", Color{1, 0, 0, 1}},
      {"green", Color{0, 1, 0, 1}},       {"blue", Color{0, 0, 1, 1}},       {"yellow", Color{1, 0.92f, 0.016f, 1}},
      {"orange", Color{1, 0.5f, 0, 1}},   {"purple", Color{0.63f, 0.13f, 0.94f, 1}},
      {"grey", Color{0.5f, 0.5f, 0.5f, 1}}, {"gray", Color{0.5f, 0.5f, 0.5f, 1}}};
  auto it = named.find(v);
  if (it == named.end()) return std::nullopt;
  return it->second;
}

std::vector<TextElement> parseRichText(std::string_view text, bool richText) {
  std::vector<TextElement> out;
  std::u32string chars = decodeUtf8(text);
  Spans spans;
  bool noparse = false;
  // Tested ahead of ordinary tags, since it is the one tag still heard while noparse is on. An
  // unclosed <noparse> lasts to the end of the text. The skips add one less than the tag's length
  // because the loop's ++i adds the last one.
  static const std::u32string endNoparse = U"</noparse>";
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    if (noparse && chars.compare(i, endNoparse.size(), endNoparse) == 0) {
      noparse = false;
      i += endNoparse.size() - 1;
      continue;
    }
    if (richText && !noparse && chars.compare(i, 9, U"<noparse>") == 0) {
      noparse = true;
      i += 8;
      continue;
    }
    if (richText && !noparse && c == '<') {
      size_t close = chars.find(U'>', i + 1);
      size_t nextOpen = chars.find(U'<', i + 1);
      // A '<' opens a tag only if its '>' comes before another '<' and within 64 characters, so in
      // "1 < 2 <b>" the first '<' is plain text. With no further '<', nextOpen is npos, larger
      // than any position.
      if (close != std::u32string::npos && close < nextOpen && close - i - 1 <= 64) {
        std::string tag;
        bool ascii = true;
        for (size_t k = i + 1; k < close; ++k) {
          // The cast below keeps only the low byte, so U+0162 would turn into 'b' and pass for a
          // known tag; the flag rules such tags out.
          if (chars[k] >= 0x80) ascii = false;
          tag.push_back(static_cast<char>(chars[k]));
        }
        // A refused tag has changed neither spans nor out, so falling through shows its '<' as a
        // character and the rest follows one by one.
        if (ascii && applyTag(tag, spans, out)) {
          i = close;
          continue;
        }
      }
    }
    // Dropped so that CR LF makes one line break rather than two.
    if (c == '\r') continue;
    TextElement e = styled(spans);
    if (c == '\n') {
      e.kind = TextElement::Kind::lineBreak;
    } else {
      e.character = c == '\t' ? U' ' : c;
    }
    out.push_back(e);
  }
  return out;
}

namespace {

// Hangul syllables count too, so a Korean word may be broken between any two of them.
bool isCjk(char32_t c) {
  return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
         (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x3ffff);
}

// Characters a line must not start with (closing punctuation, the small kana, the long-vowel and iteration
// marks, as Japanese and Chinese typesetting has it), and ones it must not end with.
bool closesLine(char32_t c) {
  static const std::u32string set =
      U"、。，．！？）」』】〕〉》ー…・：；〜,.!?)]}%:;"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ々ゝゞヽヾ〻゛゜”’〟";
  return set.find(c) != std::u32string::npos;
}
bool opensLine(char32_t c) {
  static const std::u32string set = U"（「『【〔〈《([{“‘〝";
  return set.find(c) != std::u32string::npos;
}

// A no-break space (U+00A0) is not included, so it neither offers a break nor gets trimmed at a
// line's end.
bool isSpace(const TextElement& e) {
  return e.kind == TextElement::Kind::character && (e.character == ' ' || e.character == 0x3000);
}

// May a line break fall between a and b?
bool breakBetween(const TextElement& a, const TextElement& b) {
  // After a run of spaces the break falls behind the last one. This comes before the punctuation
  // rules, so a '!' that follows a space may still start a line.
  if (isSpace(a)) return !isSpace(b);
  if (b.kind == TextElement::Kind::character && closesLine(b.character)) return false;
  if (a.kind == TextElement::Kind::character && opensLine(a.character)) return false;
  // The punctuation rules above win over this one. Sprites count as CJK, so a line may break
  // beside a picture even within a Latin word; two Latin letters give no break.
  bool aCjk = a.kind == TextElement::Kind::sprite || (a.kind == TextElement::Kind::character && isCjk(a.character));
  bool bCjk = b.kind == TextElement::Kind::sprite || (b.kind == TextElement::Kind::character && isCjk(b.character));
  return aCjk || bCjk;
}

// The measurement of the element with the same index. The glyph is borrowed from the font, while
// the sprite is kept alive here.
struct Placed {
  const Font::Glyph* glyph = nullptr;
  std::shared_ptr<const Sprite> sprite;
  float advance = 0;      // pixels
  float glyphOffset = 0;  // centring inside a fixed advance
  int pixelSize = 1;
};

}  // namespace

TextLayout layoutText(const std::vector<TextElement>& elements, Font& font, const SpriteSheet* sprites,
                      const TextLayoutSettings& settings, Rect area) {
  TextLayout layout;
  float ppu = settings.pixelsPerUnit > 0 ? settings.pixelsPerUnit : 1;
  auto pixelSizeOf = [&](const TextElement& e) {
    // An absolute size wins over the scale. With font size 36, scale 0.5 and 1.5 pixels per unit
    // this gives 27 pixels.
    float units = e.size > 0 ? e.size : settings.fontSize * e.sizeScale;
    return std::clamp(static_cast<int>(std::lround(units * ppu)), 1, Font::maxPixelSize);
  };
  std::unordered_map<int, float> widestDigit;
  auto digitAdvance = [&](int px) {
    auto it = widestDigit.find(px);
    if (it != widestDigit.end()) return it->second;
    float w = 0;
    for (char32_t d = U'0'; d <= U'9'; ++d) w = std::max(w, font.glyph(d, px).advance);
    widestDigit.emplace(px, w);
    return w;
  };

  // Measure every element.
  std::vector<Placed> placed(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) {
    const TextElement& e = elements[i];
    Placed& p = placed[i];
    p.pixelSize = pixelSizeOf(e);
    if (e.kind == TextElement::Kind::sprite) {
      // A sprite that cannot be resolved keeps advance 0 and yields no quad, so it takes no room.
      if (sprites) p.sprite = e.spriteName.empty() ? sprites->sprite(e.spriteIndex) : sprites->sprite(e.spriteName);
      if (p.sprite && p.sprite->rect.height > 0)
        p.advance = static_cast<float>(p.pixelSize) * p.sprite->rect.width / p.sprite->rect.height;
    } else if (e.kind == TextElement::Kind::character) {
      // The address is used again when the quads are built, so fetching further glyphs must not
      // move this one.
      p.glyph = &font.glyph(e.character, p.pixelSize);
      if (!p.glyph->found) ++layout.missingGlyphs;
      p.advance = p.glyph->advance;
      float fixed = 0;
      // A span's advance goes before monospaceDigits. <mspace=0> counts as no span, so inside
      // <mspace=20> it brings the natural advances back.
      if (e.monospace > 0)
        fixed = e.monospaceInEm ? e.monospace * static_cast<float>(p.pixelSize) : e.monospace * ppu;
      else if (settings.monospaceDigits && e.character >= U'0' && e.character <= U'9')
        fixed = digitAdvance(p.pixelSize);
      if (fixed > 0) {
        // A glyph 12 wide in a cell of 20 starts 4 pixels in; one wider than its cell gets a
        // negative offset and overhangs both sides equally.
        p.glyphOffset = (fixed - p.glyph->advance) * 0.5f;
        p.advance = fixed;
      }
    }
  }

  // Break into lines: [begin, end) ranges, greedy, at the last break opportunity that fits.
  struct Line {
    size_t begin, end;
    float width = 0;
  };
  std::vector<Line> lines;
  float maxWidth = area.width * ppu;
  // An area without width turns wrapping off instead of putting each element on its own line.
  bool wrap = settings.wordWrap && maxWidth > 0;
  auto widthOf = [&](size_t b, size_t e) {
    while (e > b && isSpace(elements[e - 1])) --e;  // trailing spaces hang past the edge
    float w = 0;
    for (size_t k = b; k < e; ++k) w += placed[k].advance;
    return w;
  };
  size_t begin = 0, breakAt = 0;
  float x = 0;
  for (size_t i = 0; i < elements.size(); ++i) {
    const TextElement& e = elements[i];
    if (e.kind == TextElement::Kind::lineBreak) {
      lines.push_back({begin, i, widthOf(begin, i)});
      begin = i + 1;
      breakAt = begin;
      x = 0;
      continue;
    }
    if (i > begin && breakBetween(elements[i - 1], e)) breakAt = i;
    // Spaces never cause a wrap, and i > begin lets an element wider than the area stand alone on
    // a line. With a width of 50 and 10 per character, "abc defg" overflows at 'e' (50 + 10);
    // breakAt is at 'd', so the lines are "abc" and "defg".
    if (wrap && !isSpace(e) && i > begin && x + placed[i].advance > maxWidth + 0.01f) {
      // With no break opportunity on the line, the word is cut right before the element that does
      // not fit.
      size_t end = breakAt > begin ? breakAt : i;
      lines.push_back({begin, end, widthOf(begin, end)});
      begin = end;
      while (begin < i && isSpace(elements[begin])) ++begin;
      breakAt = begin;
      x = 0;
      // The elements from the break up to i have moved to the new line, so its pen position is
      // summed afresh.
      for (size_t k = begin; k < i; ++k) x += placed[k].advance;
    }
    x += placed[i].advance;
  }
  // Always adds a last line, even for empty text or after a final line break, so the back() calls
  // below have an element to read.
  lines.push_back({begin, elements.size(), widthOf(begin, elements.size())});
  // Spaces that wrapped to the start of a line are dropped from it.
  for (Line& line : lines)
    if (line.begin > 0 && elements[line.begin - 1].kind != TextElement::Kind::lineBreak)
      while (line.begin < line.end && isSpace(elements[line.begin])) ++line.begin;

  // Vertical metrics per line, from the largest size on it.
  int basePx = std::clamp(static_cast<int>(std::lround(settings.fontSize * ppu)), 1, Font::maxPixelSize);
  struct LineMetrics {
    float ascender, descender, height;
  };
  std::vector<LineMetrics> metrics;
  for (const Line& line : lines) {
    int px = 0;
    for (size_t k = line.begin; k < line.end; ++k) px = std::max(px, placed[k].pixelSize);
    // A line without elements takes the height of the base font size; the break that ends a line
    // is outside its range and its size does not count.
    Font::Metrics m = font.metrics(px > 0 ? px : basePx);
    metrics.push_back({m.ascender, m.descender, m.lineHeight * settings.lineSpacing});
  }
  std::vector<float> baselines;
  float y = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    // The first line hangs by its ascender, so lineSpacing only affects the lines after it. With
    // ascender 30, descender -10 and height 48, two lines have baselines -30 and -78 and a total
    // height of 88.
    y -= l == 0 ? metrics[l].ascender : metrics[l].height;
    baselines.push_back(y);
  }
  float totalHeight = -(baselines.back() + metrics.back().descender);
  float widest = 0;
  for (const Line& line : lines) widest = std::max(widest, line.width);

  float top = settings.verticalAlignment == TextVerticalAlignment::top      ? area.yMax() * ppu
              : settings.verticalAlignment == TextVerticalAlignment::bottom ? area.y * ppu + totalHeight
                                                                            : area.center().y * ppu + totalHeight / 2;
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float left = settings.alignment == TextAlignment::left    ? area.x * ppu
                 : settings.alignment == TextAlignment::right ? area.xMax() * ppu - line.width
                                                              : area.center().x * ppu - line.width / 2;
    // Pens on whole pixels keep glyphs rasterised at this size crisp.
    float pen = std::round(left);
    float baseline = std::round(top + baselines[l]);
    for (size_t k = line.begin; k < line.end; ++k) {
      const TextElement& e = elements[k];
      const Placed& p = placed[k];
      Color c = e.color ? *e.color : settings.color;
      // A span colour with alpha 0.5 in text with alpha 0.5 is drawn at 0.25, so fading the text
      // fades its spans too.
      if (e.color) c.a *= settings.color.a;
      if (p.sprite) {
        float h = static_cast<float>(p.pixelSize), w = p.advance;
        // Centres the picture between the line's ascender and descender: with 30, -10 and a
        // baseline at 100 the middle is 110, and a picture 36 high spans 92 to 128.
        float mid = baseline + (metrics[l].ascender + metrics[l].descender) * 0.5f;
        TextQuad q;
        q.rect = {pen / ppu, (mid - h / 2) / ppu, w / ppu, h / ppu};
        q.uv = p.sprite->uvRect();
        // sprites cannot be null here, since p.sprite was found through it.
        q.spriteIndex = e.spriteName.empty() ? e.spriteIndex : sprites->indexOf(e.spriteName);
        q.color = {1, 1, 1, c.a};  // pictures keep their own colours
        layout.quads.push_back(q);
      } else if (p.glyph && p.glyph->page >= 0) {
        const Font::Glyph& g = *p.glyph;
        float gx = std::round(pen + p.glyphOffset) + g.bearing.x;
        TextQuad q;
        q.rect = {gx / ppu, (baseline + g.bearing.y) / ppu, g.size.x / ppu, g.size.y / ppu};
        q.uv = g.uv;
        q.page = g.page;
        q.color = c;
        q.character = e.character;
        layout.quads.push_back(q);
      }
      // The pen moves on even for an element that produced no quad.
      pen += p.advance;
    }
  }
  layout.size = {widest / ppu, totalHeight / ppu};
  layout.lineCount = static_cast<int>(lines.size());
  return layout;
}
