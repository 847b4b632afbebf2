/*
 * Parses the "snapPoints" block and builds for each entry one object that carries both the snap
 * target and the path leading into it, then lists the target among the level's snap objects.
 */
#include "level/kinds/snap_point_kind.h"

#include "engine/content_json.h"
#include "engine/scene.h"
#include "level/gameplay_objects.h"
#include "routes/multistep_path.h"
#include "routes/snap_to.h"

namespace {
SnapPointEntry parseSnapPoint(const JsonField& entry, const LevelParse&) {
  SnapPointEntry snap;
  snap.position = entry["position"].asVec3();
  snap.yaw = entry.getFloat("yaw", 0);
  for (const JsonField& p : entry["enterPath"].items()) snap.enterPath.push_back(p.asVec3());
  // A snap point without any path point is rejected, so the path built below has at least one.
  if (snap.enterPath.empty()) entry["enterPath"].fail("needs at least one point");
  return snap;
}

void buildSnapPoint(const SnapPointEntry& snap, LevelBuild& build) {
  SceneObject& o = build.scene.createObject("Snap point");
  o.transform().setPositionAndRotation(snap.position, math::euler(0, snap.yaw, 0));
  // The path sits on the snap point's own object, so its local points follow that object's
  // position and yaw.
  auto& enter = o.addComponent<MultistepPath>();
  enter.points = snap.enterPath;
  auto& snapTo = o.addComponent<SnapTo>();
  snapTo.enterPath = Ref<MultistepPath>(enter);
  build.objects.snapObjects.emplace_back(&snapTo);
}
}  // namespace

LevelKind snapPointKind() { return makeLevelKind<SnapPointEntry>("snapPoints", parseSnapPoint, buildSnapPoint); }
