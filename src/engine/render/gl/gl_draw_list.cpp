/*
 * Turns what RenderWorld lists into two sorted lists of draw items for one camera view, opaque and
 * transparent. Renderers are culled by layer and frustum, and small opaque ones are merged by
 * material; particles and blob shadows are rebuilt as quads in world space. The generated meshes
 * pass through the same MeshCache as ordinary ones, so each is filled, marked changed and only
 * then fetched. The meshes and their storage are reused from one collect to the next, which means
 * a list describes only the latest view.
 */
#include "engine/render/gl/gl_draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/render/blob_shadow.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"

DrawList::DrawList(MeshCache& meshes, ShaderVariants& variants)
    : meshes_(meshes),
      variants_(variants),
      defaultParticleMaterial_(Material::create(shaders::transparent, Color::white(), "particles")),
      blobMaterial_(Material::create(shaders::transparent, Color::white(), "blob shadows")) {
  blobMaterial_->renderQueue = static_cast<int>(RenderQueue::transparent) - 1;  // on the ground before anything blended
}

// Stores the frame number first, because the collectors pass it to the mesh cache and stamp
// particle buffers with it. Sorting waits until all three have added their items.
void DrawList::collect(const CameraView& view, RenderWorld& world, const Light* light, uint64_t frame) {
  frame_ = frame;
  opaque_.clear();
  transparent_.clear();
  collectRenderers(view, world, Frustum::of(view.viewProjection));
  collectParticles(view, world);
  collectBlobShadows(world, light);
  // Opaque near to far: pixels hidden behind what is already drawn are rejected before they are shaded, and
  // shading is what a frame costs; program switches are cheap next to it.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.variant->program < b.variant->program;
  });
  // Blended items go far to near within a queue and sorting order, so nearer ones blend over
  // farther ones. The stable sort keeps ties in the order collected, so they do not swap places
  // between frames.
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.distance > b.distance;
  });
}

void DrawList::collectIdle(uint64_t frame, uint64_t maxIdleFrames) {
  // With a last use in frame 10 and a limit of 60, a buffer survives frame 70 and goes in frame
  // 71. Adding to the older number avoids the unsigned wrap that a subtraction could cause.
  std::erase_if(particleBuffers_, [&](const auto& entry) { return entry.second.lastUsedFrame + maxIdleFrames < frame; });
}

void DrawList::collectRenderers(const CameraView& view, RenderWorld& world, const Frustum& frustum) {
  const RenderSettings* settings = variants_.shading().settings;
  for (Renderer* r : world.renderers()) {
    if (!r->isActiveAndEnabled()) continue;
    int layer = r->object().layer();
    if (!((view.cullingMask >> layer) & 1u)) continue;
    const Mesh* mesh = r->drawMesh();
    // The mesh is fetched before the frustum test because the local bounds come from its GPU copy.
    GpuMesh* gpu = mesh ? meshes_.get(*mesh, frame_) : nullptr;
    if (!gpu || gpu->submeshes.empty()) continue;
    const Mat4& model = r->transform().localToWorldMatrix();
    Bounds bounds = transformBounds(gpu->bounds, model);
    if (!frustum.intersects(bounds)) continue;
    Vec3 toCenter = bounds.center - view.position;
    // The squared distance sorts the same way as the distance and saves a square root.
    float distance = glm::dot(toCenter, toCenter);
    // A negative determinant means the transform mirrors the mesh and reverses its triangle
    // winding, as a scale of (−1, 1, 1) does.
    bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    // Slot i draws submesh i; slots past the last submesh draw it again (an extra pass, such as an outline).
    size_t slots = r->sharedMaterials.size();
    for (size_t i = 0; i < slots; ++i) {
      const Material* m = r->sharedMaterials[i].get();
      if (!m) continue;
      // Three materials on two submeshes draw submeshes 0, 1 and 1. The empty check above keeps
      // the subtraction from wrapping.
      size_t submesh = std::min(i, gpu->submeshes.size() - 1);
      GpuMesh::Range range = gpu->submeshes[submesh];
      if (range.count == 0) continue;
      const Variant* v = variants_.get(*m, {.receiveShadows = r->receiveShadows,
                                            .smallFacets = hasSmallFacets(settings, range.longestEdge, model),
                                            .facetColors = range.facetColors});
      if (!v) continue;
      // Blended pieces stay out of merging because each needs its own place in the far-to-near
      // order. One slot and one submesh let the merge copy submesh 0 alone.
      if (!v->blend && slots == 1 && mesh->submeshes.size() == 1 && mesh->vertices.size() <= 256) {
        smallPieces_.push_back({mesh, gpu, m, v, model, distance});
        continue;
      }
      DrawItem item{gpu, range, m, v, model, mirrored, distance, r->sortingOrder};
      (v->blend ? transparent_ : opaque_).push_back(item);
    }
  }
  mergeSmallPieces();
}

