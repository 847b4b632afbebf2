#pragma once
// A 3-D mesh shown flat in the interface (a small clock, an icon with depth): the mesh is turned by
// `viewRotation`, scaled to canvas units and seen along +Z, as the screen is, with its origin at the centre of
// the rectangle. Faces turned away from the viewer (counter-clockwise on the screen) are left out and the rest
// are drawn far to near, lit by one fixed light, so a closed convex mesh reads as a solid. Colour: the mesh's
// vertex colours when it has them, else the graphic's colour. A change of the mesh (Mesh::markChanged) rebuilds.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/ui/graphic.h"

class Mesh;

class MeshGraphic : public Graphic {
 public:
  std::shared_ptr<Mesh> sourceMesh;  // the 3-D mesh shown
  Quat viewRotation{1, 0, 0, 0};
  float unitsPerMeshUnit = 0;           // canvas units per mesh unit; 0: the rectangle's smaller side
  Vec3 lightDirection{0.35f, -0.5f, 1};  // the way the light travels (into the screen, from the upper left)
  float ambient = 0.6f;                  // brightness of a face the light does not reach

 protected:
  void populateMesh(UIMesh& out) override;
  bool needsRebuild() override;

 private:
  struct Face {
    uint32_t a, b, c;
    float depth;
    float light;
    uint32_t order;  // keeps faces of equal depth in mesh order
  };
  const Mesh* builtMesh_ = nullptr;  // for comparison only
  uint64_t builtVersion_ = 0;
  // Kept from build to build: a mesh that changes every frame (a running clock) allocates nothing.
  std::vector<Vec3> placed_;
  std::vector<Face> faces_;
};
