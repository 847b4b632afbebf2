/*
 * Turns a string into one merged mesh in three passes: find a mesh for each character, lay the
 * characters out towards -x, then centre, squeeze and merge them. The result can be passed on to a
 * child lettering with the same text. Inflated letters are cached between builds, because finding
 * the neighbours of each vertex is the costly part.
 */
#include "anim/text_mesh.h"

#include <cmath>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/unicode.h"

void TextMesh::onStart() {
  if (generateOnStart) generateMesh();
}

const Mesh* TextMesh::meshForCharacter(char32_t character) {
  // The address of spaceMesh_ marks a space: the layout compares pointers with it to choose the
  // width and to skip merging.
  if (character == U' ') return &spaceMesh_;
  if (!letters) letters = LetterMeshes::of(engine());
  if (const Mesh* mesh = letters->find(character)) return mesh;
  Log::warning("No mesh found for character '" + encodeUtf8(character) + "'", &object());
  return nullptr;
}

bool TextMesh::generateMesh() {
  // Every character is found before anything changes, so a missing one leaves the shown text as it was.
  found_.clear();
  for (char32_t c : unicode::toLower(decodeUtf8(text))) {
    const Mesh* mesh = meshForCharacter(c);
    if (!mesh) {
      Log::error("No mesh for character " + encodeUtf8(c), &object());
      return false;
    }
    found_.push_back(mesh);
  }

  bool inflate = extrudeAmount > 0.001f;
  positions_.clear();
  float x = 0;
  for (const Mesh* mesh : found_) {
    positions_.push_back(-x);
    float w = mesh == &spaceMesh_ ? (proportionalSpacing ? defaultCharacterWidth : defaultCharacterWidth / 2)
                                  : LetteringMesh::letterWidth(*mesh, proportionalSpacing, defaultCharacterWidth);
    x += w + characterSpacing;
  }
  width_ = x;
  float shift = centerAlign ? width_ / 2 : 0;
  float squeeze = width_ > maxWidth ? maxWidth / width_ : 1;
  lettering_.clear();
  for (size_t i = 0; i < found_.size(); ++i) {
    // The lettering takes the unsqueezed origin together with the factor, while the stored
    // position is squeezed afterwards. For "ab" with fixed advance 0.4, gap 0.1, centring and
    // maxWidth 0.5: origins 0 and -0.5, width 1, shift 0.5, squeeze 0.5, so the stored positions
    // are 0.25 and 0.
    positions_[i] += shift;
    if (found_[i] != &spaceMesh_) lettering_.add(inflate ? inflated(*found_[i]) : *found_[i], positions_[i], squeeze);
    positions_[i] *= squeeze;
  }
  lettering_.show(object());

  TextMesh* child = childObject.get();
  // If A's child is B and B's child is A, B lays A out once more, but A does not start B again.
  if (child && !building_) {
    building_ = true;
    child->text = text;
    child->generateMesh();
    building_ = false;
  }
  return true;
}

const Mesh& TextMesh::inflated(const Mesh& letter) {
  // Entries are keyed by letter address, so another amount or letter set empties the cache.
  // Holding inflatedFrom_ keeps the old set alive, so its addresses cannot be reused by a new one.
  if (inflatedBy_ != extrudeAmount || inflatedFrom_ != letters) {
    inflated_.clear();
    inflatedBy_ = extrudeAmount;
    inflatedFrom_ = letters;
  }
  auto it = inflated_.find(&letter);
  if (it == inflated_.end()) it = inflated_.emplace(&letter, extrudeMesh(letter, extrudeAmount)).first;
  return it->second;
}

Mesh TextMesh::extrudeMesh(const Mesh& original, float amount) {
  constexpr float near = 0.001f;
  Mesh out;
  out.copyFrom(original);
  // Without one normal per vertex there is no direction to move in, so the plain copy is returned.
  if (original.normals.size() != original.vertices.size()) return out;
  // Neighbours within `near` lie in the 27 cells of that size around a vertex's own.
  struct CellHash {
    size_t operator()(const glm::ivec3& c) const {
      return (static_cast<size_t>(c.x) * 73856093u) ^ (static_cast<size_t>(c.y) * 19349663u) ^
             (static_cast<size_t>(c.z) * 83492791u);
    }
  };
  // floor, not truncation, keeps the cells equally large on both sides of zero.
  auto cellOf = [&](const Vec3& v) { return glm::ivec3(glm::floor(v / near)); };
  std::unordered_map<glm::ivec3, std::vector<uint32_t>, CellHash> cells;
  for (uint32_t i = 0; i < original.vertices.size(); ++i) cells[cellOf(original.vertices[i])].push_back(i);
  for (size_t i = 0; i < original.vertices.size(); ++i) {
    const Vec3& v = original.vertices[i];
    glm::ivec3 cell = cellOf(v);
    Vec3 sum{0, 0, 0};
    int count = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          auto it = cells.find(cell + glm::ivec3(dx, dy, dz));
          if (it == cells.end()) continue;
          for (uint32_t j : it->second)
            if (glm::length(original.vertices[j] - v) <= near) {
              sum += original.normals[j];
              ++count;
            }
        }
    // Each vertex finds itself, so count is at least 1. Vertices at the same place get the same
    // offset, which keeps hard edges closed: a corner with normals along x, y and z and amount 0.3
    // moves 0.1 along each axis.
    out.vertices[i] = v + sum / static_cast<float>(count) * amount;
  }
  out.markChanged();
  return out;
}
