/*
 * Rebuilds the list of draw batches by comparing each frame with the last, by position: the n-th
 * batch opened is checked against the n-th kept one, and each mesh part against the entry at the
 * batch's `used` mark. A frame runs begin(), add() in drawing order, then end(). What matches is
 * left alone, and what differs is overwritten, spliced or cut off from there on. Entries lie back
 * to back in the batch's mesh, in order and without gaps, and the offsets in truncate() and
 * resize() rely on that.
 */
#include "engine/ui/ui_batches.h"

#include <type_traits>

#include "engine/render/mesh.h"

UiBatches::UiBatches() = default;
UiBatches::~UiBatches() = default;

void UiBatches::begin() {
  open_ = 0;
  submitted_.clear();
  written_ = 0;
}

bool UiBatches::sameLook(const OverlayBatch& look, const UIMeshPart& part, bool clipped, Rect clip) const {
  return look.texture == part.texture && look.alphaOnlyTexture == part.alphaOnly && look.clipped == clipped &&
         (!clipped || look.clip == clip);
}

UiBatches::Batch& UiBatches::open(const UIMeshPart& part, bool clipped, Rect clip) {
  // The previous batch is closed before the vector may grow and move its elements. The meshes sit
  // behind unique_ptr, so the mesh pointers already submitted stay valid.
  if (open_ > 0) close(batches_[open_ - 1]);
  if (open_ == batches_.size()) {
    Batch& made = batches_.emplace_back();
    made.mesh = std::make_unique<Mesh>();
    made.mesh->name = "interface batch";
    made.mesh->dynamic = true;
  }
  Batch& b = batches_[open_++];
  // With the same look as last frame the old entries stay for add() to compare with; with another
  // look they are dropped.
  if (!sameLook(b.look, part, clipped, clip)) {
    truncate(b, 0);
    b.look = {};
    b.look.texture = part.texture;
    b.look.alphaOnlyTexture = part.alphaOnly;
    b.look.clipped = clipped;
    b.look.clip = clip;
  }
  b.look.mesh = b.mesh.get();
  b.used = 0;
  return b;
}

void UiBatches::close(Batch& b) {
  // Must come before the test of `changed`, since cutting off leftovers is itself a change to
  // report.
  truncate(b, b.used);  // graphics gone from its end
  if (b.changed) b.mesh->markChanged();
  b.changed = false;
  submitted_.push_back(b.look);
}

void UiBatches::truncate(Batch& b, size_t from) {
  // Nothing to drop, and `changed` stays unset, so an unchanged batch is not reported.
  if (from >= b.entries.size()) return;
  const Entry& first = b.entries[from];
  b.mesh->vertices.resize(first.firstVertex);
  b.mesh->colors.resize(first.firstVertex);
  b.mesh->uv.resize(first.firstVertex);
  b.mesh->triangles(0).resize(first.firstIndex);
  b.entries.resize(from);
  b.changed = true;
}

// Expects the arrays to have room for the entry already. Indices are rebased from the part to the
// batch: index 2 of an entry whose firstVertex is 8 becomes 10.
void UiBatches::write(Batch& b, const Entry& e, const UIMeshPart& part, bool positionsAndColoursOnly) {
  Mesh& mesh = *b.mesh;
  for (uint32_t i = 0; i < e.vertexCount; ++i) {
    const UIVertex& v = part.vertices[i];
    Vec4 p = e.world * Vec4{v.position.x, v.position.y, 0, 1};
    mesh.vertices[e.firstVertex + i] = {p.x, p.y, 0};
    mesh.colors[e.firstVertex + i] = {v.color.r * e.tint.r, v.color.g * e.tint.g, v.color.b * e.tint.b,
                                      v.color.a * e.tint.a};
    if (!positionsAndColoursOnly) mesh.uv[e.firstVertex + i] = v.uv;
  }
  if (!positionsAndColoursOnly) {
    std::vector<uint32_t>& indices = mesh.triangles(0);
    for (uint32_t i = 0; i < e.indexCount; ++i) indices[e.firstIndex + i] = e.firstVertex + part.indices[i];
  }
  written_ += e.vertexCount;
  b.changed = true;
}