void DrawList::mergeSmallPieces() {
  // Each draw costs the driver about as much as a few hundred vertices moved on the CPU: small pieces of one
  // material (the passengers of a colour, say) are moved into world space here and drawn together.
  std::sort(smallPieces_.begin(), smallPieces_.end(), [](const SmallPiece& a, const SmallPiece& b) {
    return a.variant != b.variant ? a.variant < b.variant : a.material < b.material;
  });
  size_t batchesUsed = 0;
  for (size_t first = 0; first < smallPieces_.size();) {
    size_t last = first + 1;
    while (last < smallPieces_.size() && smallPieces_[last].variant == smallPieces_[first].variant &&
           smallPieces_[last].material == smallPieces_[first].material)
      ++last;
    const SmallPiece& lead = smallPieces_[first];
    // A piece without partners gains nothing from copying, so it draws its own mesh with its own
    // matrix.
    if (last - first == 1) {
      bool mirrored = glm::determinant(glm::mat3(lead.model)) < 0;
      opaque_.push_back(DrawItem{lead.gpu, lead.gpu->submeshes[0], lead.material, lead.variant, lead.model, mirrored,
                                 lead.distance, 0});
      first = last;
      continue;
    }
    // Batches are held by pointer, so growing the vector does not move meshes that the cache may
    // know by address.
    if (smallBatches_.size() <= batchesUsed) smallBatches_.push_back(std::make_unique<Mesh>());
    Mesh& merged = *smallBatches_[batchesUsed++];
    merged.dynamic = true;
    merged.clear();  // keeps its storage
    std::vector<uint32_t>& indices = merged.triangles(0);
    float nearest = lead.distance;
    for (size_t k = first; k < last; ++k) {
      const SmallPiece& piece = smallPieces_[k];
      const Mesh& m = *piece.mesh;
      size_t n = m.vertices.size();
      // The inverse transpose keeps normals perpendicular to their surface under uneven scale:
      // stretching x by 2 halves a normal's x.
      glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(piece.model)));
      bool mirrored = glm::determinant(glm::mat3(piece.model)) < 0;
      uint32_t base = static_cast<uint32_t>(merged.vertices.size());
      for (size_t v = 0; v < n; ++v) {
        merged.vertices.push_back(math::transformPoint(piece.model, m.vertices[v]));
        // Missing or mismatched attributes get defaults, so every array stays as long as the
        // vertices and later pieces keep their alignment.
        merged.normals.push_back(m.normals.size() == n ? normalMatrix * m.normals[v] : Vec3{0, 1, 0});
        merged.colors.push_back(m.colors.size() == n ? m.colors[v] : Color::white());
        merged.uv.push_back(m.uv.size() == n ? m.uv[v] : Vec2{0, 0});
      }
      const std::vector<uint32_t>& list = m.submeshes[0];
      for (size_t t = 0; t + 2 < list.size(); t += 3) {
        uint32_t a = list[t], b = list[t + 1], c = list[t + 2];
        // An index past this piece's vertices would reach into the next piece once base is added,
        // so the whole triangle is dropped.
        if (a >= n || b >= n || c >= n) continue;
        if (mirrored) std::swap(b, c);  // in world space the winding must read the same for every piece
        indices.insert(indices.end(), {base + a, base + b, base + c});
      }
      nearest = std::min(nearest, piece.distance);
    }
    merged.markChanged();
    // The vertices are already in world space with their winding corrected, hence the identity
    // matrix and no mirroring. The nearest piece stands for the batch in the near-to-far sort.
    if (GpuMesh* gpu = meshes_.get(merged, frame_))
      opaque_.push_back(DrawItem{gpu, gpu->submeshes[0], lead.material, lead.variant, Mat4(1), false, nearest, 0});
    first = last;
  }
  // Pieces hold raw pointers into the scene and must not outlive this collect.
  smallPieces_.clear();
}

