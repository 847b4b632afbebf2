/*
 * A build is clear(), then add() for each letter, then show(), all on the one mesh made in the
 * constructor.
 */
#include "anim/lettering_mesh.h"

#include "engine/render/renderer.h"
#include "engine/scene_object.h"

LetteringMesh::LetteringMesh() : mesh_(std::make_shared<Mesh>()) {
  mesh_->name = "lettering";
  mesh_->dynamic = true;  // rebuilt at every edit of the text
}

void LetteringMesh::clear() { mesh_->clear(); }

void LetteringMesh::add(const Mesh& letter, float x, float squeezeX) {
  // The translation applies first and the squeeze second, so a letter at x = 2 with squeezeX 0.5
  // has its origin at 1.
  Mat4 place = glm::scale(Mat4(1), Vec3{squeezeX, 1, 1}) * glm::translate(Mat4(1), Vec3{x, 0, 0});
  mesh_->append(letter, place);
}

void LetteringMesh::show(SceneObject& object) {
  auto* renderer = object.getComponent<MeshRenderer>();
  if (!renderer) renderer = &object.addComponent<MeshRenderer>();
  renderer->mesh = mesh_;
  // The renderer may already hold this same mesh, so the pointer alone would not tell it of new
  // contents.
  mesh_->markChanged();
}

float LetteringMesh::letterWidth(const Mesh& letter, bool fixed, float fixedWidth) {
  return fixed ? fixedWidth : letter.bounds().size().x;
}
