#include "engine/ui/ui_batches.h"

#include "engine/render/mesh.h"

UiBatches::UiBatches() = default;
UiBatches::~UiBatches() = default;

void UiBatches::begin() {
  open_ = 0;
  submitted_.clear();
  written_ = 0;
}

bool UiBatches::fits(const OverlayBatch& look, const UIMeshPart& part, bool clipped, Rect clip) {
  if (look.clipped != clipped || (clipped && look.clip != clip)) return false;
  if (!part.texture) return true;
  const std::shared_ptr<Texture>& slot = part.alphaOnly ? look.glyphs : look.texture;
  return !slot || slot == part.texture;
}

void UiBatches::take(OverlayBatch& look, const UIMeshPart& part) {
  if (part.texture) (part.alphaOnly ? look.glyphs : look.texture) = part.texture;
}

UiBatches::Batch& UiBatches::open(bool clipped, Rect clip) {
  if (open_ > 0) close(batches_[open_ - 1]);
  if (open_ == batches_.size()) {
    Batch& made = batches_.emplace_back();
    made.mesh = std::make_unique<Mesh>();
    made.mesh->name = "interface batch";
    made.mesh->dynamic = true;
  }
  // The vertices kept in it say what they sample; only the look is gathered again, from this frame's graphics.
  Batch& b = batches_[open_++];
  b.look = {};
  b.look.clipped = clipped;
  b.look.clip = clipped ? clip : Rect{};
  b.look.mesh = b.mesh.get();
  b.used = 0;
  return b;
}

void UiBatches::close(Batch& b) {
  truncate(b, b.used);  // graphics gone from its end
  if (b.changed) b.mesh->markChanged();
  b.changed = false;
  submitted_.push_back(b.look);
}

void UiBatches::truncate(Batch& b, size_t from) {
  if (from >= b.entries.size()) return;
  const Entry& first = b.entries[from];
  b.mesh->vertices.resize(first.firstVertex);
  b.mesh->colors.resize(first.firstVertex);
  b.mesh->uv.resize(first.firstVertex);
  b.mesh->triangles(0).resize(first.firstIndex);
  b.entries.resize(from);
  b.changed = true;
}

void UiBatches::write(Batch& b, const Entry& e, const UIMeshPart& part, bool positionsAndColoursOnly) {
  Mesh& mesh = *b.mesh;
  OverlaySource source = !part.texture ? OverlaySource::colour
                                       : (part.alphaOnly ? OverlaySource::glyphs : OverlaySource::texture);
  auto z = static_cast<float>(source);
  for (uint32_t i = 0; i < e.vertexCount; ++i) {
    const UIVertex& v = part.vertices[i];
    Vec4 p = e.world * Vec4{v.position.x, v.position.y, 0, 1};
    mesh.vertices[e.firstVertex + i] = {p.x, p.y, z};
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

void UiBatches::add(const UIMesh& mesh, uint64_t meshVersion, const Mat4& world, Color tint, bool clipped,
                    Rect clip) {
  std::span<const UIMeshPart> parts = mesh.parts();
  for (size_t p = 0; p < parts.size(); ++p) {
    const UIMeshPart& part = parts[p];
    if (part.indices.empty()) continue;
    Batch& b = open_ > 0 && fits(batches_[open_ - 1].look, part, clipped, clip) ? batches_[open_ - 1]
                                                                               : open(clipped, clip);
    take(b.look, part);
    auto vertexCount = static_cast<uint32_t>(part.vertices.size());
    auto indexCount = static_cast<uint32_t>(part.indices.size());
    if (b.used < b.entries.size()) {
      Entry& e = b.entries[b.used];
      bool sameSize = e.vertexCount == vertexCount && e.indexCount == indexCount;
      if (sameSize) {
        bool sameMesh = e.meshVersion == meshVersion && e.part == p;
        if (!sameMesh || e.world != world || e.tint != tint) {
          e.meshVersion = meshVersion;
          e.part = static_cast<uint32_t>(p);
          e.world = world;
          e.tint = tint;
          write(b, e, part, sameMesh);  // moved or faded: positions and colours only
        }
        ++b.used;
        continue;
      }
      truncate(b, b.used);  // the rest of the batch is written afresh
    }
    Mesh& m = *b.mesh;
    Entry e{meshVersion, static_cast<uint32_t>(p), world, tint, static_cast<uint32_t>(m.vertices.size()),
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
  for (size_t i = open_; i < batches_.size(); ++i) truncate(batches_[i], 0);
}

void UiBatches::forget() {
  for (Batch& b : batches_) truncate(b, 0);
}
