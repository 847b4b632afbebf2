#pragma once
// Pieces every hazard kind shares: where an entry stands ("tile" or "position"), its sound player, its model.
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

// The ground point of an entry: the centre of its "tile" [x, y] (which must be on the map) or its "position"
// [x, z]; the height is 0 (sea level).
Vec3 readGroundPoint(const JsonField& entry, const LevelScene& scene);
// A player of the sound `id` on its own object under `parent`.
AudioEffect& addHazardSound(SceneObject& parent, const std::string& id);
// A child object drawing `mesh`.
MeshRenderer& addHazardMesh(SceneObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                            std::vector<std::shared_ptr<Material>> materials);
