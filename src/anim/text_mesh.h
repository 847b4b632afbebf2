#pragma once
// Solid lettering of a text (the airport's name on the headquarters sign): one letter mesh per character, found by
// the character's lower case, laid out towards -x, optionally inflated along the normals, squeezed to `maxWidth`
// and centred; merged into one mesh that the object's MeshRenderer draws (one is added when missing). Units are
// those of the letter meshes: em of the run-wide set (LetterMeshes), a capital about 0.73 tall.
//
// The letters read the right way round from the object's +z side: turn the object half round about y to face a
// camera looking along +z. Each letter's ink runs from its origin towards -x; character i's origin lies at -X(i),
// where X advances by the character's width plus `characterSpacing`. The width S is the final X (with one
// trailing gap). Centring shifts by S / 2 first and the squeeze (by maxWidth / S when S > maxWidth) then
// applies to the shift as well, so a squeezed text stays centred (its ink half a gap towards +x, for the trailing
// gap counts in S).
//
//   auto& name = signObject.addComponent<TextMesh>();   // beside a MeshRenderer with the lettering's material
//   name.centerAlign = true;
//   name.maxWidth = 6;
//   name.text = "Mein Flughafen";
//   name.generateMesh();                                  // after every edit
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "anim/lettering_mesh.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/letter_meshes.h"

class TextMesh : public Component {
 public:
  std::string text;                    // UTF-8
  float characterSpacing = 0.1f;       // gap between characters
  // Set: every character advances by defaultCharacterWidth; clear: by the width of its own mesh.
  bool proportionalSpacing = false;
  // The fixed advance; a space is half as wide when characters advance by their own width.
  float defaultCharacterWidth = 0.4f;
  float extrudeAmount = 0;             // inflation of the letters along their normals; none at 0.001 or below
  bool centerAlign = false;
  bool generateOnStart = false;
  float maxWidth = 1000;               // wider texts are squeezed along x to fit
  Ref<TextMesh> childObject;           // a second lettering built with the same text after this one
  // The letter meshes; none: the run-wide set (LetterMeshes::of), taken at the first build.
  std::shared_ptr<const LetterMeshes> letters;

  // Builds and shows the text. When a character has no mesh, the log names it ("No mesh for character x"), the
  // build stops and the mesh shown before stays: false.
  bool generateMesh();
  // The mesh of a character, matched exactly (the text is lower-cased before): an empty mesh for the space;
  // nullptr, with the warning "No mesh found for character 'x'", when there is none.
  const Mesh* meshForCharacter(char32_t character);
  // A copy with every vertex moved by `amount` times the sum, divided by their number, of the normals of all
  // vertices within 0.001 of it (itself among them; not normalised). Normals and triangles stay as they are.
  static Mesh extrudeMesh(const Mesh& original, float amount);

  // Of the last build: the origin x of each character after centring and squeezing, and the width S (before
  // squeezing).
  const std::vector<float>& characterPositions() const { return positions_; }
  float width() const { return width_; }
  std::shared_ptr<const Mesh> mesh() const { return lettering_.mesh(); }

  void onStart() override;

 private:
  const Mesh& inflated(const Mesh& letter);

  LetteringMesh lettering_;
  Mesh spaceMesh_;
  std::vector<const Mesh*> found_;  // the letters of the build under way
  std::vector<float> positions_;
  float width_ = 0;
  // Inflated letters of `inflatedFrom_`, by `inflatedBy_`, kept from build to build.
  std::unordered_map<const Mesh*, Mesh> inflated_;
  std::shared_ptr<const LetterMeshes> inflatedFrom_;
  float inflatedBy_ = 0;
  bool building_ = false;  // a chain of letterings that leads back here stops here
};
