#pragma once
// One region of the world map: its patch of hex tiles, the cubes of its levels, the outline ribbon round its outer
// edge (a mesh on this object, `borderWidth` world units wide, lying outside the tiles), its grey look while it is
// unavailable and the presentation that brings it to colour when it opens. A patch without a world is decoration.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/mesh.h"
#include "engine/routine.h"
#include "routes/direction.h"
#include "routes/grid_point.h"

class FlightPathAnimation;
class GreyscaleAnimation;
class HexTile;
class LevelCube;
class LevelInfo;
class MaterialAnimation;
class SceneObject;
class WorldInfo;
class WorldRegionUnlockAnimation;

class WorldRegion : public Component {
 public:
  struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 0, 0};
  };
  struct Edge {
    Vertex start, end;
  };

  const WorldInfo* world = nullptr;
  float borderWidth = 1;
  std::vector<Ref<HexTile>> tiles;          // none entries are skipped
  std::vector<Ref<HexTile>> extendedTiles;  // count for the distance to a point only
  Ref<SceneObject> labelAttach;
  Ref<FlightPathAnimation> flightPath;      // shown only while the region is available
  std::vector<Ref<LevelCube>> levelCubes;
  Ref<WorldRegionUnlockAnimation> regionUnlockAnimation;
  Ref<GreyscaleAnimation> greyscaleAnimation;

  bool hasWorld() const { return world != nullptr; }
  const std::string& regionName() const;
  int totalStars() const;  // three a level
  bool containsLevel(const LevelInfo* level) const;
  // The region has a presentation for being opened.
  bool canUnlock() const;
  void prepareForUnlock();
  Routine unlockAnimationRoutine();
  // Unavailable: grey, without its flight path. Becoming available only shows the path: the colour comes back
  // with the unlock presentation.
  void setAvailable(bool available);

  // The average world position of the tiles.
  Vec3 calculateCenterPoint() const;
  // The least straight-line distance from `point` to a tile of `tiles` or `extendedTiles`; infinite without any.
  float distanceToRegion(Vec3 point) const;
  bool showBorder() const { return showBorder_; }
  void setShowBorder(bool show);
  // The outline is drawn when visible and showBorder; its growing-in runs while visible.
  void setBorderVisible(bool visible);
  bool isBorderVisible() const { return borderVisible_; }
  bool tileExistsAtPoint(GridPoint point) const;

  // The outer edges of the tiles, tile by tile in the order of `tiles`, each tile's sides in direction order.
  std::vector<Edge> calculateEdges() const;
  Edge edgeForDirection(GridPoint point, Direction direction) const;
  Vec3 firstNormalForDirection(GridPoint point, Direction direction) const;
  Vec3 secondNormalForDirection(GridPoint point, Direction direction) const;
  // Six vertices an edge: two triangles reaching `borderWidth` out along the edge's normals, u 0 on the edge and
  // 1 at its outer side.
  Mesh generateMesh() const;
  // Puts the outline on this object's mesh renderer.
  void showMesh();

 private:
  void applyBorder();
  bool showBorder_ = true;
  bool borderVisible_ = true;
};