// Makes room at the entry's end and leaves the new places for write() to fill. If an entry at
// vertex 4 grows from 4 to 8 vertices, blanks go in at 8, the next entry's firstVertex moves from
// 8 to 12, and the indices after this entry rise by 4.
void UiBatches::resize(Batch& b, size_t index, uint32_t vertexCount, uint32_t indexCount) {
  Entry& e = b.entries[index];
  Mesh& m = *b.mesh;
  std::vector<uint32_t>& indices = m.triangles(0);
  auto grow = [](auto& array, uint32_t first, uint32_t from, uint32_t to) {
    auto at = array.begin() + first;
    if (to > from)
      array.insert(at + from, to - from, typename std::decay_t<decltype(array)>::value_type{});
    else
      array.erase(at + to, at + from);
  };
  if (vertexCount != e.vertexCount) {
    grow(m.vertices, e.firstVertex, e.vertexCount, vertexCount);
    grow(m.colors, e.firstVertex, e.vertexCount, vertexCount);
    grow(m.uv, e.firstVertex, e.vertexCount, vertexCount);
  }
  if (indexCount != e.indexCount) grow(indices, e.firstIndex, e.indexCount, indexCount);
  // Signed, as an entry may also shrink; taken before the entry's counts are overwritten below.
  auto vertexShift = static_cast<int64_t>(vertexCount) - e.vertexCount;
  auto indexShift = static_cast<int64_t>(indexCount) - e.indexCount;
  e.vertexCount = vertexCount;
  e.indexCount = indexCount;
  if (vertexShift != 0)
    for (size_t i = e.firstIndex + indexCount; i < indices.size(); ++i)
      indices[i] = static_cast<uint32_t>(indices[i] + vertexShift);
  for (size_t i = index + 1; i < b.entries.size(); ++i) {
    b.entries[i].firstVertex = static_cast<uint32_t>(b.entries[i].firstVertex + vertexShift);
    b.entries[i].firstIndex = static_cast<uint32_t>(b.entries[i].firstIndex + indexShift);
  }
  b.changed = true;
}

void UiBatches::add(const void* owner, const UIMesh& mesh, uint64_t meshVersion, const Mat4& world, Color tint,
                    bool clipped, Rect clip) {
  std::span<const UIMeshPart> parts = mesh.parts();
  for (size_t p = 0; p < parts.size(); ++p) {
    const UIMeshPart& part = parts[p];
    // A part without triangles is skipped before it can open a batch or use up an entry.
    if (part.indices.empty()) continue;
    Batch& b = open_ > 0 && sameLook(batches_[open_ - 1].look, part, clipped, clip) ? batches_[open_ - 1]
                                                                                    : open(part, clipped, clip);
    auto vertexCount = static_cast<uint32_t>(part.vertices.size());
    auto indexCount = static_cast<uint32_t>(part.indices.size());
    if (b.used < b.entries.size()) {
      Entry& e = b.entries[b.used];
      bool sameSize = e.vertexCount == vertexCount && e.indexCount == indexCount;
      if (sameSize) {
        // The version alone is not enough: parts of one mesh share it, so the part number must
        // match too.
        bool sameMesh = e.meshVersion == meshVersion && e.part == p;
        if (!sameMesh || e.world != world || e.tint != tint) {
          e.owner = owner;
          e.meshVersion = meshVersion;
          e.part = static_cast<uint32_t>(p);
          e.world = world;
          e.tint = tint;
          // The same build in the same place keeps its uvs and indices, so those are skipped.
          write(b, e, part, sameMesh);  // moved or faded: positions and colours only
        }
        ++b.used;
        continue;
      }
      if (e.owner == owner && e.part == p) {  // the same graphic's mesh, built again at another size
        resize(b, b.used, vertexCount, indexCount);
        e.meshVersion = meshVersion;
        e.world = world;
        e.tint = tint;
        write(b, e, part, false);
        ++b.used;
        continue;
      }
      truncate(b, b.used);  // the rest of the batch is written afresh
    }
    Mesh& m = *b.mesh;
    // The first offsets are the current array ends, so they must be read before the arrays grow.
    Entry e{owner, meshVersion, static_cast<uint32_t>(p), world, tint, static_cast<uint32_t>(m.vertices.size()),
            vertexCount, static_cast<uint32_t>(m.triangles(0).size()), indexCount};
    m.vertices.resize(e.firstVertex + vertexCount);
    m.colors.resize(e.firstVertex + vertexCount);
    m.uv.resize(e.firstVertex + vertexCount);
    m.triangles(0).resize(e.firstIndex + indexCount);
    write(b, e, part, false);
    b.entries.push_back(e);
    ++b.used;
  }
}

void UiBatches::end() {
  if (open_ > 0) close(batches_[open_ - 1]);
  // Batches left over from a busier frame are emptied, so none of their old entries can match
  // later.
  for (size_t i = open_; i < batches_.size(); ++i) truncate(batches_[i], 0);
}

void UiBatches::forget() {
  // With no entries to compare with, each part added next is appended and written in full.
  for (Batch& b : batches_) truncate(b, 0);
}
