/*
 * Applies edits to the held document so that each is a single undo step. Edits that can be refused
 * check their target, or build the result on a copy, before they hand a change to edit, which
 * records the states before and after when they differ. Pieces are reached through entryOf, for
 * changing as well as for reading. Undo and redo copy a whole document back from the history.
 */
#include "editor/level_editor.h"

#include <algorithm>
#include <cmath>

#include "editor/map_rows.h"
#include "level/level_kind.h"

namespace {
using Json = LevelDocument::Json;

// Checks from the outside in: the block is an array, the index is in range, the entry is an object
// and, when an end is named, that member is an object too. The template lets the const piece()
// share these checks with the edits. The result points into the scene, so it must not be kept past
// a change to the block.
template <class J>  // Json or const Json
J& entryOf(J& scene, const PieceRef& ref) {
  auto block = scene.find(ref.block);
  if (block == scene.end() || !block->is_array()) throw EditError("the level has no " + ref.block);
  if (ref.index < 0 || static_cast<size_t>(ref.index) >= block->size())
    throw EditError(ref.block + " has no entry " + std::to_string(ref.index));
  J& entry = (*block)[static_cast<size_t>(ref.index)];
  if (!entry.is_object()) throw EditError(ref.block + "[" + std::to_string(ref.index) + "] is no object");
  if (ref.end.empty()) return entry;
  auto end = entry.find(ref.end);
  if (end == entry.end() || !end->is_object())
    throw EditError(ref.block + "[" + std::to_string(ref.index) + "] has no end " + ref.end);
  return *end;
}

// Names a piece for undo labels and errors: block "portals", index 0 and end "a" give
// "portals[0].a".
std::string describe(const PieceRef& ref) {
  return ref.block + "[" + std::to_string(ref.index) + "]" + (ref.end.empty() ? "" : "." + ref.end);
}

// A whole number stays one, so that a turn writes 90, not 90.0.
Json number(double value) {
  // Rounds to three decimals: 12.3456 becomes 12.346, while 89.9999 becomes 90 and is written as
  // an integer. The bound below keeps the cast within int64_t; larger whole values stay doubles.
  double rounded = std::round(value * 1000) / 1000;
  if (rounded == std::floor(rounded) && std::abs(rounded) < 1e9) return static_cast<int64_t>(rounded);
  return rounded;
}

void setOrRemove(Json& object, const std::string& key, const Json& value) {
  if (value.is_null()) {
    // Erasing a key that is not there changes nothing, so edit then records no step.
    object.erase(key);
  } else {
    object[key] = value;
  }
}

// Where a new block goes among the scene's members: before the camera, which shipped scenes list last.
Json withBlock(const Json& scene, const std::string& block) {
  const std::vector<LevelKind>& kinds = levelKinds();
  // Only a block that some level kind declares can be created, so a mistyped name throws instead
  // of adding a member.
  if (std::none_of(kinds.begin(), kinds.end(), [&](const LevelKind& k) { return k.block == block; }))
    throw EditError("no kind of piece has the block " + block);
  Json out = Json::object();
  // The ordered object appends new keys at its end, so putting one in the middle means rebuilding
  // it member by member.
  for (auto it = scene.begin(); it != scene.end(); ++it) {
    if (it.key() == "camera") out[block] = Json::array();
    out[it.key()] = *it;
  }
  // Without a camera the loop adds no block, and it goes last.
  if (!out.contains(block)) out[block] = Json::array();
  return out;
}
}  // namespace

template <class Change>
void LevelEditor::edit(const std::string& label, Change change) {
  // This copy serves both the comparison and the history. A change that throws is not rolled back
  // here, so whatever can be refused has to be tested before edit is called.
  LevelDocument before = document_;
  change(document_);
  if (document_ == before) return;
  history_.record(label, std::move(before), document_);
}

void LevelEditor::paintTiles(GridPoint from, const std::string& symbols) {
  LevelDocument changed = document_;  // a faulty symbol stops the run before anything changes
  // Symbol i lands i columns to the right: "..~" from x 2 paints columns 2, 3 and 4 of the same
  // row.
  for (size_t i = 0; i < symbols.size(); ++i)
    paintMapRows(changed.scene["map"], {from.x + static_cast<int>(i), from.y}, symbols[i]);
  edit("paint " + from.toString(), [&](LevelDocument& d) { d = std::move(changed); });
}

void LevelEditor::setWind(GridPoint at, const std::string& direction) {
  LevelDocument changed = document_;
  setMapWind(changed.scene["map"], at, direction);
  edit("wind " + at.toString(), [&](LevelDocument& d) { d = std::move(changed); });
}