// Builds one mesh per system, with a quad per particle spanned by the view's right and up so that
// it faces the camera. It therefore has to be rebuilt for each view.
void DrawList::collectParticles(const CameraView& view, RenderWorld& world) {
  Vec3 right = view.right, up = view.up;
  for (ParticleSystem* system : world.particleSystems()) {
    if (!system->isActiveAndEnabled() || system->particleCount() == 0) continue;
    if (!((view.cullingMask >> system->object().layer()) & 1u)) continue;
    ParticleBuffer& buffer = particleBuffers_[system];
    buffer.lastUsedFrame = frame_;
    Mesh& mesh = buffer.mesh;
    mesh.dynamic = true;
    mesh.clear();  // keeps its storage
    std::vector<uint32_t>& indices = mesh.triangles(0);
    const Mat4& local = system->transform().localToWorldMatrix();
    for (const Particle& p : system->particles()) {
      // At age 1 of lifetime 4, t is 0.25; with size 2 and an end scale of 3 the size factor is
      // 1.5, so half is 1.5. A lifetime of zero counts as finished.
      float t = p.lifetime > 0 ? math::clamp01(p.age / p.lifetime) : 1.0f;
      float half = 0.5f * p.size * math::lerpUnclamped(1.0f, system->endSizeScale, t);
      Color color = math::lerp(p.color, system->endColor, t);
      Vec3 center = system->simulateInWorldSpace ? p.position : math::transformPoint(local, p.position);
      uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
      mesh.vertices.push_back(center + (-right - up) * half);
      mesh.vertices.push_back(center + (right - up) * half);
      mesh.vertices.push_back(center + (right + up) * half);
      mesh.vertices.push_back(center + (-right + up) * half);
      for (Vec2 uv : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        mesh.uv.push_back(uv);
        mesh.colors.push_back(color);
      }
      for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(base + i);
    }
    mesh.markChanged();
    GpuMesh* gpu = meshes_.get(mesh, frame_);
    if (!gpu) continue;
    const Material* m = system->material ? system->material.get() : defaultParticleMaterial_.get();
    const Variant* v = variants_.get(*m, {.particle = true});
    if (!v) continue;
    // The system sorts as one item by the centre of its box; its particles blend in list order.
    Vec3 toCenter = transformBounds(gpu->bounds, Mat4(1)).center - view.position;
    transparent_.push_back(DrawItem{gpu, gpu->submeshes[0], m, v, Mat4(1), false, glm::dot(toCenter, toCenter), 0});
  }
}

void DrawList::collectBlobShadows(RenderWorld& world, const Light* light) {
  if (world.blobShadows().empty()) return;
  Mesh& mesh = blobMesh_;
  mesh.dynamic = true;
  mesh.clear();  // keeps its storage
  std::vector<uint32_t>& indices = mesh.triangles(0);
  Vec3 along = light ? math::normalized(light->direction()) : Vec3{0, -1, 0};
  // Tilts shallow or upward light down to a slope of about 0.25. The division by along.y below
  // thus never meets zero, and a shadow lands less than four heights away sideways.
  if (along.y > -0.25f) along = math::normalized(Vec3{along.x, 0, along.z} * 0.97f + Vec3{0, -0.25f, 0});
  for (BlobShadow* blob : world.blobShadows()) {
    if (!blob->isActiveAndEnabled()) continue;
    Vec3 p = blob->transform().position();
    float height = p.y - blob->groundHeight;
    // At height 12.5 with a fade height of 25, k is 0.5: strength 0.35 drops to 0.175 and the
    // radius grows by 1.3.
    float k = blob->fadeHeight > 0 ? math::clamp01(height / blob->fadeHeight) : 0.0f;
    float alpha = math::clamp01(blob->strength) * (1 - k);
    if (height < -0.5f || alpha <= 0.004f) continue;
    // Where the light's ray through the object meets the ground; higher objects throw softer, wider shadows.
    Vec3 c = p + along * (std::max(height, 0.0f) / -along.y);
    Vec3 scale = blob->transform().lossyScale();
    // Takes the wider horizontal scale, so the disc stays round under uneven scaling.
    float r = blob->radius * std::max(std::fabs(scale.x), std::fabs(scale.z)) * (1 + 0.6f * k);
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    float y = blob->groundHeight;
    for (Vec3 corner : {Vec3{-r, 0, -r}, Vec3{-r, 0, r}, Vec3{r, 0, r}, Vec3{r, 0, -r}})
      mesh.vertices.push_back(Vec3{c.x, y, c.z} + corner);
    for (Vec2 uv : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}}) {
      mesh.uv.push_back(uv);
      mesh.colors.push_back(Color{0, 0, 0, alpha});
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  }
  if (indices.empty()) return;
  mesh.markChanged();
  GpuMesh* gpu = meshes_.get(mesh, frame_);
  const Variant* v = gpu ? variants_.get(*blobMaterial_, {.particle = true}) : nullptr;
  // Distance 0 would put the shadows last in a far-to-near order; their lower render queue is what
  // draws them first.
  if (v) transparent_.push_back(DrawItem{gpu, gpu->submeshes[0], blobMaterial_.get(), v, Mat4(1), false, 0, 0});
}
