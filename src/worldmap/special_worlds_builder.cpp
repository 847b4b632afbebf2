#include "worldmap/special_worlds_builder.h"

#include <memory>

#include "anim/position_animation.h"
#include "anim/rotation_animation.h"
#include "art/submarine_models.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "level/level_map.h"
#include "level/submarine/boss_badge_template.h"
#include "level/submarine/submarine_boss_badge.h"
#include "level/templates/level_art.h"
#include "progress/world_info.h"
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

WorldRegion* regionFor(const BuiltWorldMap& built, const WorldInfo* world) {
  for (const Ref<WorldRegion>& ref : built.regions)
    if (WorldRegion* r = ref.get(); r && r->world == world) return r;
  return nullptr;
}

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
  rise.duration = 2.4f;
  auto& roll = body.addComponent<RotationAnimation>();
  roll.space = RotationAnimation::Space::local;
  roll.duration = 2.4f;
  roll.fromRotation = Vec3{-12, 0, 0};  // bow up as it breaks the surface
  roll.toRotation = Vec3{0, 0, 0};
  submarine.surfaceAnimation = Ref<AnimationBehaviour>(rise);
  submarine.coastAnimation = Ref<AnimationBehaviour>(roll);
  return submarine;
}
}  // namespace

void buildSpecialWorlds(Scene& scene, const WorldMapDescription& description, const BuiltWorldMap& built,
                        LevelSelectUI& ui, RegionSelect& select) {
  if (!description.specialWorlds) return;
  const WorldMapDescription::SpecialWorlds& special = *description.specialWorlds;
  WorldRegion* submarineRegion = regionFor(built, special.submarineRegion);
  WorldRegion* underwater = regionFor(built, special.underwaterRegion);
  if (!submarineRegion || !underwater) return;

  SceneObject& root = scene.createObject("Special worlds");
  auto& controller = root.addComponent<LevelSelectBadgesController>();
  auto& badges = root.addComponent<SubmarineWorldBadges>();
  for (const auto& entry : special.badges) {
    SceneObject& place = scene.createObject("Badge " + entry.world->regionId, &submarineRegion->transform());
    place.transform().setPosition(entry.position + Vec3{0, badgeHeight, 0});
    place.transform().setLocalScale(Vec3{badgeScale});
    SubmarineBossBadge& badge = buildBossBadge(scene, place.transform(), BossBadgeLook::forTheme(entry.theme));
    badge.object().setName("Badge of " + entry.world->regionId);
    badges.badges.push_back({Ref<SubmarineBossBadge>(badge), entry.world});
  }
  badges.submarineRegion = Ref<WorldRegion>(*submarineRegion);
  badges.levelSelectUI = Ref<LevelSelectUI>(ui);
  badges.regionSelect = Ref<RegionSelect>(select);
  badges.submarine = Ref<LevelSelectSubmarine>(buildSubmarine(scene, submarineRegion->transform(), special));

  auto& aqua = underwater->object().addComponent<AquaWorldUnlockAnimation>();
  aqua.world = Ref<WorldRegion>(*underwater);
  aqua.submarineWorld = Ref<WorldRegion>(*submarineRegion);
  aqua.levelSelectUI = Ref<LevelSelectUI>(ui);
  aqua.clipHeightStart = -special.depth;
  aqua.clipHeightEnd = underwater->transform().position().y;
  aqua.duration = 3;
  underwater->aquaUnlock = Ref<AquaWorldUnlockAnimation>(aqua);

  controller.badges = Ref<SubmarineWorldBadges>(badges);
  controller.submarineLevel = special.submarineLevel;
  controller.submarineRegion = Ref<WorldRegion>(*submarineRegion);
  controller.aquaRegion = Ref<WorldRegion>(*underwater);
  controller.aquaUnlock = Ref<AquaWorldUnlockAnimation>(aqua);
  ui.badgesController = Ref<LevelSelectBadgesController>(controller);
}
