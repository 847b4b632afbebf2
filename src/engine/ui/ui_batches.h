#pragma once
// The interface's draw batches, kept from frame to frame. Each frame the toolkit's walk hands over the graphics in
// drawing order; consecutive graphics with the same texture and clip share a batch. A batch's vertices (screen
// pixels, tint baked into the colours) are written again only where one of its graphics changed: a graphic that
// only moved or faded has just its own vertices rewritten in place, a new mesh of the same size is copied over its
// old one, one of another size is spliced in (what follows it is moved along, not written again), and a graphic
// come, gone or reordered rewrites the batch from there on. A still interface writes nothing, so its batches go to the screen as they stand.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/render/overlay.h"
#include "engine/ui/ui_mesh.h"

class Mesh;

class UiBatches {
 public:
  UiBatches();
  ~UiBatches();

  // Starts a frame's walk.
  void begin();
  // One graphic's mesh (`meshVersion` unique to that build of it), moved to the screen by `world` and tinted.
  // `owner` tells graphics apart, so a mesh rebuilt at another size is known for the same graphic's.
  void add(const void* owner, const UIMesh& mesh, uint64_t meshVersion, const Mat4& world, Color tint, bool clipped,
           Rect clip);
  // Ends the walk; the batches of this frame stay readable until the next begin().
  void end();
  const std::vector<OverlayBatch>& batches() const { return submitted_; }
  // Vertices written since begin() (0 for a still interface).
  size_t verticesWritten() const { return written_; }
  // The next frame writes every batch afresh (after a change that no graphic reports).
  void forget();

 private:
  // Where one part of one graphic's mesh lies in its batch, and what it was drawn with.
  struct Entry {
    const void* owner = nullptr;  // for comparison only
    uint64_t meshVersion = 0;
    uint32_t part = 0;
    Mat4 world{1};
    Color tint;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  struct Batch {
    std::unique_ptr<Mesh> mesh;
    OverlayBatch look;          // texture and clip; mesh points at `mesh`
    std::vector<Entry> entries;  // in drawing order
    size_t used = 0;             // entries matched or written this frame
    bool changed = false;        // vertices written this frame
  };
  bool sameLook(const OverlayBatch& look, const UIMeshPart& part, bool clipped, Rect clip) const;
  Batch& open(const UIMeshPart& part, bool clipped, Rect clip);
  void close(Batch& batch);
  // Drops the batch's entries from `from` on, with their vertices.
  void truncate(Batch& batch, size_t from);
  // Gives the entry room for another number of vertices and indices, moving the rest of the batch along.
  void resize(Batch& batch, size_t entry, uint32_t vertexCount, uint32_t indexCount);
  void write(Batch& batch, const Entry& entry, const UIMeshPart& part, bool positionsAndColoursOnly);

  std::vector<Batch> batches_;  // those past `open_` are kept for their storage only
  size_t open_ = 0;             // batches in use this frame
  std::vector<OverlayBatch> submitted_;
  size_t written_ = 0;
};
