#pragma once
// What one camera draws, gathered and sorted: the renderers it sees (small opaque pieces of one material merged
// into one draw), its particle systems and the blob shadows. Opaque draws go near to far, blended ones far to near.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/render/gl/gl_culling.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_variants.h"
#include "engine/render/mesh.h"

class Camera;
class Light;
class Material;
class ParticleSystem;
class RenderWorld;

struct DrawItem {
  GpuMesh* mesh;
  GpuMesh::Range range;
  const Material* material;
  const Variant* variant;
  Mat4 model;
  bool mirrored;
  float distance;  // squared, from the camera
  int sortingOrder;
};

// The camera a list is gathered for.
struct CameraView {
  Mat4 viewProjection{1};
  Vec3 position{0, 0, 0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  uint32_t cullingMask = ~0u;
};

class DrawList {
 public:
  DrawList(MeshCache& meshes, ShaderVariants& variants);

  // Gathers and sorts what `view` sees of `world`; `light` throws the blob shadows (straight down without one).
  void collect(const CameraView& view, RenderWorld& world, const Light* light, uint64_t frame);
  const std::vector<DrawItem>& opaque() const { return opaque_; }
  const std::vector<DrawItem>& transparent() const { return transparent_; }
  // Frees the particle meshes of systems not drawn for `maxIdleFrames`.
  void collectIdle(uint64_t frame, uint64_t maxIdleFrames);

 private:
  // A small opaque mesh waiting to be merged with others of its material (passenger cubes, coins, propellers).
  struct SmallPiece {
    const Mesh* mesh;
    GpuMesh* gpu;
    const Material* material;
    const Variant* variant;
    Mat4 model;
    float distance;
  };
  struct ParticleBuffer {
    Mesh mesh;
    uint64_t lastUsedFrame = 0;
  };

  void collectRenderers(const CameraView& view, RenderWorld& world, const Frustum& frustum);
  void mergeSmallPieces();
  void collectParticles(const CameraView& view, RenderWorld& world);
  void collectBlobShadows(RenderWorld& world, const Light* light);

  MeshCache& meshes_;
  ShaderVariants& variants_;
  uint64_t frame_ = 0;
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<SmallPiece> smallPieces_;
  std::vector<std::unique_ptr<Mesh>> smallBatches_;  // merged small pieces, reused frame to frame
  std::unordered_map<const ParticleSystem*, ParticleBuffer> particleBuffers_;
  std::shared_ptr<Material> defaultParticleMaterial_;
  std::shared_ptr<Material> blobMaterial_;
  Mesh blobMesh_;
};
