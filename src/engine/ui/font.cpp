#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/content.h"
#include "engine/render/glyph_outline.h"
#include "engine/render/texture.h"

struct Font::Impl {
  std::string name;
  FT_Library library = nullptr;
  // FreeType reads each face from its file as it needs it. A fallback face is opened only for the first
  // character the faces before it lack: the CJK fallback (over 2 MB) stays shut in a run in English.
  std::vector<std::string> files;
  std::vector<FT_Face> faces;     // nullptr: not opened yet (or unreadable, said once)
  std::vector<bool> tried;        // opening was tried
  std::vector<int> faceSize;      // pixel size each face is set to, to skip needless size changes
  std::unordered_map<uint64_t, Glyph> glyphs;
  std::unordered_map<int, Metrics> metrics;
  std::vector<std::shared_ptr<Texture>> pages;
  int penX = 0, penY = 0, rowHeight = 0;  // shelf packing in the last page

  ~Impl() {
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    if (library) FT_Done_FreeType(library);
  }

  // Opens a face from its file; nullptr when FreeType cannot read it.
  FT_Face open(size_t i) {
    FT_Face face = nullptr;
    tried[i] = true;
    if (FT_New_Face(library, content::path(files[i]).c_str(), 0, &face) != 0) return nullptr;
    faces[i] = face;
    return face;
  }
  // Face `i`, opened on first use; nullptr for a fallback face that cannot be read (reported once).
  FT_Face face(size_t i) {
    if (faces[i] || tried[i]) return faces[i];
    FT_Face f = open(i);
    if (!f) std::fprintf(stderr, "font: '%s' is not a font FreeType can read; its characters are missing\n", files[i].c_str());
    return f;
  }
  // The first face that has the character and the glyph's index in it; index 0 when none has it.
  FT_UInt find(char32_t c, size_t& found) {
    for (size_t i = 0; i < faces.size(); ++i) {
      FT_Face f = face(i);
      if (!f) continue;
      if (FT_UInt index = FT_Get_Char_Index(f, c)) {
        found = i;
        return index;
      }
    }
    found = 0;
    return 0;
  }

  void setSize(size_t face, int pixelSize) {
    if (faceSize[face] == pixelSize) return;
    FT_Set_Pixel_Sizes(faces[face], 0, static_cast<FT_UInt>(pixelSize));
    faceSize[face] = pixelSize;
  }

  // Finds room for a w × h bitmap; answers the page and the lower-left corner.
  int place(int w, int h, int& x, int& y) {
    constexpr int pad = 1;  // keeps neighbours out of linear filtering
    if (pages.empty() || penX + w + pad > pageSize) {
      penY += rowHeight + pad;
      penX = pad;
      rowHeight = 0;
    }
    if (pages.empty() || penY + h + pad > pageSize) {
      auto page = std::make_shared<Texture>();
      page->name = name + " glyphs " + std::to_string(pages.size());
      page->width = page->height = pageSize;
      page->pixels.assign(static_cast<size_t>(pageSize) * pageSize * 4, 0);
      // White with no coverage, a pixel at a time: four bytes a store, as a page is four megabytes.
      const uint8_t blank[4] = {255, 255, 255, 0};
      uint8_t* pixels = page->pixels.data();
      for (size_t i = 0; i < page->pixels.size(); i += 4) std::memcpy(pixels + i, blank, 4);
      pages.push_back(std::move(page));
      penX = penY = pad;
      rowHeight = 0;
    }
    x = penX;
    y = penY;
    penX += w + pad;
    rowHeight = std::max(rowHeight, h);
    return static_cast<int>(pages.size()) - 1;
  }

