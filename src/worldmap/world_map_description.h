#pragma once
// The world map as authored in content/worldmap.json, read and checked against the content catalogue before
// anything is built. Faults name the file and the field ("worldmap.json: regions[1].levels[0].tile: …").
//
//   {
//     "defaultRegion": "1",             the region shown when the save game names none
//     "maxRegionDistance": 40,          a view centre farther than this from every region's tiles shows none
//     "sea": "#3d9bd6",                 the water between the islands (the colour the camera clears to)
//     "regions": [{
//       "region": "1",                  a region of regions.json; every region of the catalogue has one place
//       "theme": "meadow",              meadow | desert | winter | volcanic | aqua: tiles, trees and airports
//       "borderWidth": 1.2,             the outline round the region (world units)
//       "map": {"firstColumn": 1, "firstRow": 0, "rows": ["..."]},  the region's tiles, as a level's map
//                                       (' ' none, '.' land, ',' sand, '*' snow, '~' water, 't' a tree,
//                                       'T' a grove, 'R' rocks, 'M' a mountain); at least one tile
//       "label": [x, y],                the tile the camera flies to and the overview's panel stands over
//       "levels": [{"level": "1-1", "tile": [x, y], "via": [[x, y], …]}]
//                                       every level of the region on a clear land tile of it; the dotted path
//                                       to each level that depends on it runs through the "via" tiles
//     }],
//     "islets": {"firstColumn": 0, "firstRow": 0, "rows": [...]},   optional tiles of no region
//     "clouds": [[x, y, z], …],
//     "camera": {
//       "fieldOfView": 30, "projectionScale": 0.35,   the view keeps its width on every screen shape
//       "projectionOffset": 6,          lifts the view (near-plane units), so the looked-at ground sits lower
//       "portraitProjectionOffset": -9, optional: the same on a screen higher than wide
//       "zoomedIn":  {"bounds": [minX, maxX, minZ, maxZ],          the ground the view centre stays over
//                     "landscape": {"position": [x, y, z], "rotation": [pitch, yaw, roll]},
//                     "portrait": {…}, optional "landscape4x3", "landscape2x1", "portrait4x3", "portrait2x1"},
//       "zoomedOut": {…}               the overview of every region, in the same form
//     }
//   }
// Grid points are those of the levels' maps: x along world X, y the row along world Z.
#include <optional>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/tile_models.h"
#include "engine/math.h"
#include "routes/grid_point.h"

class ContentCatalogue;
class LevelInfo;
class WorldInfo;

struct WorldMapDescription {
  static constexpr const char* file = "worldmap.json";

  enum class Scenery { none, tree, grove, rocks, mountain };
  struct Tile {
    GridPoint point;
    TileKind kind = TileKind::land;
    Scenery scenery = Scenery::none;
  };
  struct LevelPlace {
    const LevelInfo* level = nullptr;
    GridPoint tile;
    std::vector<GridPoint> via;
  };
  struct Region {
    const WorldInfo* world = nullptr;
    RegionTheme theme = RegionTheme::meadow;
    float borderWidth = 1.2f;
    std::vector<Tile> tiles;
    GridPoint label;
    std::vector<LevelPlace> levels;  // in the region's level order
  };
  struct Framing {
    Vec3 position{0, 0, 0};  // zero: not set
    Vec3 rotation{0, 0, 0};  // Euler degrees
  };
  struct ZoomLevel {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    Framing landscape, landscape4x3, landscape2x1, portrait, portrait4x3, portrait2x1;
  };

  std::vector<Region> regions;  // in the catalogue's region order
  std::vector<Tile> islets;
  std::vector<Vec3> clouds;
  const WorldInfo* defaultRegion = nullptr;
  float maxRegionDistance = 40;
  Color sea = Color::hex(0x3d9bd6);
  float fieldOfView = 30;
  float projectionScale = 0.35f;
  float projectionOffset = 0;
  std::optional<float> portraitProjectionOffset;  // none: portrait screens take projectionOffset too
  ZoomLevel zoomedIn, zoomedOut;

  // Reads and checks the map; throws ContentError naming the file and the field.
  static WorldMapDescription load(const ContentCatalogue& catalogue, const std::string& relativeFile = file);
  static WorldMapDescription parse(const std::string& text, const std::string& fileName,
                                   const ContentCatalogue& catalogue);

  const Region* regionOf(const WorldInfo* world) const;
};
