/*
 * Runs the gate and builds it from level data. A trigger's event calls the gate, which starts its
 * blend shape forwards or backwards; the animation's callbacks then carry the door's collider
 * along, so picture and obstacle share one clock. The builder wires these parts together and
 * enters the towers and triggers in the level's registry.
 */
#include "level/hazards/air_gate.h"

#include "anim/blend_shape_animation.h"
#include "art/hazard_models.h"
#include "engine/content_json.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane_trigger.h"
#include "level/gameplay_objects.h"
#include "level/hazards/hazard_parts.h"
#include "level/non_airplane_trigger.h"
#include "level/templates/level_art.h"

void Airgate::open() {
  if (BlendShapeAnimation* a = animation.get()) a->beginAnimation();
  // Set as the motion starts, not when the door arrives, so a toggle in mid-motion already picks
  // the opposite direction.
  isOpen = true;
  Log::info("Air gate opened");
}

void Airgate::close() {
  if (BlendShapeAnimation* a = animation.get()) a->beginAnimationBack();
  isOpen = false;
  Log::info("Air gate closed");
}

void Airgate::toggle() { isOpen ? close() : open(); }

void Airgate::onStart() {
  if (openOnStart) open();
}

void AirgateCollider::onStart() {
  // The collider moves only through these callbacks; without an animation it stays where it was
  // placed.
  if (BlendShapeAnimation* a = blendAnimation.get()) a->registerCallback(*this);
}

void AirgateCollider::animationProgress(AnimationBehaviour&, float progress) {
  // With the places set by the builder, y 4.5 and -8.2, a progress of 0.5 puts the door at y
  // -1.85.
  transform().setLocalPosition(math::lerp(visiblePosition, hiddenPosition, progress));
}

void AirgateCollider::animationDone(AnimationBehaviour& animation) {
  // Sets the exact end place, whatever the last progress value was; playing back means the gate
  // has closed.
  transform().setLocalPosition(animation.isPlayBack() ? visiblePosition : hiddenPosition);
}

namespace {
AirGateEntry parseAirGate(const JsonField& entry, const LevelParse& context) {
  AirGateEntry gate;
  gate.position = readGroundPoint(entry, context.scene);
  gate.yaw = entry.getFloat("yaw", 0);
  gate.openOnStart = entry.getBool("openOnStart", false);
  gate.duration = entry.getFloat("duration", gate.duration);
  // Written as a negation so that a NaN is rejected along with zero and negative values.
  if (!(gate.duration > 0)) entry["duration"].fail("must be above 0");
  if (entry.has("triggers")) {
    for (const JsonField& t : entry["triggers"].items()) {
      AirGateEntry::Trigger trigger;
      trigger.position = readGroundPoint(t, context.scene);
      // A trigger without an action toggles; an unknown word is reported on its own field.
      std::string action = t.getString("action", "toggle");
      if (action == "open")
        trigger.action = AirGateEntry::Action::open;
      else if (action == "close")
        trigger.action = AirGateEntry::Action::close;
      else if (action == "toggle")
        trigger.action = AirGateEntry::Action::toggle;
      else
        t["action"].fail("expected open, close or toggle");
      gate.triggers.push_back(trigger);
    }
  }
  return gate;
}

void buildAirGate(const AirGateEntry& entry, LevelBuild& build) {
  Scene& scene = build.scene;
  const LevelArt& art = *build.art;
  SceneObject& root = scene.createObject("Air gate");
  Quat turn = math::euler(0, entry.yaw, 0);
  root.transform().setPositionAndRotation(entry.position, turn);
  SceneObject& model = scene.createObject("Gate model", &root.transform());
  auto& skin = model.addComponent<SkinnedMeshRenderer>();
  skin.mesh = std::make_shared<Mesh>(makeAirGate(art.palette));
  skin.sharedMaterials = {art.materials.scenery};
  auto& blend = model.addComponent<BlendShapeAnimation>();
  blend.skinnedMeshRenderer = Ref<SkinnedMeshRenderer>(skin);
  // Opening and closing take the same time.
  blend.duration = blend.durationBack = entry.duration;
  auto& gate = root.addComponent<Airgate>();
  gate.animation = Ref<BlendShapeAnimation>(blend);
  gate.openOnStart = entry.openOnStart;

  // The door: an obstacle in the passage while the gate is closed.
  SceneObject& door = scene.createObject("Air gate", &root.transform());
  door.setLayer(layers::obstacles);
  auto& box = door.addComponent<BoxCollider>();
  // A trigger volume reports overlaps instead of pushing bodies away.
  box.isTrigger = true;
  box.size = {5.6f, 7, 0.6f};
  auto& follow = door.addComponent<AirgateCollider>();
  follow.visiblePosition = {0, 4.5f, 0};
  // The door travels 12.7 down, more than the box's height of 7, so its open and closed volumes do
  // not overlap.
  follow.hiddenPosition = {0, -8.2f, 0};
  follow.blendAnimation = Ref<BlendShapeAnimation>(blend);
  // The first callback comes only with an animation, so a gate that starts closed needs its door
  // put in place here.
  door.transform().setLocalPosition(follow.visiblePosition);
  // Routes bend around the towers as around any scenery.
  for (float x : {-3.4f, 3.4f}) build.objects.staticColliders.push_back({entry.position + turn * Vec3{x, 0, 0}, 1.1f});

  // One mesh serves the rings of all this gate's triggers.
  auto hoop = std::make_shared<Mesh>(makeTeslaRing());
  Ref<Airgate> ref(gate);
  for (const AirGateEntry::Trigger& t : entry.triggers) {
    SceneObject& o = scene.createObject("Gate trigger", &root.transform());
    // Set in world space, since trigger places are given on the map: the gate's yaw must not swing
    // them around. The lift to flight height puts the sphere where airplanes pass.
    o.transform().setPosition(t.position + Vec3{0, build.description.flyHeight, 0});
    o.setLayer(layers::triggers);
    auto& sphere = o.addComponent<SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 2;
    auto& trigger = o.addComponent<AirplaneTrigger>();
    o.addComponent<NonAirplaneTrigger>();  // a balloon drifting through fires it too
    trigger.flashCamera = false;
    // Copied out because the listener outlives this loop, and the entry may be gone when it fires.
    AirGateEntry::Action action = t.action;
    trigger.triggerEvent.addListener([ref, action] {
      // Looked up at each firing, so a trigger that outlasts its gate does nothing.
      Airgate* g = ref.get();
      if (!g) return;
      if (action == AirGateEntry::Action::open) g->open();
      if (action == AirGateEntry::Action::close) g->close();
      if (action == AirGateEntry::Action::toggle) g->toggle();
    }, &gate);
    // A ring seen from above shows where to fly over; it is gone while the trigger recovers.
    MeshRenderer& ring = addHazardMesh(o, "Hoop", hoop, {art.outline});
    ring.transform().setLocalScale({4, 4, 4});
    ring.castShadows = false;
    trigger.hideRendererOnUnavailable = Ref<Renderer>(ring);
    // Registered so that GameplayObjects::setPaused reaches the trigger.
    build.objects.pauseables.emplace_back(trigger);
  }
}
}  // namespace

LevelKind airGateKind() { return makeLevelKind<AirGateEntry>("airGates", parseAirGate, buildAirGate); }
