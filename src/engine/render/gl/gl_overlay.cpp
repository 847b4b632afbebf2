/*
 * Draws a scene's overlay batches onto the default framebuffer, walking the list once from front
 * to back. The longest run of neighbours that share texture, texture mode and clip is taken at a
 * time: a run of several is copied into one of the reused meshes in runs_, a single batch is drawn
 * from its own mesh. Depth, blend, cull and stencil state is set once before the loop; program,
 * uniforms, texture, scissor and vertex array follow each run.
 */
#include "engine/render/gl/gl_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/gl_device.h"
#include "engine/render/overlay.h"
#include "engine/scene.h"

void OverlayPass::draw(Scene& scene, int width, int height, GlDevice& gpu) {
  OverlayList* overlay = scene.findService<OverlayList>();
  if (!overlay || overlay->batches().empty()) return;
  StateCache& state = gpu.state;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  state.setDepthTest(false);
  state.setDepthWrite(false);
  state.setBlend(true);
  state.setCull(Cull::none);
  state.setColorWrite(true);
  state.setStencil({});
  bool scissor = false;
  const std::vector<OverlayBatch>& batches = overlay->batches();
  // Counts the merged meshes filled this frame, so no two runs share one: for batches alike as A A
  // B A A, runs_[0] and runs_[1] are filled and B is drawn as it stands.
  size_t runsUsed = 0;
  for (size_t first = 0; first < batches.size();) {
    // Neighbouring batches that draw alike go out as one draw, their tints baked into the vertex colours:
    // an interface of many small labels then costs a handful of draws, in the same order.
    const OverlayBatch& batch = batches[first];
    auto alike = [&](const OverlayBatch& b) {
      return b.texture == batch.texture && b.alphaOnlyTexture == batch.alphaOnlyTexture && b.clipped == batch.clipped &&
             (!b.clipped || b.clip == batch.clip);
    };
    size_t last = first + 1;
    while (last < batches.size() && alike(batches[last])) ++last;
    const Mesh* mesh = batch.mesh;
    Color tint = batch.tint;
    if (last - first > 1) {
      if (runs_.size() <= runsUsed) runs_.push_back(std::make_unique<Mesh>());
      Mesh& merged = *runs_[runsUsed++];
      merged.dynamic = true;
      merged.clear();  // keeps its storage
      std::vector<uint32_t>& indices = merged.triangles(0);
      for (size_t i = first; i < last; ++i) {
        const Mesh* m = batches[i].mesh;
        if (!m) continue;
        Color t = batches[i].tint;
        // Shifts indices past the vertices already merged: after a mesh of 4 vertices, index 2 of
        // the next becomes 6.
        uint32_t base = static_cast<uint32_t>(merged.vertices.size());
        size_t n = m->vertices.size();
        for (size_t v = 0; v < n; ++v) {
          merged.vertices.push_back(m->vertices[v]);
          Color c = m->colors.size() == n ? m->colors[v] : Color::white();
          merged.colors.push_back({c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a});
          merged.uv.push_back(m->uv.size() == n ? m->uv[v] : Vec2{0, 0});
        }
        // All submeshes flow into one index list. An index beyond its own mesh falls back to that
        // mesh's first vertex, so it can't reach into another batch.
        for (const auto& list : m->submeshes)
          for (uint32_t index : list) indices.push_back(index < n ? base + index : base);
      }
      merged.markChanged();
      mesh = &merged;
      // The tints are in the vertex colours already; passing one again would apply it twice.
      tint = Color::white();
    }
    // Must come before the skips below, or a skipped run would be taken up again without end.
    first = last;
    if (!mesh) continue;
    GpuMesh* gpuMesh = gpu.meshes.get(*mesh, gpu.frame);
    if (!gpuMesh) continue;
    GlProgram* p = gpu.programs.get(ProgramKind::overlay, "");
    if (!p) continue;
    state.useProgram(p->id);
    glUniform2f(p->u.screenSize, static_cast<float>(width), static_cast<float>(height));
    glUniform4f(p->u.tint, tint.r, tint.g, tint.b, tint.a);
    glUniform1f(p->u.alphaOnly, batch.texture && batch.alphaOnlyTexture ? 1.0f : 0.0f);
    state.bindTexture0(batch.texture ? gpu.textures.texture(*batch.texture, gpu.frame) : gpu.textures.white());
    if (batch.clipped) {
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
      // Rounds outwards to keep partly covered pixels: 10.4 to 20.2 becomes 10 to 21, a width of
      // 11.
      int x0 = static_cast<int>(std::floor(batch.clip.x)), y0 = static_cast<int>(std::floor(batch.clip.y));
      int x1 = static_cast<int>(std::ceil(batch.clip.xMax())), y1 = static_cast<int>(std::ceil(batch.clip.yMax()));
      glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    state.bindVertexArray(gpuMesh->vao);
    for (const GpuMesh::Range& range : gpuMesh->submeshes)
      if (range.count > 0) gpu.drawRange(range);
  }
  if (scissor) glDisable(GL_SCISSOR_TEST);
}
