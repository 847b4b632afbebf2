/*
 * Builds a set of letter meshes from a font and finds them by character. For each character the
 * font has, an outline is extruded, turned to read from the front and named by its character; the
 * constructor then indexes the finished meshes by those names. One set is kept as a shared asset
 * of the engine and reused, while text checks lower each character before looking it up.
 */
#include "engine/render/letter_meshes.h"

#include "engine/engine.h"
#include "engine/render/glyph_mesh.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_assets.h"
#include "engine/unicode.h"

namespace {

// The run's set, kept beside the other run-wide assets.
struct RunLetterMeshes : SharedAsset {
  std::shared_ptr<const LetterMeshes> letters;
};

// Turns a glyph, built facing -z with its ink from xMin to xMax, half a turn about y: it then faces +z and its ink
// spans -width..0.
void turnToReadTowardsMinusX(Mesh& mesh) {
  if (mesh.vertices.empty()) return;
  // Read before any vertex moves, as it is the pivot: ink from 0.1 to 0.6 ends up from 0 to -0.5.
  // Negating two axes is a rotation, not a mirroring, so the triangles keep their winding.
  float xMin = mesh.bounds().min().x;
  for (Vec3& v : mesh.vertices) v = {xMin - v.x, v.y, -v.z};
  for (Vec3& n : mesh.normals) n = {-n.x, n.y, -n.z};
}

}  // namespace

LetterMeshes::LetterMeshes(std::vector<std::shared_ptr<const Mesh>> meshes) : meshes_(std::move(meshes)) {
  for (const auto& mesh : meshes_) {
    if (!mesh || mesh->name.empty()) continue;
    std::u32string name = decodeUtf8(mesh->name);
    // emplace leaves an existing entry alone, which is what makes the first mesh of a character
    // win. The raw pointer stays valid because meshes_ shares ownership of the mesh.
    byCharacter_.emplace(name.front(), mesh.get());
  }
}

std::shared_ptr<const LetterMeshes> LetterMeshes::fromFont(Font& font, std::u32string_view characters, float depth,
                                                           float tolerance) {
  std::vector<std::shared_ptr<const Mesh>> meshes;
  meshes.reserve(characters.size());
  for (char32_t c : characters) {
    GlyphOutline outline(tolerance);
    if (!font.outline(c, outline)) continue;
    auto mesh = std::make_shared<Mesh>(makeGlyphMesh(outline, depth));
    turnToReadTowardsMinusX(*mesh);
    // The name must be set before the set is constructed, since the constructor takes the lookup
    // key from it.
    mesh->name = encodeUtf8(c);
    mesh->markChanged();
    meshes.push_back(std::move(mesh));
  }
  return std::make_shared<LetterMeshes>(std::move(meshes));
}

std::shared_ptr<const LetterMeshes> LetterMeshes::of(Engine& engine) {
  RunLetterMeshes& run = engine.shared<RunLetterMeshes>();
  if (!run.letters) run.letters = fromFont(*engine.shared<UiAssets>().font(), standardCharacters(), standardDepth);
  return run.letters;
}

const std::u32string& LetterMeshes::standardCharacters() {
  static const std::u32string characters = [] {
    std::u32string s;
    for (char32_t c = U'a'; c <= U'z'; ++c) s.push_back(c);
    for (char32_t c = U'0'; c <= U'9'; ++c) s.push_back(c);
    for (char32_t c = 0xdf; c <= 0xff; ++c)
      if (c != 0xf7) s.push_back(c);  // ÷ is no letter
    for (char32_t c = 0x100; c <= 0x17f; ++c)
      if (unicode::toLower(c) == c) s.push_back(c);
    s += U".,'\u2019-&!?():/+#\"@";
    return s;
  }();
  return characters;
}

const Mesh* LetterMeshes::find(char32_t character) const {
  auto it = byCharacter_.find(character);
  return it == byCharacter_.end() ? nullptr : it->second;
}

bool LetterMeshes::hasMeshFor(char32_t character) const {
  return character == U' ' || find(unicode::toLower(character)) != nullptr;
}

std::optional<char32_t> LetterMeshes::firstCharacterWithoutMesh(std::string_view text) const {
  for (char32_t c : decodeUtf8(text))
    if (!hasMeshFor(c)) return c;
  return std::nullopt;
}
