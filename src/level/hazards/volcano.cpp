/*
 * Sends out lava blobs at a fixed interval that rise, shoot forward and slide on until they leave
 * the camera's bounds. AquaVolcano::update() makes each blob from the prototype, hands it the
 * camera and lists it in blobs, so that a pause reaches it. The blob then runs itself: its
 * update() grows it for riseSeconds, gives it one boost and moves it along its forward direction.
 * blobTemplate() makes the mesh and material once, and the volcano's blobs share them.
 */
#include "level/hazards/volcano.h"

#include <cmath>

#include "anim/audio_effect.h"
#include "art/game_shading.h"
#include "art/hazard_models.h"
#include "camera/camera_movement.h"
#include "engine/content_json.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/gameplay_objects.h"
#include "level/hazards/hazard_parts.h"
#include "level/level_effects.h"
#include "level/level_builder.h"
#include "level/templates/level_art.h"

// One degree for each 1/60 s makes 60 a second at any frame rate. The turn is kept and rebuilt
// only when the frame time changes.
void LavaBlobRotation::update() {
  float degrees = engine().clock().deltaTime() / math::referenceFrameSeconds;
  if (!hasTurn_ || degrees != turnDegrees_) {
    hasTurn_ = true;
    turnDegrees_ = degrees;
    turn_ = math::euler(0, 0, degrees);
  }
  transform().setRotation(transform().rotation() * turn_);
}

void LavaBlob::onStart() {
  // A random phase for each blob, so that they do not pulse together.
  random = engine().random().range(0.0f, 100.0f);
  transform().setLocalScale({0, 0, 0});
  spawnPos = transform().position();
}

void LavaBlob::boost() {
  LevelEffects::play(blobSound);
  boostSpeed = moveSpeed * 7;
}

void LavaBlob::setPaused(bool pause) {
  paused = pause;
  // The spin is a component of its own on a child, so the blob's early return in update() would
  // not stop it.
  if (LavaBlobRotation* r = rotation.get()) r->setEnabled(!pause);
}

void LavaBlob::update() {
  if (paused) return;
  float dt = engine().clock().deltaTime();
  time += dt;
  Transform& t = transform();
  if (time < riseSeconds) {
    // Halfway through the rise the blob has half its size and lies half of riseDepth under
    // spawnPos.
    float grown = time / riseSeconds;
    t.setLocalScale(Vec3{1, 1, 1} * grown);
    t.setPosition(spawnPos + Vec3{0, -riseDepth, 0} * (1 - grown));
  } else {
    if (!didInitialBoost) {
      didInitialBoost = true;
      t.setLocalScale({1, 1, 1});
      boost();
    }
    // The boost fades on its own while speed closes in on moveSpeed: a moveSpeed of 2 starts with
    // a boost of 14.
    boostSpeed = std::max(boostSpeed * math::decayPerStep(0.98f, dt), 0.0f);
    speed = math::approachPerStep(speed, moveSpeed, 0.01f, dt);
    Vec3 forward = t.forward();
    // A tornado can leave the blob tilted; flattened and normalised, the direction keeps it level
    // and at full speed. A forward that points straight up has no length left, so it is not
    // normalised.
    forward.y = 0;
    if (math::magnitude(forward) > 1e-4f) forward = math::normalized(forward);
    t.setPosition(t.position() + forward * (speed + boostSpeed) * dt);
  }
  if (SkinnedMeshRenderer* r = skinnedRenderer.get()) {
    // The sine is brought from -1..1 to 0..100; the factor 1.2 below keeps the two shapes out of
    // step.
    r->setBlendShapeWeight(0, (std::sin(time + random) * 0.5f + 0.5f) * 100);
    r->setBlendShapeWeight(1, (std::sin(time * 1.2f + random) * 0.5f + 0.5f) * 100);
  }
  CameraMovement* camera = cameraMovement.get();
  if (removeOutsideOfCamera && camera && !camera->pointInsideBounds(t.position(), boundsMargin)) object().destroy();
}

// Starts full, so the first blob comes with the first unpaused frame that takes any time.
void AquaVolcano::onStart() { counter = spawnInterval; }

