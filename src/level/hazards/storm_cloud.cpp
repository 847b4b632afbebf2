/*
 * Darkens and shrinks a cloud on a countdown, then strikes below it with a short burst of
 * lightning. parseStormCloud checks the level entry, and buildStormCloud makes the cloud, its
 * bolts and the strike column, with bolts and column switched off. From then on update() starts a
 * run when timeCountdown passes 0, onAnimationProgress() turns the run's progress into colour,
 * size and thunder, and the lightning() routine switches the bolts and the column.
 * didShowLightning and soundPlayed_ keep strike and thunder to one a run; onAnimationBegin()
 * clears both.
 */
#include "level/hazards/storm_cloud.h"

#include "anim/audio_effect.h"
#include "art/game_shading.h"
#include "art/hazard_models.h"
#include "engine/content_json.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/gameplay_objects.h"
#include "level/hazards/hazard_parts.h"
#include "level/level_effects.h"
#include "level/templates/level_art.h"

float CloudColorShiftAnimation::nextInterval() {
  // Either the full interval or one delta less, never longer: the draw is -1 or 0.
  return triggerInterval + triggerIntervalRandomDelta * static_cast<float>(engine().random().range(-1, 1));
}

void CloudColorShiftAnimation::onStart() {
  AnimationBehaviour::onStart();
  if (Renderer* r = meshRenderer.get()) r->material();  // a private copy, darkened alone
  // Every later size is taken from this one, so it must be read before the first run changes the
  // scale.
  initialSize = transform().localScale();
  timeCountdown = nextInterval();
}

void CloudColorShiftAnimation::update() {
  if (held) {
    if (startTime) *startTime += engine().clock().deltaTime();  // the run holds
    // The early return leaves the countdown standing still as well.
    return;
  }
  timeCountdown -= engine().clock().deltaTime();
  if (timeCountdown < 0) {
    // The countdown restarts as the run begins, not as it ends, so intervals go from start to
    // start and parseStormCloud must keep them longer than a run.
    timeCountdown = nextInterval();
    beginAnimation();
  }
  AnimationBehaviour::update();
}

// Splits the run in thirds: darken and shrink, stay small, then return with the lightning. With a
// duration of 4 s the thunder starts just after 0.96 s and the lightning at about 2.64 s.
void CloudColorShiftAnimation::onAnimationProgress(float p) {
  Renderer* r = meshRenderer.get();
  Material* m = r ? r->material() : nullptr;
  // Works from initialSize and not from the present scale, so repeated calls do not add up: a size
  // of 1 goes to 0.9 at a = 1.
  auto shrink = [&](float a) { transform().setLocalScale(initialSize - Vec3{1, 1, 1} * (a * 0.1f)); };
  if (p < 0.33f) {
    float a = darknessCurve.evaluate(math::clamp01(p / 0.33f));
    if (m) m->setFloat(gameShading::dangerLevel(), a);
    shrink(a);
  } else if (p < 0.66f) {
    shrink(sizeCurve.evaluate(std::min((p - 0.33f) / 0.33f, 1.0f)));
  } else if (p < 0.99f) {
    float b = returnCurve.evaluate(std::min((p - 0.66f) / 0.34f, 1.0f));
    if (m) m->setFloat(gameShading::dangerLevel(), b);
    shrink(b);
    if (!didShowLightning) startRoutine(lightning());
  } else {
    didShowLightning = false;
  }
  if (p > 0.24f && !soundPlayed_) {
    soundPlayed_ = true;
    LevelEffects::play(sound);
  }
}

void CloudColorShiftAnimation::onAnimationDone() {
  onAnimationProgress(playBack ? 0 : 1);
  didShowLightning = false;
}

// The wait is at least one frame, and the 1e-4 s of slack keeps rounding from adding another: 2
// frames take two updates at 60 a second and one at 30.
Routine CloudColorShiftAnimation::holdFrames(int frames) {
  // Frames of 1/60 s of game time, so that the strike lasts as long at any frame rate.
  float elapsed = 0;
  do {
    co_await endOfFrame();
    elapsed += engine().clock().deltaTime();
  } while (elapsed + 1e-4f < frames * math::referenceFrameSeconds);
}

// The first burst takes 1 + 1 + 1 + 2 = 5 frames and the loop 2 + 2 + 2 + 2 + 2 = 10, with the
// column active throughout. Each object is looked up again at each step, so one destroyed between
// two waits is passed over.
Routine CloudColorShiftAnimation::lightning() {
  auto show = [](const Ref<SceneObject>& o, bool shown) {
    if (SceneObject* object = o.get()) object->setActive(shown);
  };
  auto flash = [&] {
    if (flashCamera) LevelEffects::flashMainCamera(scene());
  };
  didShowLightning = true;
  Log::info("Lightning struck");
  show(collider, true);
  show(lyn1, true);
  co_await holdFrames(1);
  show(lyn2, true);
  co_await holdFrames(1);
  show(lyn3, true);
  co_await holdFrames(1);
  show(lyn1, false);
  show(lyn2, false);
  show(lyn3, false);
  flash();
  co_await holdFrames(2);
  // Then each bolt once more on its own, each ended by a flash.
  for (const Ref<SceneObject>* bolt : {&lyn1, &lyn2, &lyn3}) {
    show(*bolt, true);
    co_await holdFrames(2);
    show(*bolt, false);
    // Nothing follows the third bolt, so the column goes off together with it.
    if (bolt != &lyn3) {
      flash();
      co_await holdFrames(2);
    }
  }
  show(collider, false);
}

