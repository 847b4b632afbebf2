/*
 * Lays a string out as glyph and picture quads and keeps two results: the mesh with its layout,
 * built through populateMesh, and the preferred size. A setter that accepts a new value goes
 * through changed(), which raises version_ and so outdates the preferred size. Parsed markup is
 * kept apart under elementsValid_, as it depends on the string and the rich text flag alone. No
 * setter reports a change of the canvas scale, so both results are compared with the scale they
 * were built at.
 */
#include "engine/ui/text.h"

#include "engine/engine.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_assets.h"

void Text::changed() {
  ++version_;
  setVerticesDirty();
  scene().markLayoutChanged();
}

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  elementsValid_ = false;
  changed();
}

// The default is looked up on first use and then kept, so a later setFont() with that same font
// counts as no change.
std::shared_ptr<Font> Text::font() {
  if (!font_) font_ = engine().shared<UiAssets>().font();
  return font_;
}

void Text::setFont(std::shared_ptr<Font> font) {
  if (font == font_) return;
  font_ = std::move(font);
  changed();
}

void Text::setFontSize(float units) {
  // Zero and negative sizes are ignored and leave the old size in force.
  if (units <= 0 || units == fontSize_) return;
  fontSize_ = units;
  changed();
}

void Text::setAlignment(TextAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  changed();
}

void Text::setVerticalAlignment(TextVerticalAlignment a) {
  if (a == verticalAlignment_) return;
  verticalAlignment_ = a;
  changed();
}

void Text::setWordWrap(bool wrap) {
  if (wrap == wordWrap_) return;
  wordWrap_ = wrap;
  changed();
}

void Text::setRichText(bool rich) {
  if (rich == richText_) return;
  richText_ = rich;
  // The flag is an input of parseRichText, so the parsed elements go stale with it.
  elementsValid_ = false;
  changed();
}

void Text::setMonospaceDigits(bool mono) {
  if (mono == monospaceDigits_) return;
  monospaceDigits_ = mono;
  changed();
}

void Text::setLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  changed();
}

std::shared_ptr<SpriteSheet> Text::spriteSheet() {
  if (!spriteSheet_) spriteSheet_ = engine().shared<UiAssets>().icons();
  return spriteSheet_;
}

void Text::setSpriteSheet(std::shared_ptr<SpriteSheet> sheet) {
  if (sheet == spriteSheet_) return;
  spriteSheet_ = std::move(sheet);
  changed();
}

float Text::pixelsPerUnit() const { return canvasScale(); }

TextLayoutSettings Text::settings() const {
  TextLayoutSettings s;
  s.fontSize = fontSize_;
  s.pixelsPerUnit = pixelsPerUnit();
  s.alignment = alignment_;
  s.verticalAlignment = verticalAlignment_;
  s.wordWrap = wordWrap_;
  s.monospaceDigits = monospaceDigits_;
  s.lineSpacing = lineSpacing_;
  s.color = color();
  return s;
}

const std::vector<TextElement>& Text::elements() {
  if (!elementsValid_) {
    elements_ = parseRichText(text_, richText_);
    elementsValid_ = true;
  }
  return elements_;
}

bool Text::needsRebuild() { return pixelsPerUnit() != builtPixelsPerUnit_; }

const TextLayout& Text::layout() {
  // Called for its side effect: a build that it starts runs populateMesh, which replaces layout_.
  mesh();
  return layout_;
}

void Text::populateMesh(UIMesh& mesh) {
  TextLayoutSettings s = settings();
  builtPixelsPerUnit_ = s.pixelsPerUnit;
  const std::vector<TextElement>& els = elements();
  // The sheet is fetched only if the text holds a picture, so plain text does not load the icon
  // sheet here.
  std::shared_ptr<SpriteSheet> sheet;
  for (const TextElement& e : els)
    if (e.kind == TextElement::Kind::sprite) {
      sheet = spriteSheet();
      break;
    }
  Font& f = *font();
  layout_ = layoutText(els, f, sheet.get(), s, rectTransform().rect());
  for (const TextQuad& q : layout_.quads) {
    // A negative page marks a picture quad, drawn from the sheet; the others take their glyph page
    // and are drawn alpha only.
    bool glyph = q.page >= 0;
    const std::shared_ptr<Texture>& texture = glyph ? f.pages()[q.page] : sheet->texture();
    mesh.addQuad(mesh.part(texture, glyph), {q.rect.x, q.rect.y}, {q.rect.xMax(), q.rect.yMax()}, {q.uv.x, q.uv.y},
                 {q.uv.xMax(), q.uv.yMax()}, q.color);
  }
}

Vec2 Text::preferredSize() {
  float ppu = pixelsPerUnit();
  float width = rectTransform().rect().width;
  // version_ starts at 1 and preferredVersion_ at 0, so the first call misses the cache.
  if (preferredVersion_ == version_ && preferredPixelsPerUnit_ == ppu && preferredWidth_ == width) return preferred_;
  TextLayoutSettings s = settings();
  s.wordWrap = false;
  const std::vector<TextElement>& els = elements();
  std::shared_ptr<SpriteSheet> sheet = spriteSheet_;
  for (const TextElement& e : els)
    if (e.kind == TextElement::Kind::sprite) sheet = spriteSheet();
  Font& f = *font();
  Vec2 unwrapped = layoutText(els, f, sheet.get(), s, {0, 0, 0, 0}).size;
  float height = unwrapped.y;
  // A text 300 wide in a rectangle 200 wide is laid out again, wrapped at 200, for its height,
  // while the returned width stays 300. In a rectangle 400 wide the first height stands.
  if (wordWrap_ && width > 0 && unwrapped.x > width) {
    s.wordWrap = true;
    height = layoutText(els, f, sheet.get(), s, {0, 0, width, 0}).size.y;
  }
  preferred_ = {unwrapped.x, height};
  preferredVersion_ = version_;
  preferredPixelsPerUnit_ = ppu;
  preferredWidth_ = width;
  return preferred_;
}
