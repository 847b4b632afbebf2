/*
 * Parses the "obstacles" block and turns each entry into a static collision circle, with a scenery
 * mesh at the same place unless the model is "none". The circle and the mesh are independent: the
 * radius does not scale the model.
 */
#include "level/kinds/obstacle_kind.h"

#include "level/level_map.h"
#include "engine/content_json.h"
#include "engine/scene.h"
#include "level/gameplay_objects.h"
#include "level/scene_fields.h"
#include "level/templates/level_art.h"

namespace {
ObstacleEntry parseObstacle(const JsonField& entry, const LevelParse& context) {
  ObstacleEntry obstacle;
  // A "tile" takes precedence, and a "position" beside it is not read.
  if (entry.has("tile")) {
    obstacle.position = readMapTile(entry["tile"], context.scene).worldPoint();
  } else {
    Vec2 xz = entry["position"].asVec2();
    // The pair lies on the ground plane, so its second number becomes z: [4, 7] gives (4, 0, 7).
    obstacle.position = {xz.x, 0, xz.y};
  }
  obstacle.radius = entry.getFloat("radius", obstacle.radius);
  if (!(obstacle.radius > 0)) entry["radius"].fail("must be above 0");
  std::string model = entry.getString("model", "mountain");
  if (model == "mountain")
    obstacle.model = ObstacleEntry::Model::mountain;
  else if (model == "rocks")
    obstacle.model = ObstacleEntry::Model::rocks;
  else if (model == "none")
    obstacle.model = ObstacleEntry::Model::none;
  else
    entry["model"].fail("expected mountain, rocks or none");
  return obstacle;
}

void buildObstacle(const ObstacleEntry& obstacle, LevelBuild& build) {
  // Registered before the early return, so an obstacle without a model still has its circle.
  build.objects.staticColliders.push_back({obstacle.position, obstacle.radius});
  if (obstacle.model == ObstacleEntry::Model::none) return;
  const LevelArt& art = *build.art;
  auto mesh = obstacle.model == ObstacleEntry::Model::mountain ? art.mountain : art.rocks[0];
  SceneObject& o = meshObject(build.scene, "Obstacle", &build.map, mesh, {art.materials.scenery});
  o.transform().setPosition(obstacle.position);
}
}  // namespace

LevelKind obstacleKind() { return makeLevelKind<ObstacleEntry>("obstacles", parseObstacle, buildObstacle); }
