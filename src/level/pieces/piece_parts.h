#pragma once
// Pieces the placed kinds of this folder share: where an entry stands ("tile" or "position"), a sound player,
// a model object, a name unique among the entries of a block.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

class AudioEffect;
class JsonField;
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
struct LevelScene;

// The ground point of an entry's `key` ("tile" [x, y] on the map, centre of the tile) or of "position" [x, z]
// when it has no tile; the height is 0. A position must lie over a tile of the map.
Vec3 readPiecePoint(const JsonField& entry, const LevelScene& scene, const std::string& key = "tile",
                    const std::string& positionKey = "position");
// A player of the sound `id` on its own object under `parent`.
AudioEffect& addPieceSound(SceneObject& parent, const std::string& name, const std::string& id);
// A child object drawing `mesh`.
MeshRenderer& addPieceMesh(SceneObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                           std::vector<std::shared_ptr<Material>> materials);

// The layer of things that drift over the map (balloons): portals carry them, and the triggers they meet feel them.
inline constexpr int driftingLayer = 9;
