#pragma once
// A level's scene as authored in content/scenes/<sceneName>.json, read and checked before anything is built.
// Faults name the file and the field ("scenes/1-2.json: airports[1].color: names no passenger colour").
//
//   {
//     "theme": "meadow",                          meadow | desert | winter | volcanic | aqua (default meadow)
//     "look": {                                   every member optional; the defaults are the theme's
//       "sun": {"color": "#fff4e0", "intensity": 0.62, "pitch": 52, "yaw": -25},
//       "ambient": [0.46, 0.48, 0.55], "fog": {"enabled": true, "color": "#aed6ee"}, "sky": "#aed6ee"
//     },
//     "map": {
//       "rows": ["  ..~~", " .T..~"],             row i is grid row y = firstRow + i; character j is column
//       "firstRow": 0, "firstColumn": 0,            x = firstColumn + j. ' ' no tile, '.' land, ',' sand,
//                                                   '*' snow, '~' water; land with scenery: 't' a tree,
//                                                   'T' a grove, 'R' rocks (decoration only: nothing collides)
//       "wind": [{"tile": [x, y], "direction": "south"}]
//     },
//     "airports": [ … ], "airplanes": [ … ], …     blocks of the things placed in the level: each block belongs to
//                                                   a kind (level/level_kinds.cpp lists them), whose header
//                                                   describes its entries
//     "camera": { see camera/level_camera.h; optional: every frame left out is fitted to the map },
//     "uncontrollableColor": "freight", "emptyColor": "empty",
//     "hideUI": false, "stopTimeCountdown": false, "canNotPauseWithEscape": false,
//     "initialCameraFocus": "Gull", "focusDuration": 2
//   }
// Every tile of the map is a point grid routes may use. A member the scene does not know is a fault.
// Seen from the level camera in landscape, rows (+Z) run from left to right and a row's characters (+X) from
// the far side of the map towards the near one; an airport's runway (local X) runs across the screen at yaw 90.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/tile_models.h"
#include "camera/level_camera.h"
#include "level/level_look.h"
#include "routes/direction.h"
#include "routes/grid_point.h"
#include "routes/path_selection.h"

class PassengerColors;
class PassengerColor;

// One thing placed in a level (an airport, an airplane, a hazard …), as its kind read it from its block.
struct LevelPiece {
  virtual ~LevelPiece() = default;
};
struct LevelKind;

struct LevelScene {
  struct Tile {
    GridPoint point;
    TileKind kind = TileKind::land;
    enum class Scenery { none, tree, grove, rocks } scenery = Scenery::none;
    std::optional<Direction> wind;
  };
  struct Placed {
    const LevelKind* kind = nullptr;
    std::shared_ptr<const LevelPiece> piece;
  };

  std::string file;  // relative to the content folder
  RegionTheme theme = RegionTheme::meadow;
  LevelLook look;
  std::vector<Tile> tiles;
  std::vector<Placed> pieces;  // in the order of the kinds, then of their blocks
  LevelCameraFrame camera;
  const PassengerColor* uncontrollableColor = nullptr;
  const PassengerColor* emptyColor = nullptr;
  bool hideUI = false;
  bool stopTimeCountdown = false;
  bool canNotPauseWithEscape = false;
  std::optional<std::string> initialCameraFocus;  // an airplane's name
  float focusDuration = 2;
  float flyHeight = PathSelection::defaultFlyHeight;  // where routes are drawn and hazards meet them

  // The file of a scene name.
  static std::string fileFor(const std::string& sceneName) { return "scenes/" + sceneName + ".json"; }
  // Reads and checks a scene file; throws ContentError naming the file and the field.
  static LevelScene load(const std::string& relativeFile, const PassengerColors& colors);
  // The same from text; `file` names it in faults.
  static LevelScene parse(const std::string& text, const std::string& file, const PassengerColors& colors);

  const Tile* tileAt(GridPoint point) const;
  // A tutorial plays in it (a piece of a scripted kind).
  bool isScripted() const;
  // The pieces of one description type, in order.
  template <class Piece>
  std::vector<const Piece*> all() const {
    std::vector<const Piece*> found;
    for (const Placed& placed : pieces)
      if (auto* piece = dynamic_cast<const Piece*>(placed.piece.get())) found.push_back(piece);
    return found;
  }
};