void LevelEditor::setLevelValue(const std::string& key, const Json& value) {
  edit("level " + key, [&](LevelDocument& d) { setOrRemove(d.level, key, value); });
}

void LevelEditor::setSceneValue(const std::string& key, const Json& value) {
  // Raw member edits may not touch the map, whose tiles and winds go through paintTiles and
  // setWind.
  if (key == "map") throw EditError("the map changes by painting");
  edit("scene " + key, [&](LevelDocument& d) { setOrRemove(d.scene, key, value); });
}

int LevelEditor::addPiece(const std::string& block, const Json& entry) {
  if (!entry.is_object()) throw EditError("a piece is an object");
  // The entry is added to a copy, so a refusal here or on the next line leaves the document as it
  // was.
  Json scene = document_.scene.contains(block) ? document_.scene : withBlock(document_.scene, block);
  if (!scene[block].is_array()) throw EditError(block + " is no array");
  scene[block].push_back(entry);
  // Taken now, because the change below moves the scene away.
  int index = static_cast<int>(scene[block].size()) - 1;
  edit("add " + block, [&](LevelDocument& d) { d.scene = std::move(scene); });
  return index;
}

void LevelEditor::setPieceField(const PieceRef& ref, const std::string& key, const Json& value) {
  entryOf(document_.scene, ref);  // throws before anything is recorded
  edit("set " + describe(ref) + "." + key, [&](LevelDocument& d) { setOrRemove(entryOf(d.scene, ref), key, value); });
}

void LevelEditor::movePiece(const PieceRef& ref, GridPoint to) {
  entryOf(document_.scene, ref);
  edit("move " + describe(ref), [&](LevelDocument& d) {
    Json& entry = entryOf(d.scene, ref);
    auto position = entry.find("position");
    if (position == entry.end() || !position->is_array()) {
      entry["tile"] = Json::array({to.x, to.y});
      return;
    }
    Vec3 world = to.worldPoint();
    // With three numbers only the first and last are replaced and the middle one is kept: [5, 2,
    // 7] moved to x 10, z 20 becomes [10, 2, 20]. Any other length is rewritten as the pair x, z.
    if (position->size() == 3) {
      (*position)[0] = number(world.x);
      (*position)[2] = number(world.z);
    } else {
      *position = Json::array({number(world.x), number(world.z)});
    }
  });
}

void LevelEditor::turnPiece(const PieceRef& ref, double yaw) {
  entryOf(document_.scene, ref);
  // fmod keeps the sign of its input: 450 becomes 90, but -90 stays -90 until the next line makes
  // it 270.
  double turned = std::fmod(yaw, 360.0);
  if (turned < 0) turned += 360;
  const char* key = ref.end.empty() ? "yaw" : "exitYaw";
  edit("turn " + describe(ref), [&](LevelDocument& d) { entryOf(d.scene, ref)[key] = number(turned); });
}

void LevelEditor::replacePiece(const std::string& block, int index, const Json& entry) {
  if (!entry.is_object()) throw EditError("a piece is an object");
  // The old entry must exist and be an object; this call replaces and does not append.
  entryOf(document_.scene, {block, index, ""});
  edit("put " + describe({block, index, ""}), [&](LevelDocument& d) { entryOf(d.scene, {block, index, ""}) = entry; });
}

void LevelEditor::deletePiece(const std::string& block, int index) {
  entryOf(document_.scene, {block, index, ""});
  edit("delete " + describe({block, index, ""}), [&](LevelDocument& d) {
    Json& entries = d.scene[block];
    // Entries behind this one move down by one, so a PieceRef kept to any of them names a
    // different piece afterwards.
    entries.erase(static_cast<size_t>(index));
    if (entries.empty()) d.scene.erase(block);
  });
}

bool LevelEditor::undo(std::string* label) {
  std::string name;
  const LevelDocument* before = history_.undo(name);
  if (!before) return false;
  // Assigned directly and not through edit, so that stepping back is not itself recorded as a new
  // edit.
  document_ = *before;
  if (label) *label = name;
  return true;
}

bool LevelEditor::redo(std::string* label) {
  std::string name;
  const LevelDocument* after = history_.redo(name);
  if (!after) return false;
  document_ = *after;
  if (label) *label = name;
  return true;
}

const Json& LevelEditor::piece(const PieceRef& ref) const {
  return entryOf(document_.scene, ref);
}
