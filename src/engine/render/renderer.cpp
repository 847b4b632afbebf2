/*
 * Keeps enabled renderers listed in their scene's RenderWorld, gives out private material copies
 * slot by slot, and works out the mesh and world box to draw. ownsSlot_ runs parallel to
 * sharedMaterials and records which slots already hold a private copy. A changed blend-shape
 * weight only marks the cached mix stale; drawMesh() rebuilds it when next called, and
 * worldBounds() can trigger that too.
 */
#include "engine/render/renderer.h"

#include "engine/render/render_world.h"
#include "engine/scene.h"

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials[0] = std::move(m);
  // The slot holds a shared material again, so the next material(0) must clone it instead of
  // handing out the shared one.
  if (!ownsSlot_.empty()) ownsSlot_[0] = false;
}

Material* Renderer::material(int slot) {
  if (slot < 0 || slot >= static_cast<int>(sharedMaterials.size()) || !sharedMaterials[slot]) return nullptr;
  if (ownsSlot_.size() < sharedMaterials.size()) ownsSlot_.resize(sharedMaterials.size(), false);
  if (!ownsSlot_[slot]) {
    sharedMaterials[slot] = sharedMaterials[slot]->clone();
    ownsSlot_[slot] = true;
  }
  return sharedMaterials[slot].get();
}

Bounds Renderer::worldBounds() const {
  const Mesh* m = drawMesh();
  if (!m || m->vertices.empty()) return {transform().position(), {0, 0, 0}};
  Bounds local = m->bounds();
  const Mat4& w = transform().localToWorldMatrix();
  Bounds b{math::transformPoint(w, local.center), {0, 0, 0}};
  // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 gives +x, -y, +z. A rotation can
  // make any corner the outermost, so all eight are transformed.
  for (int i = 0; i < 8; ++i) {
    Vec3 corner = local.center + Vec3{(i & 1) ? local.extents.x : -local.extents.x,
                                      (i & 2) ? local.extents.y : -local.extents.y,
                                      (i & 4) ? local.extents.z : -local.extents.z};
    b.encapsulate(math::transformPoint(w, corner));
  }
  return b;
}

void Renderer::onEnable() { scene().service<RenderWorld>().add(this); }
void Renderer::onDisable() { scene().service<RenderWorld>().remove(this); }

float SkinnedMeshRenderer::getBlendShapeWeight(int index) const {
  return index >= 0 && index < static_cast<int>(weights_.size()) ? weights_[index] : 0.0f;
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
  if (index < 0) return;
  if (index >= static_cast<int>(weights_.size())) weights_.resize(index + 1, 0.0f);
  if (weights_[index] == weight) return;
  weights_[index] = weight;
  blendedDirty_ = true;
}

const Mesh* SkinnedMeshRenderer::drawMesh() const {
  if (!mesh) return nullptr;
  bool anyWeight = false;
  for (size_t i = 0; i < weights_.size() && i < mesh->blendShapes.size(); ++i) anyWeight |= weights_[i] != 0;
  if (!anyWeight) return mesh.get();
  // Stale when a weight changed or the source mesh has a new version; otherwise the last mix is
  // reused.
  if (blendedDirty_ || blendedFromVersion_ != mesh->version()) {
    blended_.copyFrom(*mesh);
    for (size_t i = 0; i < weights_.size() && i < mesh->blendShapes.size(); ++i) {
      // A weight of 25 adds a quarter of each delta.
      float w = weights_[i] / 100.0f;
      const BlendShape& shape = mesh->blendShapes[i];
      for (size_t v = 0; v < blended_.vertices.size() && v < shape.deltaVertices.size(); ++v)
        blended_.vertices[v] += shape.deltaVertices[v] * w;
      for (size_t v = 0; v < blended_.normals.size() && v < shape.deltaNormals.size(); ++v)
        blended_.normals[v] += shape.deltaNormals[v] * w;
    }
    blended_.blendShapes.clear();
    blendedFromVersion_ = mesh->version();
    blendedDirty_ = false;
  }
  return &blended_;
}
