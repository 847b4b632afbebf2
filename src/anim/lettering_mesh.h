#pragma once
// The one merged mesh of a piece of solid lettering (TextMesh, NumberMesh): letters are appended to it at their
// places and it is shown by the MeshRenderer of the lettering's object, one draw for the whole text. Every build
// refills the same mesh, keeping its storage.
#include <memory>

#include "engine/render/mesh.h"

class SceneObject;

class LetteringMesh {
 public:
  LetteringMesh();
  // Empties the mesh for a new build.
  void clear();
  // Appends a letter with its origin at x, the whole letter (its place too) squeezed along x by `squeezeX`.
  void add(const Mesh& letter, float x, float squeezeX);
  // Hands the mesh to the object's MeshRenderer, added when there is none.
  void show(SceneObject& object);
  std::shared_ptr<const Mesh> mesh() const { return mesh_; }

  // Advance of a letter: the fixed width when `fixed`, else the x extent of the letter's mesh.
  static float letterWidth(const Mesh& letter, bool fixed, float fixedWidth);

 private:
  std::shared_ptr<Mesh> mesh_;
};
