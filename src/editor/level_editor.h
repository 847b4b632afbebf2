#pragma once
// The edits a level can take, each one step of undo: painting tiles and scenery, the wind of a tile, the level's own
// values, and placing, changing, moving, turning and deleting the pieces of the scene's blocks (airports,
// airplanes, obstacles, hazards, drop points, portals …). An edit that cannot be made throws EditError and changes
// nothing; one that changes nothing is not recorded. Whether the result is a sound level is the faults' business
// (editor/level_faults.h), not the edits'.
#include <stdexcept>
#include <string>

#include "editor/edit_history.h"
#include "editor/level_document.h"
#include "routes/grid_point.h"

class EditError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A piece of the scene: entry `index` of the block `block`; for one end of a portal pair, `end` is "a" or "b".
struct PieceRef {
  std::string block;
  int index = 0;
  std::string end;
};

class LevelEditor {
 public:
  using Json = LevelDocument::Json;

  explicit LevelEditor(LevelDocument document) : document_(std::move(document)) {}
  const LevelDocument& document() const { return document_; }

  // A map symbol at a tile: '.' land, ',' sand, '*' snow, '~' water, 't' 'T' 'R' land with a tree, a grove or
  // rocks, ' ' no tile. Tiles lie at x, y from the map's first column and row up.
  void paintTile(GridPoint at, char symbol) { paintTiles(at, std::string(1, symbol)); }
  // A run of symbols along the row from `from` (+X), as one edit.
  void paintTiles(GridPoint from, const std::string& symbols);
  // The wind on a tile ("north", "south" …); "" takes it away.
  void setWind(GridPoint at, const std::string& direction);
  // A member of the level file or of the scene file; null removes it.
  void setLevelValue(const std::string& key, const Json& value);
  void setSceneValue(const std::string& key, const Json& value);
  // Appends an entry to a block (a new block goes before the camera, as shipped scenes have it); returns its index.
  int addPiece(const std::string& block, const Json& entry);
  // A member of a piece (of a portal's end with `piece.end`); null removes it.
  void setPieceField(const PieceRef& piece, const std::string& key, const Json& value);
  // Stands a piece on a tile: its "position" moves to the tile's centre when it has one, else its "tile".
  void movePiece(const PieceRef& piece, GridPoint to);
  // The piece's heading in degrees ("exitYaw" for a portal's end), kept in 0 … 360.
  void turnPiece(const PieceRef& piece, double yaw);
  // Replaces a whole entry (an airplane that starts in the air instead of docked changes several members at once).
  void replacePiece(const std::string& block, int index, const Json& entry);
  // Removes an entry, and its block once empty.
  void deletePiece(const std::string& block, int index);

  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }
  // Each returns false when there is nothing to undo (redo); `label` names the edit.
  bool undo(std::string* label = nullptr);
  bool redo(std::string* label = nullptr);

  // The object of a piece (or of its end); throws EditError for one that is not there.
  const Json& piece(const PieceRef& piece) const;

 private:
  template <class Change>
  void edit(const std::string& label, Change change);

  LevelDocument document_;
  EditHistory history_;
};
