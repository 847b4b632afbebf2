#pragma once
// The meshes of 3-D lettering, one per character, each named by its character (UTF-8) and found by it. Units are
// em of the font (1 = the font's em square; a capital is about 0.73 tall). A letter stands on the baseline
// (y = 0) and reads the right way round from +z: its front cap lies at z = 0 facing +z, its depth runs towards -z.
// Its ink spans x from -width to 0, so letters laid out towards -x read left to right from the front.
//
//   auto letters = LetterMeshes::of(engine);          // the run-wide set, built from the interface font
//   const Mesh* a = letters->find(U'a');
//   bool ok = letters->hasMeshFor(U'Å');              // true: lettering shows it as "å"
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"

class Engine;
class Font;

class LetterMeshes {
 public:
  static constexpr float standardDepth = 0.2f;         // em, of the run-wide set
  static constexpr float standardTolerance = 0.0012f;  // em: how far a flattened curve may stray

  // A set from given meshes, each standing for the first character of its name; of two for one character the first
  // counts (meshes are named in lower case: lookups are exact).
  explicit LetterMeshes(std::vector<std::shared_ptr<const Mesh>> meshes);
  // One letter per character from a font's outlines; a character the font lacks gets none.
  static std::shared_ptr<const LetterMeshes> fromFont(Font& font, std::u32string_view characters, float depth,
                                                      float tolerance = standardTolerance);
  // The run-wide set: standardCharacters() from the interface's "default" font, built on first use and kept for
  // the run. Throws ContentError when the font cannot be read.
  static std::shared_ptr<const LetterMeshes> of(Engine& engine);
  // What the run-wide set holds: a to z, the digits, the small letters of Latin-1 and Latin Extended-A (å æ ø ö ä
  // ü ñ é ß …) and the punctuation of names (. , ' ’ - & ! ? ( ) : / + # " @).
  static const std::u32string& standardCharacters();

  // The mesh for exactly this character, or nullptr.
  const Mesh* find(char32_t character) const;
  // Lettering can show the character: a space, or a character whose lower case has a mesh.
  bool hasMeshFor(char32_t character) const;
  // The first character of a UTF-8 text that lettering cannot show, or nothing when it shows all of them.
  std::optional<char32_t> firstCharacterWithoutMesh(std::string_view text) const;
  const std::vector<std::shared_ptr<const Mesh>>& meshes() const { return meshes_; }

 private:
  std::vector<std::shared_ptr<const Mesh>> meshes_;
  std::unordered_map<char32_t, const Mesh*> byCharacter_;
};
