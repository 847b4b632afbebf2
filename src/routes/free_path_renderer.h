#pragma once
// Shows the route being drawn as a flat ribbon (FreePathRendererMeshGenerator) in a normal or a warning material.
// The mesh renderer holds the ribbon's mesh.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "routes/free_path_renderer_mesh_generator.h"
#include "routes/multilist.h"

class Material;

class FreePathRenderer : public Component {
 public:
  Ref<MeshRenderer> meshRenderer;  // holds and draws the mesh
  std::shared_ptr<Material> normalColor;
  std::shared_ptr<Material> warningColor;
  FreePathRendererMeshGenerator generator;

  // Rebuilds the ribbon from `points` and shows it.
  void drawPath(const Multilist& points);
  // Hides the ribbon; its mesh stays as it was.
  void clearPath();
  void setWarningColor(bool warning);
};
