/*
 * Reads a balloon entry and builds it as a kinematic trigger that drifts over the map. The root
 * carries the collider, the probe and the components that move it and fire triggers, while the
 * visible mesh hangs on a child, so the bobbing moves the picture and not the collider. The drift
 * is also listed among the pauseables, through which the level can stop it.
 */
#include "level/pieces/balloon_kind.h"

#include "art/piece_models.h"
#include "engine/content_json.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/gameplay_objects.h"
#include "level/hazards/hazard_parts.h"
#include "level/level_builder.h"
#include "level/pieces/balloon_drift.h"
#include "level/pieces/balloon_trigger.h"
#include "level/templates/level_art.h"

namespace {
constexpr float balloonScale = 1.5f;  // of the model, to read among airplanes on the map
constexpr float envelopeRadius = 2.5f;

BalloonEntry parseBalloon(const JsonField& entry, const LevelParse& context) {
  BalloonEntry balloon;
  balloon.position = readGroundPoint(entry, context.scene);
  balloon.height = entry.getFloat("height", balloon.height);
  // Both bounds are excluded: 3 and 12 themselves fail.
  if (!(balloon.height > 3 && balloon.height < 12)) entry["height"].fail("must lie between 3 and 12");
  balloon.yaw = entry.getFloat("yaw", 0);
  balloon.speed = entry.getFloat("speed", balloon.speed);
  if (!(balloon.speed > 0)) entry["speed"].fail("must be above 0");
  balloon.color = entry.getColor("color", balloon.color);
  return balloon;
}

void buildBalloon(const BalloonEntry& entry, LevelBuild& build) {
  SceneObject& root = build.scene.createObject("Balloon");
  root.setLayer(driftingLayer);
  root.transform().setPositionAndRotation(entry.position + math::up * entry.height, math::euler(0, entry.yaw, 0));
  auto& body = root.addComponent<Rigidbody>();  // a moving trigger: its contacts need a body
  body.isKinematic = true;
  body.useGravity = false;
  auto& sphere = root.addComponent<SphereCollider>();
  sphere.isTrigger = true;
  // In units of the root: balloonScale is applied to the child below and does not enlarge this
  // sphere.
  sphere.radius = envelopeRadius;
  auto& probe = root.addComponent<LayerProbe>();
  probe.layerMask = layerBit(layers::triggers);
  probe.invokeEvents = false;
  // Looks for the probe on its own object in onStart, so the two must share this root.
  root.addComponent<BalloonTrigger>();

  SceneObject& bob = build.scene.createObject("Bob", &root.transform());
  bob.transform().setLocalScale(Vec3{balloonScale});
  addHazardMesh(bob, "Envelope", std::make_shared<Mesh>(makeBalloon(build.art->palette, entry.color)),
                {build.art->materials.scenery});
  auto& drift = root.addComponent<BalloonDrift>();
  drift.speed = entry.speed;
  drift.bob = Ref<SceneObject>(bob);
  build.objects.pauseables.emplace_back(drift);
  Ref<BalloonDrift> ref(drift);
  // The camera movement is taken from the finished level. Until it is set the balloon flies
  // straight on without turning back, and the Ref is checked in case the drift is gone by then.
  build.whenBuilt([ref](BuiltLevel& level) {
    if (BalloonDrift* d = ref.get()) d->cameraMovement = level.camera.movement;
  });
}
}  // namespace

LevelKind balloonKind() { return makeLevelKind<BalloonEntry>("balloons", parseBalloon, buildBalloon); }
