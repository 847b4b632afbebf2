#pragma once
// Turns the world map's description into scene objects from the same tile, scenery and airport models the levels
// are built from: per region a root ("Region <id>") with its tiles (each with a HexTile), trees, mountains, a
// little airport at each level's place, the level cubes with their dotted paths' points, the label anchor, the
// outline, the grey look and the flight path from the region that opens it; then islets and the clouds. The sea is
// the camera's clear colour.
// Each region is merged into a few draws of its own, so it can turn grey on its own.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

class LevelCube;
class LevelSelectClouds;
class Scene;
class WorldRegion;
struct WorldMapDescription;

struct BuiltWorldMap {
  std::vector<Ref<WorldRegion>> regions;  // in the description's order
  std::vector<Ref<LevelCube>> levelCubes;
  Ref<WorldRegion> defaultRegion;
  Ref<LevelSelectClouds> clouds;
};

BuiltWorldMap buildWorldMap(Scene& scene, const WorldMapDescription& description);

// The points of the dotted path from one level's place to another's, through `via` (grid points), every
// `spacing` world units, leaving `clearance` free at both ends under the buttons.
std::vector<Vec3> pathPoints(Vec3 from, const std::vector<Vec3>& via, Vec3 to, float spacing, float clearance);
