/*
 * Turns entries of the "portals" block into pairs of linked portal ends. parsePortal() checks an
 * entry, then buildPortal() makes both ends with buildEnd() and links them afterwards, since each
 * link needs the other end to exist. An end is a root object with its ring, swirl, particles,
 * sounds and a mouth below it. The mouth's trigger catches airplanes and its probe catches
 * drifting things, and both lead to the MoveAirplaneOnTrigger on the root. The two ends share
 * their ring and swirl meshes.
 */
#include "level/pieces/portal_kind.h"

#include "anim/audio_effect.h"
#include "anim/position_animation.h"
#include "anim/rotate_animation.h"
#include "anim/shader_keyword_animation.h"
#include "art/game_shading.h"
#include "art/model_materials.h"
#include "art/piece_models.h"
#include "engine/content_json.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane_trigger.h"
#include "level/gameplay_objects.h"
#include "level/layer_probe.h"
#include "level/hazards/volcano.h"
#include "level/pieces/balloon_trigger.h"
#include "level/pieces/move_airplane_on_trigger.h"
#include "level/hazards/hazard_parts.h"
#include "level/templates/level_art.h"

namespace {
constexpr float mouthTriggerRadius = 2.4f;

PortalEntry::End parseEnd(const JsonField& field, const LevelParse& context, const std::string& fallbackName,
                          const std::vector<std::string>& taken) {
  PortalEntry::End end;
  end.name = field.getString("name", fallbackName);
  if (end.name.empty()) field["name"].fail("must not be empty");
  // The error points at "tile" when no name was given, as a default name has no field to blame.
  // This happens if the first pair names its end a "B" and leaves b unnamed: b falls back to "B"
  // and is refused.
  for (const std::string& other : taken)
    if (other == end.name) field[field.has("name") ? "name" : "tile"].fail("repeats the portal '" + end.name + "'");
  end.position = readGroundPoint(field, context.scene);
  end.exitYaw = field["exitYaw"].asFloat();
  return end;
}

PortalEntry parsePortal(const JsonField& entry, const LevelParse& context) {
  std::vector<std::string> taken;
  for (const PortalEntry* other : context.scene.all<PortalEntry>()) {
    taken.push_back(other->a.name);
    taken.push_back(other->b.name);
  }
  // Only the first pair has default names. Later pairs get an empty fallback, which parseEnd()
  // refuses, so their ends must be named.
  bool first = taken.empty();
  PortalEntry portal;
  portal.a = parseEnd(entry["a"], context, first ? "A" : "", taken);
  // Added before b is parsed, so that the two ends of one pair cannot share a name either.
  taken.push_back(portal.a.name);
  portal.b = parseEnd(entry["b"], context, first ? "B" : "", taken);
  // The limit is 2 * 2.4 = 4.8 units; any closer and the two mouth spheres would overlap.
  if (math::distance(portal.a.position, portal.b.position) < 2 * mouthTriggerRadius)
    entry["b"].fail("stands on the other end: the ends need to be apart");
  portal.delay = entry.getFloat("delay", portal.delay);
  // Written as a negation so that a NaN is refused along with zero and negative delays.
  if (!(portal.delay > 0)) entry["delay"].fail("must be above 0");
  portal.minimizeBeforeTransporting = entry.getBool("minimizeBeforeTransporting", true);
  portal.flashCamera = entry.getBool("flashCamera", true);
  portal.color = entry.getColor("color", portal.color);
  return portal;
}

// Builds either of an end's two effects at the height of the mouth. The steady one has its colour
// replaced in MoveAirplaneOnTrigger::onStart() by that of the partner's ring, and keeps only the
// alpha of 0.9 set here.
ParticleSystem& sparkles(SceneObject& parent, const std::string& name, bool burst, Color color) {
  SceneObject& o = parent.scene().createObject(name, &parent.transform());
  o.transform().setLocalPosition({0, PortalSlots::mouthHeight, 0});
  auto& p = o.addComponent<ParticleSystem>();
  p.shapeRadius = burst ? 1.2f : PortalSlots::mouthRadius;
  p.startColor = Color{color.r, color.g, color.b, 0.9f};
  p.endColor = Color{1, 1, 1, 0};
  p.material = Material::create(shaders::transparent, Color::white(), name);
  if (burst) {
    // The burst waits for playParticles(). At 200 a second for 0.15 s it gives about 30 particles,
    // which fits under the cap of 40.
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.15f;
    p.rateOverTime = 200;
    p.maxParticles = 40;
    p.startLifetime = {0.4f, 0.8f};
    p.startSpeed = {4, 7};
    p.startSize = {0.3f, 0.6f};
    p.drag = 3;
  } else {
    // Five a second living up to 2.5 s make about 12 at a time, below the cap of 20.
    p.rateOverTime = 5;
    p.maxParticles = 20;
    p.startLifetime = {1.5f, 2.5f};
    p.startSpeed = {0.2f, 0.6f};
    p.startSize = {0.25f, 0.45f};
  }
  return p;
}

// The orb an end throws to the other, with a short trail; it waits hidden between journeys.
PositionAnimation& projectile(LevelBuild& build, const PortalEntry& entry, const std::string& from) {
  // Made without a parent, unlike the end's other parts, as transport() flies it between the two
  // ends in world space.
  SceneObject& orb = build.scene.createObject("Orb of " + from);
  MeshRenderer& ball = addHazardMesh(orb, "Orb", std::make_shared<Mesh>(makePortalOrb()),
                                    {Material::create(shaders::unlit, entry.color, "portal orb")});
  ball.castShadows = false;
  auto& trail = orb.addComponent<ParticleSystem>();
  trail.shapeRadius = 0.3f;
  trail.rateOverTime = 45;
  trail.maxParticles = 40;
  trail.startLifetime = {0.3f, 0.5f};
  trail.startSpeed = {0, 0.3f};
  trail.startSize = {0.8f, 1.2f};
  trail.endSizeScale = 0.2f;
  trail.startColor = Color{entry.color.r, entry.color.g, entry.color.b, 0.8f};
  trail.endColor = Color{1, 1, 1, 0};
  trail.material = Material::create(shaders::transparent, Color::white(), "portal trail");
  auto& flight = orb.addComponent<PositionAnimation>();
  flight.curve = AnimationCurve({{0, 0, 0.5f, 0.5f}, {1, 1, 1.5f, 1.5f}});
  // A base of 0.35 s plus a second for every 50 units: ends 50 units apart give 1.35 s.
  flight.duration = 0.35f + math::distance(entry.a.position, entry.b.position) / 50;
  orb.setActive(false);
  return flight;
}

MoveAirplaneOnTrigger& buildEnd(const PortalEntry& entry, const PortalEntry::End& end, LevelBuild& build,
                                std::shared_ptr<Mesh> ring, std::shared_ptr<Mesh> swirl) {
  Scene& scene = build.scene;
  const LevelArt& art = *build.art;
  SceneObject& root = scene.createObject(end.name);
  // The root looks against the exit. With an exitYaw of 90 it faces 270, and transport() sends
  // travellers out along its backward direction, which is heading 90 again.
  root.transform().setPositionAndRotation(end.position, math::euler(0, end.exitYaw + 180, 0));
  auto& portal = root.addComponent<MoveAirplaneOnTrigger>();
  portal.delay = entry.delay;
  portal.minimizeBeforeTransporting = entry.minimizeBeforeTransporting;
  portal.flashCamera = entry.flashCamera;

  // The portal's colour has to stay in slot 1, where the partner's onStart() reads it for its
  // sparkles.
  MeshRenderer& look = addHazardMesh(root, "Ring", ring, {art.materials.scenery, makeColorMaterial(entry.color, "portal")});
  portal.portalRenderer = Ref<Renderer>(look);
  auto& glow = look.object().addComponent<ShaderKeywordAnimation>();
  glow.meshRenderer = Ref<Renderer>(look);
  glow.materialIndex = PortalSlots::ringMaterialIndex;
  glow.keyword = gameShading::glowColor();
  glow.animateColor = true;
  // Only the alphas of these two colours last: glow() replaces the rest with the colour of
  // whatever passes.
  glow.colorFromValue = Color{1, 1, 1, 0.9f};
  glow.colorToValue = Color{1, 1, 1, 0};
  glow.curve = AnimationCurve({{0, 0, 2, 2}, {1, 1, 0, 0}});
  portal.portalRendererAnimation = Ref<ShaderKeywordAnimation>(glow);

  // Each end has its own material here, and showCurve() swaps it for a tinted clone on each
  // journey.
  auto swirlMaterial = Material::create(shaders::transparent, Color::white(), "portal swirl");
  swirlMaterial->renderQueue = static_cast<int>(RenderQueue::transparent);
  MeshRenderer& curve = addHazardMesh(root, "Swirl", swirl, {swirlMaterial});
  curve.castShadows = false;
  curve.transform().setLocalPosition({0, PortalSlots::mouthHeight, 0});
  curve.object().addComponent<RotateAnimation>().speed = -240;
  portal.curveRenderer = Ref<Renderer>(curve);
  portal.particles = Ref<ParticleSystem>(sparkles(root, "Burst", true, entry.color));
  portal.portalParticles = Ref<ParticleSystem>(sparkles(root, "Sparkles", false, entry.color));
  portal.inSound = Ref<AudioEffect>(addHazardSound(root, "portal_in"));
  portal.outSound = Ref<AudioEffect>(addHazardSound(root, "portal_out"));
  portal.projectile = Ref<PositionAnimation>(projectile(build, entry, end.name));

  // The mouth: airplanes fire its trigger, drifting things enter its probe.
  SceneObject& mouth = scene.createObject("Mouth", &root.transform());
  // PlanesManager::onProbeEnter() tests the layer of the touched object and looks for the
  // AirplaneTrigger on that same object, so the layer, the collider and the trigger belong
  // together here.
  mouth.setLayer(layers::triggers);
  mouth.transform().setLocalPosition({0, PortalSlots::mouthHeight, 0});
  auto& sphere = mouth.addComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = mouthTriggerRadius;
  auto& trigger = mouth.addComponent<AirplaneTrigger>();
  trigger.triggerDelay = 0;  // every airplane that flies in goes through, however close behind another
  trigger.flashCamera = false;
  portal.trigger = Ref<AirplaneTrigger>(trigger);
  // Lava blobs and balloons carry no body of their own: the mouth's makes their contacts.
  auto& body = mouth.addComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  auto& probe = mouth.addComponent<LayerProbe>();
  probe.layerMask = layerBit(driftingLayer) | layerBit(layers::obstacles);
  // The listener keeps a Ref and looks it up at each event, so a portal that has gone is skipped
  // rather than called.
  Ref<MoveAirplaneOnTrigger> self(portal);
  probe.probeEnterEvent.addListener([self](SceneObject& entering) {
    MoveAirplaneOnTrigger* p = self.get();
    // Of the obstacles only lava blobs drift; a gate's door beside a portal stays where it is.
    if (p && (entering.layer() == driftingLayer || entering.getComponent<LavaBlob>())) p->transferObject(entering);
  }, &portal);
  // Both are registered, because the portal's setPaused() does not pass the pause on to its
  // trigger.
  build.objects.pauseables.emplace_back(trigger);
  build.objects.pauseables.emplace_back(portal);
  return portal;
}

void buildPortal(const PortalEntry& entry, LevelBuild& build) {
  auto ring = std::make_shared<Mesh>(makePortalRing(build.art->palette));
  auto swirl = std::make_shared<Mesh>(makePortalSwirl());
  MoveAirplaneOnTrigger& a = buildEnd(entry, entry.a, build, ring, swirl);
  MoveAirplaneOnTrigger& b = buildEnd(entry, entry.b, build, ring, swirl);
  // The links must be in place before the ends start, since onStart() takes the sparkle colour
  // from the partner.
  a.moveTo = Ref<MoveAirplaneOnTrigger>(b);
  b.moveTo = Ref<MoveAirplaneOnTrigger>(a);
}
}  // namespace

LevelKind portalKind() { return makeLevelKind<PortalEntry>("portals", parsePortal, buildPortal); }
