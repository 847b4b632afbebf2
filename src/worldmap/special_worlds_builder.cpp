/*
 * Runs once over a map whose regions already stand, and does its work by creating objects and
 * filling in the Ref fields through which they later find each other. The badges and the submarine
 * hang under the submarine region and so show and hide with it; the water particles and the fading
 * foam hang under a separate root, so that they can be seen while that region is hidden. The two
 * particle systems go to both the controller and the badges component. The controller is filled in
 * after everything it refers to exists.
 */
#include "worldmap/special_worlds_builder.h"

#include <memory>

#include "anim/position_animation.h"
#include "anim/rotation_animation.h"
#include "anim/shader_keyword_animation.h"
#include "art/submarine_models.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "level/level_map.h"
#include "level/submarine/boss_badge_template.h"
#include "level/submarine/submarine_boss_badge.h"
#include "level/templates/level_art.h"
#include "progress/world_info.h"
#include "worldmap/aqua_world_builder.h"
#include "worldmap/aqua_world_unlock_animation.h"
#include "worldmap/level_select_badges.h"
#include "worldmap/level_select_submarine.h"
#include "worldmap/level_select_ui.h"
#include "worldmap/submarine_world_badges.h"
#include "worldmap/world_map_builder.h"
#include "worldmap/world_map_description.h"
#include "worldmap/world_region.h"

namespace {
constexpr float badgeHeight = 9;  // over the sea, clear of the level buttons
constexpr float badgeScale = 2.2f;
constexpr float sunkenDepth = 8;  // the submarine under the sea before it surfaces
constexpr float foamReach = 2.2f;  // the foam round the hull, out from it
const Color foamColor{1, 1, 1, 0.85f};
// The water particles draw from sources of their own: bubbles on the map leave the game's random draws alone.
constexpr uint32_t ringsSeed = 51, bubblesSeed = 52;

// The foam round the hull on the water, in a blended material of its own (its alpha is animated).
SceneObject& hullFoam(Scene& scene, const std::string& name, Transform& parent) {
  auto material = Material::create(shaders::transparent, foamColor, name);
  material->renderQueue = static_cast<int>(RenderQueue::transparent);
  SceneObject& foam = meshObject(scene, name, &parent, std::make_shared<Mesh>(makeHullFoam(foamReach)), {material});
  foam.getComponent<MeshRenderer>()->castShadows = false;
  return foam;
}

// Fades the foam's alpha from `from` to `to`.
ShaderKeywordAnimation& foamFade(SceneObject& foam, float from, float to, float duration) {
  auto& fade = foam.addComponent<ShaderKeywordAnimation>();
  // Needs an object that already has a MeshRenderer, since the result is dereferenced at once;
  // what hullFoam returns has one.
  fade.meshRenderer = Ref<Renderer>(*foam.getComponent<MeshRenderer>());
  fade.keyword = MaterialProperty::color;
  fade.animateColor = true;
  // Red, green and blue are the same at both ends, so only the alpha moves: 0 to 0.85 for the foam
  // round the surfacing hull, 0.6 to 0 for the foam left where it went down.
  fade.colorFromValue = Color{foamColor.r, foamColor.g, foamColor.b, from};
  fade.colorToValue = Color{foamColor.r, foamColor.g, foamColor.b, to};
  fade.duration = duration;
  return fade;
}

// Sets up what the rings and the bubbles have in common; the caller then sets the box, rate,
// lifetimes, sizes and colours. Simulating in world space leaves particles that are already out
// where they are, even if the emitter moves. The queue is three past the plain transparent one
// used by the foam, so the particles sort after it.
ParticleSystem& waterParticles(Scene& scene, const std::string& name, Transform& parent, uint32_t seed) {
  SceneObject& o = scene.createObject(name, &parent);
  auto& p = o.addComponent<ParticleSystem>();
  p.ownRandomSeed = seed;
  p.shape = ParticleSystem::Shape::box;
  p.simulateInWorldSpace = true;
  p.material = Material::create(shaders::transparent, Color::white(), name);
  p.material->renderQueue = static_cast<int>(RenderQueue::transparent) + 3;
  return p;
}

// Compares WorldInfo by pointer, not by id, so the description must point at the same objects the
// regions were built from. Regions that are gone are skipped, the first match wins, and the caller
// has to handle null.
WorldRegion* regionFor(const BuiltWorldMap& built, const WorldInfo* world) {
  for (const Ref<WorldRegion>& ref : built.regions)
    if (WorldRegion* r = ref.get(); r && r->world == world) return r;
  return nullptr;
}

// Two nested objects: the root keeps the place and heading on the water and carries the component
// and the foam, while the body inside it holds the hull and does the moving. So the animations can
// work in local space, from 8 below to 0 and from -12 degrees to level, wherever the submarine is
// put, and the foam neither sinks nor tilts with the hull.
LevelSelectSubmarine& buildSubmarine(Scene& scene, Transform& parent, const WorldMapDescription::SpecialWorlds& special) {
  std::shared_ptr<const LevelArt> art = LevelArt::make(RegionTheme::meadow);
  SceneObject& root = scene.createObject("Submarine", &parent);
  root.transform().setPositionAndRotation(special.submarinePosition, math::euler(0, special.submarineYaw, 0));
  auto& submarine = root.addComponent<LevelSelectSubmarine>();
  SceneObject& body = scene.createObject("Body", &root.transform());
  meshObject(scene, "Hull", &body.transform(), std::make_shared<Mesh>(makeSubmarine(art->palette)),
             {art->materials.scenery});
  auto& rise = body.addComponent<PositionAnimation>();
  rise.space = PositionAnimation::Space::local;
  rise.fromPosition = Vec3{0, -sunkenDepth, 0};
  rise.toPosition = Vec3{0, 0, 0};
  // Rise, roll and foam all last 2.4 seconds: started together, they bring the hull up level just
  // as the foam reaches its full alpha. Change one and the other two need the same change.
  rise.duration = 2.4f;
  auto& roll = body.addComponent<RotationAnimation>();
  roll.space = RotationAnimation::Space::local;
  roll.duration = 2.4f;
  roll.fromRotation = Vec3{-12, 0, 0};  // bow up as it breaks the surface
  roll.toRotation = Vec3{0, 0, 0};
  submarine.surfaceAnimation = Ref<AnimationBehaviour>(rise);
  submarine.coastAnimation = Ref<AnimationBehaviour>(roll);
  // On the water, not on the hull: it comes in as the hull breaks the surface.
  submarine.foamAnimation = Ref<AnimationBehaviour>(foamFade(hullFoam(scene, "Hull foam", root.transform()), 0, foamColor.a, 2.4f));
  return submarine;
}
}  // namespace

