/*
 * Counts down to a charge, fires a ring when the charge ends and ends the route of airplanes the
 * ring's edge passes. TeslaCoil::update() runs the countdown and starts TeslaCoilAnimation, which
 * glows and then calls animationDone(); that starts fireTime and the discharge, and later updates
 * grow the ring through applyRing(). The two components pause separately, so buildTeslaCoil
 * registers both. The planes manager arrives through whenBuilt, once the level exists.
 */
#include "level/hazards/tesla_coil.h"

#include "anim/audio_effect.h"
#include "art/game_shading.h"
#include "art/hazard_models.h"
#include "engine/content_json.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/gameplay_objects.h"
#include "level/hazards/hazard_parts.h"
#include "level/level_builder.h"
#include "level/level_effects.h"
#include "level/planes_manager.h"
#include "level/templates/level_art.h"

void TeslaCoilAnimation::reset() { onAnimationProgress(0); }

void TeslaCoilAnimation::onAnimationBegin() {
  if (!playBack) LevelEffects::play(sound);
}

void TeslaCoilAnimation::onAnimationProgress(float e) {
  Renderer* r = renderer.get();
  Material* m = r ? r->material(TeslaCoilSlots::coilMaterialIndex) : nullptr;
  if (!m) return;
  m->setColor(gameShading::glowColor(), math::lerp(colorFrom, colorTo, playBack ? e : flashCurve.evaluate(e)));
}

void TeslaCoilAnimation::update() {
  if (held && startTime) *startTime += engine().clock().deltaTime();  // the run holds
  AnimationBehaviour::update();
}

// rememberPosition doubles as the mark that the pause cut the hum off, so resuming does not start
// a hum that was not playing. It is set before stop() and cleared after play(), so both calls run
// with it set.
void TeslaCoilAnimation::setPaused(bool pause) {
  held = pause;
  AudioEffect* s = sound.get();
  if (!s) return;
  if (pause && s->isPlaying()) {
    s->rememberPosition = true;
    s->stop();
  } else if (!pause && s->rememberPosition) {
    s->play();
    s->rememberPosition = false;
  }
}

float TeslaCoil::drawInterval() { return engine().random().range(fireIntervalMin, fireIntervalMax); }

void TeslaCoil::onStart() {
  // This is only logged: without either of them the ring still grows, but applyRing() returns
  // before it looks for airplanes.
  if (!gameplayObjects || !airplanesManager) Log::error("Tesla coil not in game objects", &object());
  fireInterval = drawInterval();
  fireCountdown = fireInterval + timeOffset;
  if (TeslaCoilAnimation* a = animation.get()) {
    a->registerCallback(*this);
    a->reset();
  }
  if (SceneObject* ring = circle.get()) ring->setActive(false);
}

void TeslaCoil::update() {
  if (paused) return;
  float dt = engine().clock().deltaTime();
  fireCountdown -= dt;
  if (fireCountdown < 0) {
    TeslaCoilAnimation* a = animation.get();
    if (a) a->beginAnimation();
    Log::info("Tesla coil charging");
    fireInterval = drawInterval();
    // The charge's duration is added so that the interval counts from the firing: 30 s and a
    // charge of 2 s put 32 s between two charges.
    fireCountdown = fireInterval + (a ? a->duration : 0);
  }
  if (fireTime) {
    *fireTime += dt;
    float progress = *fireTime / growTime;
    applyRing(progress);
    if (progress > 1) {
      if (SceneObject* ring = circle.get()) ring->setActive(false);
      fireTime.reset();
    }
  }
}

// Called at the end of both runs. Only the forward one fires; without the test the discharge begun
// below would fire another ring as it ended. fireTime restarts at 0, so a ring still growing is
// replaced and there is one at a time.
void TeslaCoil::animationDone(AnimationBehaviour& a) {
  if (a.isPlayBack()) {
    if (TeslaCoilAnimation* coil = animation.get()) coil->reset();
    return;
  }
  LevelEffects::flashMainCamera(scene());
  LevelEffects::play(fireSound);
  Log::info("Tesla coil fired");
  fireTime = 0.0f;
  if (SceneObject* ring = circle.get()) ring->setActive(true);
  applyRing(0);
  a.beginAnimationBack();
}

