/*
 * Turns an entry of the level into an object that keeps spawning silent puffs. Parsing checks the
 * numbers and reports a bad one against its field; building copies them to an AdExplosions
 * component and hands it a template that makes the mesh and its swelling animation when
 * instantiated. Optional fields fall back to the defaults of the entry struct.
 */
#include "level/pieces/ad_explosions_kind.h"

#include "anim/scale_animation.h"
#include "engine/content_json.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/pieces/ad_explosions.h"
#include "level/templates/level_art.h"

namespace {
AdExplosionsEntry parseAdExplosions(const JsonField& entry, const LevelParse&) {
  AdExplosionsEntry explosions;
  explosions.position = entry["position"].asVec3();
  explosions.spawnRange = entry.getVec3("spawnRange", explosions.spawnRange);
  if (explosions.spawnRange.x < 0 || explosions.spawnRange.y < 0 || explosions.spawnRange.z < 0)
    entry["spawnRange"].fail("must not be negative");
  explosions.spawnInterval = entry.getFloat("spawnInterval", explosions.spawnInterval);
  explosions.randomInterval = entry.getFloat("randomInterval", explosions.randomInterval);
  // A negative value would slip through the next check: with -4 and an interval of 1 it would see
  // 3, while the wait could drop to -1.
  if (explosions.randomInterval < 0) entry["randomInterval"].fail("must not be negative");
  // Half the random part may be taken off: the interval must stay above zero, or the routine never yields.
  if (!(explosions.spawnInterval - explosions.randomInterval / 2 > 0))
    entry["spawnInterval"].fail("must be above half of randomInterval");
  explosions.size = entry.getFloat("size", explosions.size);
  if (!(explosions.size > 0)) entry["size"].fail("must be above 0");
  return explosions;
}

// A puff of fire and smoke that swells and is gone, without a sound: far off, many of them.
Template distantPuff(std::shared_ptr<const LevelArt> art, float size) {
  return Template("Distant explosion", [art, size](SceneObject& root) {
    auto& puff = root.addComponent<MeshRenderer>();
    puff.mesh = art->explosionPuff;
    puff.sharedMaterials = {art->materials.scenery};
    puff.castShadows = false;
    auto& swell = root.addComponent<ScaleAnimation>();
    swell.fromValue = Vec3{0.3f * size};
    swell.toValue = Vec3{2.5f * size};
    swell.duration = 1.1f;
    // For size 1 the scale grows from 0.3 to 2.5 in 0.66 seconds, then shrinks to 0.3 + 0.1 * 2.2
    // = 0.52 at the end.
    swell.curve = AnimationCurve({{0, 0, 3, 3}, {0.6f, 1, 0, 0}, {1, 0.1f, 0, 0}});
    swell.startAnimation = AnimationBehaviour::AnimationStart::onStart;
    // The spawning routine never removes its puffs, so they would pile up if they did not destroy
    // themselves.
    swell.onCompletion = AnimationBehaviour::CompletionAction::destroy;
    root.transform().setLocalScale(swell.fromValue);
  });
}

void buildAdExplosions(const AdExplosionsEntry& entry, LevelBuild& build) {
  SceneObject& root = build.scene.createObject("Explosions");
  root.transform().setPosition(entry.position);
  auto& explosions = root.addComponent<AdExplosions>();
  explosions.explosionPrefab = distantPuff(build.art, entry.size);
  explosions.spawnRange = entry.spawnRange;
  explosions.spawnInterval = entry.spawnInterval;
  explosions.randomInterval = entry.randomInterval;
}
}  // namespace

LevelKind adExplosionsKind() {
  return makeLevelKind<AdExplosionsEntry>("adExplosions", parseAdExplosions, buildAdExplosions);
}
