#pragma once
// The map of a level built from its description: one object per tile (with its HexTile and wind), walls only on
// the sides a player can see and the tiles' trees and rocks, all under "Map", which merges them (and scenery that
// the level's pieces put there before the scene starts) into a few draws. Scenery is decoration: it has no collider, and its placement comes from each tile's grid
// point, never from the game's random source, so decorating a level leaves its runs unchanged.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "level/level_scene.h"

class HexGrid;
class HexTile;
class Material;
class Mesh;
class Scene;
class SceneObject;
class Transform;
struct LevelArt;

// Where a tile's scenery stands: offsets from the tile's centre on its top, with a yaw and a model variant each.
struct SceneryPlacement {
  Vec3 offset{0, 0, 0};
  float yaw = 0;  // degrees
  uint32_t variant = 0;
};
std::vector<SceneryPlacement> sceneryPlacements(const LevelScene::Tile& tile);

// The sides of a tile that need a wall: those with no neighbour whose top is at least as high.
uint8_t exposedTileSides(const LevelScene& description, const LevelScene::Tile& tile);

// Builds the map; answers its "Map" object.
SceneObject& buildLevelMap(Scene& scene, const LevelScene& description, const LevelArt& art, HexGrid& grid);

// Gives a tile its (hidden) wind object and streaks, so its wind can be switched on; before the scene starts.
void addWindObject(HexTile& tile);

// An object drawing `mesh` with `materials`.
SceneObject& meshObject(Scene& scene, const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                        std::vector<std::shared_ptr<Material>> materials);
