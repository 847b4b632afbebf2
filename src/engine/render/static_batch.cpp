/*
 * Merges the meshes under a root into one mesh per combination of material, layer and shadow
 * flags. combine() filters the renderers, appends each submesh that has a material to its group's
 * mesh in the root's local space, then creates one child object per non-empty group and disables
 * the sources. The sources stay in the scene, but being disabled they are passed over by a second
 * call.
 */
#include "engine/render/static_batch.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace {

// Marks the objects that hold merged meshes, so batching twice does not merge a batch into another.
class BatchOutput : public Component {};

// The fields a merged renderer can hold only one value of. Materials compare by address, so two
// equal but separate materials form two groups, and the order of the groups may differ between
// runs.
struct GroupKey {
  const Material* material;  // for comparison only
  int layer;
  bool castShadows, receiveShadows;
  bool operator<(const GroupKey& o) const {
    return std::tie(material, layer, castShadows, receiveShadows) <
           std::tie(o.material, o.layer, o.castShadows, o.receiveShadows);
  }
};

struct Group {
  std::shared_ptr<Material> material;
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
};

bool isMergeable(const MeshRenderer& r) {
  if (!r.enabled() || !r.mesh || r.mesh->dynamic || r.mesh->vertices.empty()) return false;
  if (r.object().getComponent<BatchOutput>() || r.object().getComponentInParent<StaticBatch::Exclude>()) return false;
  // Extra material passes and blended surfaces must keep their own draw order.
  if (r.sharedMaterials.size() > r.mesh->submeshes.size()) return false;
  // One blended slot keeps the whole renderer out, its opaque slots included.
  for (const auto& m : r.sharedMaterials)
    if (m && m->renderQueue > transparentQueueStart) return false;
  return true;
}

// Appends the vertices one submesh uses, moved by `m`, and its triangles.
void appendSubmesh(Mesh& out, const Mesh& in, int submesh, const Mat4& m, std::vector<int>& remap) {
  size_t n = in.vertices.size();
  // An attribute array whose length differs from the vertex count is treated as absent and
  // replaced by defaults, so the merged arrays stay the same length.
  bool hasNormals = in.normals.size() == n, hasColors = in.colors.size() == n, hasUv = in.uv.size() == n;
  // The inverse transpose keeps normals perpendicular under uneven scale: scaling by (2, 1, 1)
  // takes (1, 1, 0) to (0.5, 1, 0), normalized later.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  bool mirrored = glm::determinant(glm::mat3(m)) < 0;
  // Maps a source index to its merged index, -1 while not yet copied. Reset on each call, so a
  // vertex used by two submeshes is copied for each.
  remap.assign(n, -1);
  const std::vector<uint32_t>& triangles = in.submeshes[submesh];
  std::vector<uint32_t>& target = out.triangles(0);
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    uint32_t corner[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
    // Checked before copying, so a dropped triangle adds no vertices.
    if (corner[0] >= n || corner[1] >= n || corner[2] >= n) continue;
    if (mirrored) std::swap(corner[1], corner[2]);  // a mirroring transform turns the winding round
    for (uint32_t index : corner) {
      // Corners shared within the submesh are copied once: triangles 0, 1, 2 and 2, 1, 3 add four
      // vertices and six indices.
      if (remap[index] < 0) {
        remap[index] = static_cast<int>(out.vertices.size());
        out.vertices.push_back(math::transformPoint(m, in.vertices[index]));
        out.normals.push_back(hasNormals ? math::normalized(normalMatrix * in.normals[index]) : Vec3{0, 1, 0});
        out.colors.push_back(hasColors ? in.colors[index] : Color::white());
        out.uv.push_back(hasUv ? in.uv[index] : Vec2{0, 0});
      }
      target.push_back(static_cast<uint32_t>(remap[index]));
    }
  }
}

}  // namespace

StaticBatch::Result StaticBatch::combine(SceneObject& root) {
  Result result;
  Mat4 toRoot = root.transform().worldToLocalMatrix();
  std::map<GroupKey, Group> groups;
  std::vector<MeshRenderer*> merged;
  std::vector<int> remap;
  for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
    if (!isMergeable(*r)) continue;
    Mat4 m = toRoot * r->transform().localToWorldMatrix();
    for (size_t i = 0; i < r->sharedMaterials.size(); ++i) {
      const std::shared_ptr<Material>& material = r->sharedMaterials[i];
      if (!material) continue;
      Group& g = groups[GroupKey{material.get(), r->object().layer(), r->castShadows, r->receiveShadows}];
      g.material = material;
      // isMergeable() admits no more materials than submeshes, so i is a valid submesh index.
      appendSubmesh(*g.mesh, *r->mesh, static_cast<int>(i), m, remap);
    }
    merged.push_back(r);
  }
  for (auto& [key, group] : groups) {
    // A group stays empty when its submeshes had no usable triangles.
    if (group.mesh->triangles(0).empty()) continue;
    group.mesh->name = "Static batch of " + (group.material->name.empty() ? group.material->shader : group.material->name);
    group.mesh->markChanged();
    SceneObject& holder = root.scene().createObject("Static batch", &root.transform());
    holder.setLayer(key.layer);
    holder.addComponent<BatchOutput>();
    auto& renderer = holder.addComponent<MeshRenderer>();
    renderer.mesh = group.mesh;
    renderer.sharedMaterials = {group.material};
    renderer.castShadows = key.castShadows;
    renderer.receiveShadows = key.receiveShadows;
    ++result.batches;
  }
  for (MeshRenderer* r : merged) r->setEnabled(false);
  result.renderersMerged = static_cast<int>(merged.size());
  return result;
}