void buildSpecialWorlds(Scene& scene, const WorldMapDescription& description, const BuiltWorldMap& built,
                        LevelSelectUI& ui, RegionSelect& select) {
  if (!description.specialWorlds) return;
  const WorldMapDescription::SpecialWorlds& special = *description.specialWorlds;
  // Both lookups come before the first object is created, so a map that lacks either region is
  // left exactly as it was, with no badges lacking a submarine and no controller half filled in.
  WorldRegion* submarineRegion = regionFor(built, special.submarineRegion);
  WorldRegion* underwater = regionFor(built, special.underwaterRegion);
  if (!submarineRegion || !underwater) return;

  SceneObject& root = scene.createObject("Special worlds");
  auto& controller = root.addComponent<LevelSelectBadgesController>();
  auto& badges = root.addComponent<SubmarineWorldBadges>();
  for (const auto& entry : special.badges) {
    // A holder takes the place and the size, so the badge can be built at its own scale inside it.
    // An entry at height 0 puts its badge at 9, and the 2.2 multiplies whatever scale the region
    // has.
    SceneObject& place = scene.createObject("Badge " + entry.world->regionId, &submarineRegion->transform());
    place.transform().setPosition(entry.position + Vec3{0, badgeHeight, 0});
    place.transform().setLocalScale(Vec3{badgeScale});
    SubmarineBossBadge& badge = buildBossBadge(scene, place.transform(), BossBadgeLook::forTheme(entry.theme));
    badge.object().setName("Badge of " + entry.world->regionId);
    // The order of the description's entries is kept here, and it is the order in which a
    // presentation lets the badges appear.
    badges.badges.push_back({Ref<SubmarineBossBadge>(badge), entry.world});
  }
  badges.submarineRegion = Ref<WorldRegion>(*submarineRegion);
  badges.levelSelectUI = Ref<LevelSelectUI>(ui);
  badges.regionSelect = Ref<RegionSelect>(select);
  badges.submarine = Ref<LevelSelectSubmarine>(buildSubmarine(scene, submarineRegion->transform(), special));

  // Over the sunken submarine: rings spreading on the water and bubbles breaking the surface, outside the
  // submarine region (they show while it is still hidden).
  SceneObject& water = scene.createObject("Submarine water", &root.transform());
  water.transform().setPositionAndRotation(special.submarinePosition + Vec3{0, -0.35f, 0},
                                           math::euler(0, special.submarineYaw, 0));
  ParticleSystem& rings = waterParticles(scene, "Water rings", water.transform(), ringsSeed);
  // Up by their largest half-size: they face the camera and must not dip under the water.
  rings.transform().setLocalPosition({0, 2.0f, 0});
  // A flat box, 4 across and 18 along. The parent has the submarine's yaw, so the long side
  // follows the hull whichever way it points.
  rings.boxSize = Vec3{4, 0, 18};
  // With lives of 2.4 to 3.2 seconds this keeps between about 4 (1.6 * 2.4) and 5 (1.6 * 3.2)
  // rings on the water at once.
  rings.rateOverTime = 1.6f;
  rings.startLifetime = {2.4f, 3.2f};
  rings.startSpeed = {0, 0};
  rings.startSize = {1.0f, 1.6f};
  // The largest ring starts at 1.6 and ends at 1.6 * 2.4 = 3.84, so its half-size is 1.92, just
  // within the lift of 2.0 given above. Raise either number and the lift must grow too.
  rings.endSizeScale = 2.4f;
  rings.startColor = Color{1, 1, 1, 0.35f};
  rings.endColor = Color{1, 1, 1, 0};
  ParticleSystem& bubbles = waterParticles(scene, "Water bubbles", water.transform(), bubblesSeed);
  bubbles.boxSize = Vec3{3, 0, 16};
  bubbles.rateOverTime = 9;
  bubbles.startLifetime = {0.7f, 1.3f};
  bubbles.startSpeed = {0.1f, 0.4f};
  bubbles.gravity = Vec3{0, 1.6f, 0};  // up: they rise and burst
  bubbles.startSize = {0.35f, 0.7f};
  bubbles.startColor = Color{1, 1, 1, 0.9f};
  bubbles.endColor = Color{1, 1, 1, 0};
  controller.waterRingsParticles = Ref<ParticleSystem>(rings);
  controller.waterBubblesParticles = Ref<ParticleSystem>(bubbles);
  // The badges component sets the rate of both to 0 once the submarine has surfaced. That stops
  // new particles, while those already out live to their end.
  badges.waterRingsParticles = Ref<ParticleSystem>(rings);
  badges.waterBubblesParticles = Ref<ParticleSystem>(bubbles);

  // The animation sits on the underwater region's own object and is linked both ways: it holds the
  // region, and the region's `aquaUnlock` holds it.
  auto& aqua = underwater->object().addComponent<AquaWorldUnlockAnimation>();
  aqua.world = Ref<WorldRegion>(*underwater);
  aqua.submarineWorld = Ref<WorldRegion>(*submarineRegion);
  aqua.levelSelectUI = Ref<LevelSelectUI>(ui);
  aqua.clipHeightStart = -special.depth;
  // Read once, here, so the region must already stand at its final height. With a depth of 10 and
  // the region at height 0, the clip height runs from -10 to 0.
  aqua.clipHeightEnd = underwater->transform().position().y;
  aqua.duration = 3;
  underwater->aquaUnlock = Ref<AquaWorldUnlockAnimation>(aqua);
  buildUnderwaterSea(scene, description, *underwater, aqua);
  // Where the submarine went down the foam fades as the region rises: outside the submarine region, which goes.
  SceneObject& wake = hullFoam(scene, "Submarine foam fade", root.transform());
  wake.transform().setPositionAndRotation(special.submarinePosition, math::euler(0, special.submarineYaw, 0));
  // At 2.5 seconds the fade is over before the 3 seconds of the rise, if both begin together.
  aqua.submarineFoamFade = Ref<ShaderKeywordAnimation>(foamFade(wake, 0.6f, 0, 2.5f));
  // Inactive until it is wanted, or foam would lie on the water of every map that opens. Whatever
  // plays the fade has to activate this object first.
  wake.setActive(false);

  controller.badges = Ref<SubmarineWorldBadges>(badges);
  controller.submarineLevel = special.submarineLevel;
  controller.submarineRegion = Ref<WorldRegion>(*submarineRegion);
  controller.aquaRegion = Ref<WorldRegion>(*underwater);
  controller.aquaUnlock = Ref<AquaWorldUnlockAnimation>(aqua);
  // Handed over last, so whoever reaches the controller through the interface finds all the fields
  // set above.
  ui.badgesController = Ref<LevelSelectBadgesController>(controller);
}
