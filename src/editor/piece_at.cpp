#include "editor/piece_at.h"

namespace {
using Json = LevelDocument::Json;

bool standsOn(const Json& object, GridPoint at) {
  if (!object.is_object()) return false;
  auto tile = object.find("tile");
  if (tile != object.end() && tile->is_array() && tile->size() == 2 && (*tile)[0].is_number() && (*tile)[1].is_number())
    return (*tile)[0].get<int>() == at.x && (*tile)[1].get<int>() == at.y;
  auto position = object.find("position");
  if (position == object.end() || !position->is_array() || position->size() < 2) return false;
  for (const Json& v : *position)
    if (!v.is_number()) return false;
  float x = (*position)[0].get<float>();
  float z = (*position)[position->size() == 3 ? 2 : 1].get<float>();
  return GridPoint(Vec3{x, 0, z}) == at;
}
}  // namespace

std::optional<PieceRef> pieceAt(const LevelDocument& document, GridPoint at) {
  std::optional<PieceRef> found;
  for (auto block = document.scene.begin(); block != document.scene.end(); ++block) {
    if (!block->is_array() || block.key() == "map") continue;
    for (size_t i = 0; i < block->size(); ++i) {
      const Json& entry = (*block)[i];
      int index = static_cast<int>(i);
      if (standsOn(entry, at)) found = PieceRef{block.key(), index, ""};
      for (const char* end : {"a", "b"})
        if (entry.is_object() && entry.contains(end) && standsOn(entry[end], at)) found = PieceRef{block.key(), index, end};
    }
  }
  return found;
}