// Draws the ring at progress p and strikes with the same radius. maxScale is the width, hence the
// half: with linear easing, 200 across and 10 s of growth, p = 0.25 gives a radius of 25, and the
// edge moves 10 units a second.
void TeslaCoil::applyRing(float p) {
  float e = easing.evaluate(p);
  if (SceneObject* ring = circle.get()) {
    ring->transform().setLocalScale(Vec3{1, 1, 1} * std::max(e * maxScale, 1e-3f));
    // The offset falls from 37.75 at p = 0 to -5 at p = 0.95 and stays there.
    if (auto* r = ring->getComponent<MeshRenderer>())
      if (Material* m = r->material()) m->setFloat(gameShading::alphaOffset(), math::clamp01(p + 0.05f) * -45 + 40);
  }
  GameplayObjects* objects = gameplayObjects.get();
  PlanesManager* planes = airplanesManager.get();
  if (!objects || !planes) return;
  Vec3 at = transform().position();
  float radius = e * maxScale * 0.5f;
  for (const Ref<Airplane>& ref : objects->airplanes) {
    Airplane* airplane = ref.get();
    if (!airplane || !airplane->object().activeInHierarchy()) continue;
    Vec3 p3 = airplane->transform().position();
    // Height is left out, since the coil stands on the ground and the airplanes fly above it.
    float d = math::magnitude(Vec3{p3.x - at.x, 0, p3.z - at.z});
    if (std::abs(d - radius) >= minDistanceToCircle) continue;
    // Read before endRoute(), because the edge can touch an airplane for several frames and only
    // the first touch should be logged.
    FollowFreePath* route = airplane->followFreePath.get();
    bool flying = route && !route->pathEnded();
    planes->endRoute(*airplane);  // nothing for a route already ended
    if (flying) Log::info("Tesla ring struck: " + airplane->description());
  }
}

namespace {
TeslaCoilEntry parseTeslaCoil(const JsonField& entry, const LevelParse& context) {
  TeslaCoilEntry coil;
  coil.position = readGroundPoint(entry, context.scene);
  auto positive = [&](const char* field, float& value) {
    value = entry.getFloat(field, value);
    if (!(value > 0)) entry[field].fail("must be above 0");
  };
  positive("fireIntervalMin", coil.fireIntervalMin);
  // The maximum takes the minimum as its default, so an entry with only fireIntervalMin 40 gets a
  // fixed 40 and is not refused for the struct's 30.
  coil.fireIntervalMax = coil.fireIntervalMin;
  positive("fireIntervalMax", coil.fireIntervalMax);
  if (coil.fireIntervalMax < coil.fireIntervalMin) entry["fireIntervalMax"].fail("must not be below fireIntervalMin");
  coil.timeOffset = entry.getFloat("timeOffset", 0);
  if (coil.timeOffset < 0) entry["timeOffset"].fail("must not be negative");
  positive("chargeTime", coil.chargeTime);
  positive("growTime", coil.growTime);
  positive("maxScale", coil.maxScale);
  positive("minDistanceToCircle", coil.minDistanceToCircle);
  return coil;
}

void buildTeslaCoil(const TeslaCoilEntry& entry, LevelBuild& build) {
  Scene& scene = build.scene;
  const LevelArt& art = *build.art;
  SceneObject& root = scene.createObject("Tesla coil");
  root.transform().setPosition(entry.position);
  auto coilMesh = std::make_shared<Mesh>(makeTeslaCoil(art.palette));
  auto glow = art.materials.scenery->clone();
  glow->name = "tesla coil glow";
  MeshRenderer& body = addHazardMesh(root, "Coil", coilMesh, {art.materials.scenery, glow});

  auto ringMaterial = Material::create(shaders::transparent, Color{0.6f, 0.85f, 1, 0.9f}, "tesla ring");
  ringMaterial->setFloat(MaterialProperty::cull, 0);
  MeshRenderer& ring = addHazardMesh(root, "Ring", std::make_shared<Mesh>(makeTeslaRing()), {ringMaterial});
  ring.castShadows = false;
  ring.transform().setLocalPosition({0, build.description.flyHeight, 0});

  auto& charge = root.addComponent<TeslaCoilAnimation>();
  charge.renderer = Ref<Renderer>(body);
  charge.duration = entry.chargeTime;
  charge.durationBack = 1;
  charge.sound = Ref<AudioEffect>(addHazardSound(root, "tesla_charge"));
  auto& coil = root.addComponent<TeslaCoil>();
  coil.gameplayObjects = Ref<GameplayObjects>(build.objects);
  coil.animation = Ref<TeslaCoilAnimation>(charge);
  coil.circle = Ref<SceneObject>(ring.object());
  coil.fireSound = Ref<AudioEffect>(addHazardSound(root, "tesla_fire"));
  coil.growTime = entry.growTime;
  coil.maxScale = entry.maxScale;
  coil.minDistanceToCircle = entry.minDistanceToCircle;
  coil.fireIntervalMin = entry.fireIntervalMin;
  coil.fireIntervalMax = entry.fireIntervalMax;
  coil.timeOffset = entry.timeOffset;
  build.objects.pauseables.emplace_back(coil);
  build.objects.pauseables.emplace_back(charge);
  Ref<TeslaCoil> ref(coil);
  // The callback holds a Ref, so a coil destroyed before the level is done is skipped.
  build.whenBuilt([ref](BuiltLevel& level) {
    if (TeslaCoil* c = ref.get()) c->airplanesManager = level.routeDrawing.planes;
  });
}
}  // namespace

LevelKind teslaCoilKind() { return makeLevelKind<TeslaCoilEntry>("teslaCoils", parseTeslaCoil, buildTeslaCoil); }
