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
//     "airports": [{"name": "Red", "tile": [x, y], "color": "red", "spawnColors": ["blue"], "spawnRate": 4,
//                   "spawnLimit": 8, "initialPassengers": 2, "spawnPassengers": true, "landingSide": "left",
//                   "yaw": 0}],
//     "airplanes": [{"name": "Sparrow", "kind": "light", "dockedAt": "Red"},
//                   {"name": "Gull", "kind": "heavy", "position": [x, y, z], "yaw": 90, "color": "red",
//                    "initialPassengers": 3, "overrideSpeed": 0,
//                    "initialRoute": {"target": [x, y], "delay": 2, "announce": true}}],
//     "freightAirplanes": [ same form; "color" defaults to the uncontrollable colour ],
//     "obstacles": [{"tile": [x, y] or "position": [x, z], "radius": 5, "model": "mountain" | "rocks" | "none"}],
//     "snapPoints": [{"position": [x, y, z], "yaw": 0, "enterPath": [[0, 0, 6], [0, 0, 12]]}],
//     "camera": { see camera/level_camera.h; optional: every frame left out is fitted to the map },
//     "uncontrollableColor": "freight", "emptyColor": "empty",
//     "hideUI": false, "stopTimeCountdown": false, "canNotPauseWithEscape": false,
//     "initialCameraFocus": "Gull", "focusDuration": 2
//   }
// Every tile of the map is a point grid routes may use. Airports stand on clear land tiles, one per tile.
// Seen from the level camera in landscape, rows (+Z) run from left to right and a row's characters (+X) from
// the far side of the map towards the near one; an airport's runway (local X) runs across the screen at yaw 90.
#include <optional>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/tile_models.h"
#include "camera/level_camera.h"
#include "level/airplane.h"
#include "level/airport.h"
#include "level/level_look.h"
#include "routes/direction.h"
#include "routes/grid_point.h"

class PassengerColors;
class PassengerColor;

struct LevelScene {
  struct Tile {
    GridPoint point;
    TileKind kind = TileKind::land;
    enum class Scenery { none, tree, grove, rocks } scenery = Scenery::none;
    std::optional<Direction> wind;
  };
  struct AirportEntry {
    std::string name;
    GridPoint tile;
    float yaw = 0;  // degrees; the runway runs along local X
    const PassengerColor* color = nullptr;
    std::vector<const PassengerColor*> spawnColors;
    bool spawnPassengers = true;
    float spawnRate = 4;
    int spawnLimit = 10;
    int initialPassengers = 0;
    Airport::Side landingSide = Airport::Side::left;
  };
  struct Route {
    GridPoint target;
    float delay = 0;
    bool announce = false;
  };
  struct AirplaneEntry {
    std::string name;
    Airplane::Kind kind = Airplane::Kind::Light;
    std::optional<std::string> dockedAt;  // an airport's name
    Vec3 position{0, 5, 0};               // when not docked
    float yaw = 0;
    const PassengerColor* color = nullptr;
    int initialPassengers = 0;
    float overrideSpeed = 0;
    std::optional<Route> initialRoute;
  };
  struct Obstacle {
    Vec3 position{0, 0, 0};
    float radius = 5;
    enum class Model { none, mountain, rocks } model = Model::mountain;
  };
  struct SnapPoint {
    Vec3 position{0, 0, 0};
    float yaw = 0;
    std::vector<Vec3> enterPath;  // local points
  };

  std::string file;  // relative to the content folder
  RegionTheme theme = RegionTheme::meadow;
  LevelLook look;
  std::vector<Tile> tiles;
  std::vector<AirportEntry> airports;
  std::vector<AirplaneEntry> airplanes;
  std::vector<AirplaneEntry> freightAirplanes;
  std::vector<Obstacle> obstacles;
  std::vector<SnapPoint> snapPoints;
  LevelCameraFrame camera;
  const PassengerColor* uncontrollableColor = nullptr;
  const PassengerColor* emptyColor = nullptr;
  bool hideUI = false;
  bool stopTimeCountdown = false;
  bool canNotPauseWithEscape = false;
  std::optional<std::string> initialCameraFocus;  // an airplane's name
  float focusDuration = 2;

  // The file of a scene name.
  static std::string fileFor(const std::string& sceneName) { return "scenes/" + sceneName + ".json"; }
  // Reads and checks a scene file; throws ContentError naming the file and the field.
  static LevelScene load(const std::string& relativeFile, const PassengerColors& colors);
  // The same from text; `file` names it in faults.
  static LevelScene parse(const std::string& text, const std::string& file, const PassengerColors& colors);

  const Tile* tileAt(GridPoint point) const;
};