void AquaVolcano::setPaused(bool pause) {
  paused = pause;
  // Blobs destroy themselves, so dead entries must go before the loop dereferences them.
  std::erase_if(blobs, [](const Ref<LavaBlob>& b) { return !b; });
  for (const Ref<LavaBlob>& blob : blobs) blob->setPaused(pause);
}

void AquaVolcano::update() {
  if (paused) return;
  counter += engine().clock().deltaTime();
  if (counter <= spawnInterval || !prototype) return;
  // Subtracting keeps the remainder, so the eruptions do not drift: 5.02 with an interval of 5
  // leaves 0.02.
  counter -= spawnInterval;
  // Blobs leave by the camera's edge: the list forgets them as they go, not only when the level pauses.
  std::erase_if(blobs, [](const Ref<LavaBlob>& b) { return !b; });
  SceneObject& o = scene().instantiate(prototype, transform().position() + Vec3{0, 2.2f, 0}, transform().rotation(),
                                       &transform());
  if (LavaBlob* blob = o.getComponent<LavaBlob>()) {
    blob->cameraMovement = cameraMovement;
    blobs.emplace_back(blob);
  }
  Log::info("Volcano erupted");
}

namespace {
VolcanoEntry parseVolcano(const JsonField& entry, const LevelParse& context) {
  VolcanoEntry volcano;
  volcano.position = readGroundPoint(entry, context.scene);
  volcano.yaw = entry.getFloat("yaw", 0);
  volcano.spawnInterval = entry.getFloat("spawnInterval", volcano.spawnInterval);
  if (!(volcano.spawnInterval > 0)) entry["spawnInterval"].fail("must be above 0");
  volcano.moveSpeed = entry.getFloat("moveSpeed", volcano.moveSpeed);
  if (volcano.moveSpeed < 0) entry["moveSpeed"].fail("must not be negative");
  return volcano;
}

Template blobTemplate(std::shared_ptr<const LevelArt> art, float moveSpeed) {
  auto mesh = std::make_shared<Mesh>(makeLavaBlob(art->palette));
  auto lava = art->materials.scenery->clone();
  lava->name = "lava";
  lava->setColor(gameShading::glowColor(), Color{1, 0.45f, 0.1f, 0.7f});
  // Runs for each blob, long after blobTemplate() has returned, so it captures by value.
  return Template("Lava blob", [mesh, lava, moveSpeed](SceneObject& root) {
    Scene& scene = root.scene();
    root.setLayer(layers::obstacles);
    // Tall enough to reach an airplane at route height from a blob floating on the sea.
    auto& volume = root.addComponent<CapsuleCollider>();
    volume.isTrigger = true;
    volume.radius = 1.8f;
    volume.height = 8;
    auto& blob = root.addComponent<LavaBlob>();
    blob.moveSpeed = moveSpeed;
    SceneObject& spin = scene.createObject("Spin", &root.transform());
    auto& rotation = spin.addComponent<LavaBlobRotation>();
    auto& skin = spin.addComponent<SkinnedMeshRenderer>();
    skin.mesh = mesh;
    skin.sharedMaterials = {lava};
    blob.rotation = Ref<LavaBlobRotation>(rotation);
    blob.skinnedRenderer = Ref<SkinnedMeshRenderer>(skin);
    blob.blobSound = Ref<AudioEffect>(addHazardSound(root, "lava_blob"));
  });
}

void buildVolcano(const VolcanoEntry& entry, LevelBuild& build) {
  SceneObject& root = build.scene.createObject("Volcano");
  root.transform().setPositionAndRotation(entry.position, math::euler(0, entry.yaw, 0));
  addHazardMesh(root, "Cone", std::make_shared<Mesh>(makeVolcano(build.art->palette)),
                {build.art->materials.scenery});
  auto& volcano = root.addComponent<AquaVolcano>();
  volcano.spawnInterval = entry.spawnInterval;
  volcano.prototype = blobTemplate(build.art, entry.moveSpeed);
  build.objects.pauseables.emplace_back(volcano);
  Ref<AquaVolcano> ref(volcano);
  build.whenBuilt([ref](BuiltLevel& level) {
    if (AquaVolcano* v = ref.get()) v->cameraMovement = level.camera.movement;
  });
}
}  // namespace

LevelKind volcanoKind() { return makeLevelKind<VolcanoEntry>("volcanoes", parseVolcano, buildVolcano); }
