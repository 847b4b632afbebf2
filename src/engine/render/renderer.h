#pragma once
// Components that put meshes on the screen. Material slots hold shared materials; material(i) swaps slot i for
// a private copy on first use, so changing it affects this renderer only.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

class Renderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;  // among transparent renderers, higher draws later

  std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void setSharedMaterial(std::shared_ptr<Material> m);
  // The renderer's own copy of slot `slot` (made on first call); nullptr for an empty slot.
  Material* material(int slot = 0);

  // The mesh to draw, in the object's local space, with blend shapes applied.
  virtual const Mesh* drawMesh() const = 0;
  Bounds worldBounds() const;

  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<bool> ownsSlot_;
};

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;
  const Mesh* drawMesh() const override { return mesh.get(); }
};

// A mesh whose blend shapes are mixed by weight (0..100 per shape).
class SkinnedMeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;
  float getBlendShapeWeight(int index) const;
  void setBlendShapeWeight(int index, float weight);
  const Mesh* drawMesh() const override;

 private:
  std::vector<float> weights_;
  mutable Mesh blended_;
  mutable uint64_t blendedFromVersion_ = 0;
  mutable bool blendedDirty_ = true;
};
