/*
 * Finds where the entries of a scene stand and which of them share a tile. pieceGroundPoint
 * resolves one reference to a point on the ground; piecesAt asks it for each entry or pair end and
 * keeps those whose point falls on the tile; pieceAt picks one of these. An entry of an unexpected
 * shape has no place and is left out instead of raising an error.
 */
#include "editor/piece_at.h"

#include <algorithm>

namespace {
using Json = LevelDocument::Json;

std::optional<GridPoint> tileOf(const Json& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer())
    return std::nullopt;
  return GridPoint(value[0].get<int>(), value[1].get<int>());
}

// Tries the tile, then the path's first tile, then the position. A malformed tile or path falls
// through to the next.
std::optional<Vec3> groundPoint(const Json& object) {
  if (!object.is_object()) return std::nullopt;
  if (auto tile = object.find("tile"); tile != object.end())
    if (std::optional<GridPoint> at = tileOf(*tile)) return at->worldPoint();
  if (auto path = object.find("path"); path != object.end() && path->is_array() && !path->empty())
    if (std::optional<GridPoint> at = tileOf((*path)[0])) return at->worldPoint();
  auto position = object.find("position");
  if (position == object.end() || !position->is_array() || position->size() < 2 || position->size() > 3)
    return std::nullopt;
  for (const Json& v : *position)
    if (!v.is_number()) return std::nullopt;
  // Three numbers are x, height and z, two are x and z; the height is dropped, so [1.5, 5, 2] and
  // [1.5, 2] give the same point.
  return Vec3{(*position)[0].get<float>(), 0, (*position)[position->size() == 3 ? 2 : 1].get<float>()};
}

}  // namespace

std::vector<PieceRef> piecesAt(const LevelDocument& document, GridPoint at) {
  std::vector<PieceRef> found;
  for (auto block = document.scene.begin(); block != document.scene.end(); ++block) {
    if (!block->is_array() || block.key() == "map") continue;
    for (size_t i = 0; i < block->size(); ++i) {
      const Json& entry = (*block)[i];
      int index = static_cast<int>(i);
      for (const char* end : {"", "a", "b"}) {
        bool pair = entry.is_object() && entry.contains("a");
        if (*end ? !pair : pair) continue;  // a pair stands where its ends do
        PieceRef ref{block.key(), index, end};
        std::optional<Vec3> point = pieceGroundPoint(document, ref);
        if (point && GridPoint(*point) == at) found.push_back(ref);
      }
    }
  }
  return found;
}

std::optional<PieceRef> pieceAt(const LevelDocument& document, GridPoint at, const std::optional<PieceRef>& current) {
  std::vector<PieceRef> found = piecesAt(document, at);
  if (found.empty()) return std::nullopt;
  auto same = [&](const PieceRef& r) {
    return current && r.block == current->block && r.index == current->index && r.end == current->end;
  };
  auto it = std::find_if(found.begin(), found.end(), same);
  // With A and B on the tile, A selected gives B, B selected wraps to A, and any other selection
  // gives A.
  return it == found.end() || std::next(it) == found.end() ? found.front() : *std::next(it);
}

std::optional<Vec3> pieceGroundPoint(const LevelDocument& document, const PieceRef& piece) {
  auto block = document.scene.find(piece.block);
  if (block == document.scene.end() || !block->is_array() || piece.index < 0 ||
      static_cast<size_t>(piece.index) >= block->size())
    return std::nullopt;
  const Json& entry = (*block)[static_cast<size_t>(piece.index)];
  if (piece.end.empty()) {
    // A place of its own comes before the dock.
    if (std::optional<Vec3> own = groundPoint(entry)) return own;
    if (entry.is_object() && entry.contains("a")) return groundPoint(entry["a"]);  // a portal pair: its first end
    if (entry.is_object() && entry.contains("dockedAt") && entry["dockedAt"].is_string()) {
      auto airports = document.scene.find("airports");  // a docked airplane: its airport
      if (airports != document.scene.end() && airports->is_array())
        for (const Json& airport : *airports)
          if (airport.is_object() && airport.value("name", Json()) == entry["dockedAt"]) return groundPoint(airport);
    }
    return std::nullopt;
  }
  // The entry is const, and operator[] on an absent key of a const object is undefined, so
  // contains() has to come first.
  return entry.is_object() && entry.contains(piece.end) ? groundPoint(entry[piece.end]) : std::nullopt;
}