  Glyph rasterise(char32_t c, int pixelSize) {
    Glyph g;
    size_t face = 0;
    FT_UInt index = find(c, face);
    g.found = index != 0;
    setSize(face, pixelSize);
    if (FT_Load_Glyph(faces[face], index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
    FT_GlyphSlot slot = faces[face]->glyph;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const FT_Bitmap& bitmap = slot->bitmap;
    int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    if (w <= 0 || h <= 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    w = std::min(w, pageSize - 2);
    h = std::min(h, pageSize - 2);
    int x = 0, y = 0;
    g.page = place(w, h, x, y);
    Texture& page = *pages[g.page];
    // FreeType's rows run top to bottom, the texture's bottom to top.
    for (int row = 0; row < h; ++row) {
      // A negative pitch stores the rows bottom first.
      int stored = bitmap.pitch >= 0 ? row : static_cast<int>(bitmap.rows) - 1 - row;
      const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(stored) * std::abs(bitmap.pitch);
      uint8_t* dst = &page.pixels[(static_cast<size_t>(y + h - 1 - row) * pageSize + x) * 4];
      for (int col = 0; col < w; ++col) dst[col * 4 + 3] = src[col];
    }
    page.markChanged();
    auto size = static_cast<float>(pageSize);
    g.uv = {x / size, y / size, w / size, h / size};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h)};
    return g;
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::vector<std::string>& files, const std::string& name) {
  if (files.empty()) throw ContentError(name, "", "a font needs at least one face");
  auto impl = std::make_unique<Impl>();
  impl->name = name.empty() ? files.front() : name;
  if (FT_Init_FreeType(&impl->library) != 0) throw ContentError(files.front(), "", "FreeType could not start");
  impl->files = files;
  impl->faces.assign(files.size(), nullptr);
  impl->tried.assign(files.size(), false);
  impl->faceSize.assign(files.size(), 0);
  // The main face now; of a fallback, only that its file is there (checkFaces opens them all).
  for (const std::string& file : files) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(content::path(file), ec);
    if (ec || !std::filesystem::exists(status)) throw ContentError(file, "", "cannot be read");
    if (!std::filesystem::is_regular_file(status)) throw ContentError(file, "", "is not a regular file");
  }
  if (!impl->open(0)) throw ContentError(files.front(), "", "is not a font FreeType can read");
  return std::shared_ptr<Font>(new Font(std::move(impl)));
}

void Font::checkFaces() {
  for (size_t i = 0; i < impl_->files.size(); ++i)
    if (!impl_->faces[i] && !impl_->open(i)) throw ContentError(impl_->files[i], "", "is not a font FreeType can read");
}

const std::string& Font::name() const { return impl_->name; }

const Font::Glyph& Font::glyph(char32_t character, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, maxPixelSize);
  uint64_t key = (static_cast<uint64_t>(character) << 16) | static_cast<uint64_t>(pixelSize);
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second;
  return impl_->glyphs.emplace(key, impl_->rasterise(character, pixelSize)).first->second;
}

Font::Metrics Font::metrics(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, maxPixelSize);
  auto it = impl_->metrics.find(pixelSize);
  if (it != impl_->metrics.end()) return it->second;
  impl_->setSize(0, pixelSize);
  const FT_Size_Metrics& m = impl_->faces[0]->size->metrics;
  Metrics out{m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f};
  impl_->metrics.emplace(pixelSize, out);
  return out;
}

bool Font::hasCharacter(char32_t character) const {
  size_t face = 0;
  return impl_->find(character, face) != 0;
}

const std::vector<std::shared_ptr<Texture>>& Font::pages() const { return impl_->pages; }

bool Font::outline(char32_t character, GlyphOutline& outline) {
  size_t found = 0;
  FT_UInt index = impl_->find(character, found);
  FT_Face face = impl_->faces[found];
  if (!index || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  // The glyph slot now holds the outline in font units: the next rasterised glyph loads its own again.
  FT_GlyphSlot slot = face->glyph;
  const float perUnit = 1.0f / static_cast<float>(face->units_per_EM);
  outline.advance = static_cast<float>(slot->advance.x) * perUnit;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;
  struct Pen {
    GlyphOutline& outline;
    float perUnit;
    Vec2 at(const FT_Vector* v) const { return {static_cast<float>(v->x) * perUnit, static_cast<float>(v->y) * perUnit}; }
  } pen{outline, perUnit};
  FT_Outline_Funcs funcs{};
  funcs.move_to = [](const FT_Vector* to, void* user) {
    auto* p = static_cast<Pen*>(user);
    p->outline.moveTo(p->at(to));
    return 0;
  };
  funcs.line_to = [](const FT_Vector* to, void* user) {
    auto* p = static_cast<Pen*>(user);
    p->outline.lineTo(p->at(to));
    return 0;
  };
  funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* p = static_cast<Pen*>(user);
    p->outline.quadTo(p->at(control), p->at(to));
    return 0;
  };
  funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* p = static_cast<Pen*>(user);
    p->outline.cubicTo(p->at(c1), p->at(c2), p->at(to));
    return 0;
  };
  FT_Outline_Decompose(&slot->outline, &funcs, &pen);
  outline.contours();  // closes the last contour
  return true;
}
