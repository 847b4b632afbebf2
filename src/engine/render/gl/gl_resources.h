#pragma once
// GPU copies of meshes and textures, and the framebuffers behind render textures. Entries are found by the
// address of the engine object and refreshed when its version moves; entries not used for a while are freed,
// so meshes of an unloaded scene do not linger on the GPU.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/render/gl/gl.h"

class Mesh;
class Texture;

struct GpuMesh {
  struct Range {
    GLsizei offset = 0;  // first index
    GLsizei count = 0;   // indices
    float longestEdge = 0;  // of any of its triangles, in the mesh's units
    bool facetColors = true;  // each triangle's corners share one colour (as uploaded, in bytes)
  };
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  size_t vertexCapacity = 0, indexCapacity = 0;  // bytes allocated on the GPU
  std::vector<Range> submeshes;
  Bounds bounds;  // local space
  uint64_t version = 0;
  size_t vertexCount = 0, indexCount = 0;  // what the copy was made from: a resize without markChanged re-uploads
  uint64_t lastUsedFrame = 0;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The GPU copy of a mesh, uploaded or refreshed as needed; nullptr for a mesh without triangles.
  GpuMesh* get(const Mesh& mesh, uint64_t frame);
  void collect(uint64_t frame, uint64_t maxIdleFrames);
  size_t size() const { return meshes_.size(); }

 private:
  void upload(GpuMesh& gpu, const Mesh& mesh);
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::vector<uint8_t> vertexScratch_;
  std::vector<uint32_t> indexScratch_;
};

struct GpuTarget {
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  uint64_t lastUsedFrame = 0;
};

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture to sample for a picture or a render target; a white texture for an empty picture.
  GLuint texture(const Texture& texture, uint64_t frame);
  // The framebuffer a camera draws into for a render texture, made or resized as needed.
  GpuTarget& target(const Texture& texture, uint64_t frame);
  const GpuTarget* findTarget(const Texture& texture) const;
  GLuint white() const { return white_; }
  void collect(uint64_t frame, uint64_t maxIdleFrames);

 private:
  struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    bool mipmapped = false;  // its levels below the first have storage
    uint64_t lastUsedFrame = 0;
  };
  // Fills the mipmap levels below the picture's own from the CPU (see mip_levels.h); `refill` keeps the
  // storage they have.
  void uploadMipLevels(const Texture& texture, bool refill);

  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::vector<uint8_t> mipScratch_[2];  // the level being made and the one above it
  std::unordered_map<const Texture*, GpuTarget> targets_;
  GLuint white_ = 0;
};

// Reports a backend problem once per distinct message, on stderr: the game's log stays the same with or
// without a window.
void reportGlProblem(const std::string& message);