namespace {
StormCloudEntry parseStormCloud(const JsonField& entry, const LevelParse& context) {
  StormCloudEntry cloud;
  cloud.position = readGroundPoint(entry, context.scene);
  cloud.height = entry.getFloat("height", cloud.height);
  cloud.triggerInterval = entry.getFloat("triggerInterval", cloud.triggerInterval);
  cloud.triggerIntervalRandomDelta = entry.getFloat("triggerIntervalRandomDelta", 0);
  cloud.duration = entry.getFloat("duration", cloud.duration);
  cloud.strikeRadius = entry.getFloat("strikeRadius", cloud.strikeRadius);
  // The negated comparisons also refuse NaN, which would slip through a plain height <= 6.
  if (!(cloud.height > 6)) entry["height"].fail("must be above 6 (over the routes)");
  if (!(cloud.duration > 0)) entry["duration"].fail("must be above 0");
  if (!(cloud.strikeRadius > 0)) entry["strikeRadius"].fail("must be above 0");
  if (cloud.triggerIntervalRandomDelta < 0) entry["triggerIntervalRandomDelta"].fail("must not be negative");
  // A run must end before the next begins, or the cloud would begin again every frame.
  if (!(cloud.triggerInterval - cloud.triggerIntervalRandomDelta > cloud.duration))
    entry["triggerInterval"].fail("less triggerIntervalRandomDelta must be longer than duration");
  return cloud;
}

void buildStormCloud(const StormCloudEntry& entry, LevelBuild& build) {
  Scene& scene = build.scene;
  const LevelArt& art = *build.art;
  SceneObject& root = scene.createObject("Storm cloud");
  root.transform().setPosition(entry.position + Vec3{0, entry.height, 0});
  // Cloned because setColor would otherwise change all scenery that shares the material.
  auto cloudMaterial = art.materials.scenery->clone();
  cloudMaterial->setColor(gameShading::darkColor(), Color{0.16f, 0.17f, 0.24f, 1});
  MeshRenderer& body = addHazardMesh(root, "Cloud", std::make_shared<Mesh>(makeStormCloud(art.palette)),
                                     {cloudMaterial});
  body.castShadows = false;
  auto& storm = root.addComponent<CloudColorShiftAnimation>();
  storm.meshRenderer = Ref<Renderer>(body);
  storm.duration = entry.duration;
  storm.triggerInterval = entry.triggerInterval;
  storm.triggerIntervalRandomDelta = entry.triggerIntervalRandomDelta;
  storm.sound = Ref<AudioEffect>(addHazardSound(root, "thunder"));

  auto boltMaterial = Material::create(shaders::unlit, Color::white(), "lightning");
  Ref<SceneObject>* bolts[] = {&storm.lyn1, &storm.lyn2, &storm.lyn3};
  for (uint32_t i = 0; i < 3; ++i) {
    MeshRenderer& bolt = addHazardMesh(root, "Lightning bolt", std::make_shared<Mesh>(makeLightningBolt(i)),
                                       {boltMaterial});
    bolt.castShadows = false;
    bolt.transform().setLocalPosition({1.2f * (static_cast<float>(i) - 1), -1, 0.6f * (i % 2)});
    bolt.transform().setLocalScale({1, entry.height / 5.0f, 1});
    bolt.object().setActive(false);
    *bolts[i] = Ref<SceneObject>(bolt.object());
  }
  // The strike: from the cloud down to the ground, through route height.
  SceneObject& strike = scene.createObject("Lightning", &root.transform());
  strike.setLayer(layers::obstacles);
  auto& column = strike.addComponent<CapsuleCollider>();
  column.isTrigger = true;
  column.radius = entry.strikeRadius;
  // One radius more at each end keeps the full width from cloud to ground: height 11 and radius 3
  // give 17, centred 5.5 below the cloud, so the column runs from 3 above the cloud to 3 under the
  // ground.
  column.height = entry.height + 2 * entry.strikeRadius;
  column.center = {0, -entry.height / 2, 0};
  strike.setActive(false);
  storm.collider = Ref<SceneObject>(strike);
  build.objects.pauseables.emplace_back(storm);
}
}  // namespace

LevelKind stormCloudKind() { return makeLevelKind<StormCloudEntry>("stormClouds", parseStormCloud, buildStormCloud); }
