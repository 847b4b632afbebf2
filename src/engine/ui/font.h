#pragma once
// A typeface with fallbacks (the first face that has a character draws it), rasterised by FreeType on first use of
// each character and pixel size into glyph atlas pages: RGBA textures, white, with the coverage in alpha.
// Sizes are whole pixels; metrics are pixels with y up from the baseline.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

class GlyphOutline;
class Texture;

class Font {
 public:
  struct Glyph {
    bool found = false;   // some face has the character; otherwise the first face's missing-glyph box is drawn
    int page = -1;        // atlas page holding the bitmap; -1 for a glyph without pixels (a space)
    Rect uv;              // the bitmap in the page, texture coordinates 0..1
    Vec2 bearing{0, 0};   // from the pen position on the baseline to the bitmap's lower-left corner
    Vec2 size{0, 0};      // bitmap size
    float advance = 0;    // pen movement to the next character
  };
  struct Metrics {
    float ascender = 0;   // above the baseline (positive)
    float descender = 0;  // below the baseline (negative)
    float lineHeight = 0; // baseline to baseline
  };

  // Loads the faces from content-relative font files, the first being the main one; a fallback face is opened
  // when a character is first looked for in it. Throws ContentError for a missing file or an unreadable main face.
  static std::shared_ptr<Font> load(const std::vector<std::string>& files, const std::string& name = "");
  // Opens every face now; throws ContentError naming a file FreeType cannot read (for content checks).
  void checkFaces();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const;
  // The glyph of a character at a size, rasterised into the atlas on first use. The reference stays valid.
  const Glyph& glyph(char32_t character, int pixelSize);
  // Line metrics of the main face.
  Metrics metrics(int pixelSize);
  bool hasCharacter(char32_t character) const;
  // The outline of a character from the first face that has it, in em (pen at the origin on the baseline, y up),
  // drawn into `outline` with its advance; unhinted, so it is the same at every size. False when no face has it.
  bool outline(char32_t character, GlyphOutline& outline);
  // The atlas pages so far; a new page is added when the last one is full.
  const std::vector<std::shared_ptr<Texture>>& pages() const;
  static constexpr int pageSize = 1024;
  static constexpr int maxPixelSize = 512;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
