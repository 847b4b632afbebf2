#pragma once
// A text in the element's rectangle, drawn with a Font (by default the toolkit's main font) and, with richText,
// the markup of rich_text.h; inline pictures come from a sprite sheet (by default the icon sheet).
// Glyphs are rasterised at fontSize × the canvas scale factor, so the text stays sharp on any screen; a change of
// that factor rebuilds it. Colour is the colour outside colour spans.
#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

class Font;
class SpriteSheet;

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text);
  // The font; the toolkit's "default" font when none was set.
  std::shared_ptr<Font> font();
  void setFont(std::shared_ptr<Font> font);
  float fontSize() const { return fontSize_; }
  void setFontSize(float units);
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment a);
  TextVerticalAlignment verticalAlignment() const { return verticalAlignment_; }
  void setVerticalAlignment(TextVerticalAlignment a);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wrap);
  bool richText() const { return richText_; }
  void setRichText(bool rich);
  bool monospaceDigits() const { return monospaceDigits_; }
  void setMonospaceDigits(bool mono);
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float spacing);
  // Pictures for <sprite=N>; the toolkit's icon sheet when none was set.
  std::shared_ptr<SpriteSheet> spriteSheet();
  void setSpriteSheet(std::shared_ptr<SpriteSheet> sheet);

  // The size the text needs: its unwrapped width and its height when wrapped at the current width.
  Vec2 preferredSize();
  // The layout of the last build (rebuilt first when needed).
  const TextLayout& layout();

 protected:
  void populateMesh(UIMesh& mesh) override;
  bool needsRebuild() override;

 private:
  void changed();
  float pixelsPerUnit() const;
  TextLayoutSettings settings() const;
  const std::vector<TextElement>& elements();

  std::string text_;
  std::shared_ptr<Font> font_;
  std::shared_ptr<SpriteSheet> spriteSheet_;
  float fontSize_ = 36;
  TextAlignment alignment_ = TextAlignment::left;
  TextVerticalAlignment verticalAlignment_ = TextVerticalAlignment::top;
  bool wordWrap_ = true;
  bool richText_ = true;
  bool monospaceDigits_ = false;
  float lineSpacing_ = 1;

  std::vector<TextElement> elements_;
  bool elementsValid_ = false;
  TextLayout layout_;
  float builtPixelsPerUnit_ = 0;
  // Preferred size cache: valid for one version of the settings, one scale and one width.
  uint64_t version_ = 1;
  uint64_t preferredVersion_ = 0;
  float preferredPixelsPerUnit_ = 0;
  float preferredWidth_ = -1;
  Vec2 preferred_{0, 0};
};
