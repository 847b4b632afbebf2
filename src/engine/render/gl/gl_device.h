#pragma once
// The GPU side every pass of the GL backend draws with: the program, mesh and texture caches, the GL state, the
// number of the frame being drawn and its counts.
#include <cstdint>

#include "engine/render/gl/gl_programs.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_state.h"

struct GlDevice {
  ProgramCache programs;
  MeshCache meshes;
  TextureCache textures;
  StateCache state;
  RenderStats stats;
  uint64_t frame = 0;

  // Draws one index range of the bound vertex array as triangles, and counts it.
  void drawRange(const GpuMesh::Range& range) {
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(range.offset) * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += range.count / 3;
  }
};
