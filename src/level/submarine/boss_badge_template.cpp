/*
 * Assembles a badge as a root object with a medal and a halo under it, and hands each animation to
 * the SubmarineBossBadge that plays it. Scale and spin sit on the root, so medal and halo move
 * together; flash and glow each change the colour of one child's material. Nothing is started
 * here: the badge's own methods do that.
 */
#include "level/submarine/boss_badge_template.h"

#include <memory>

#include "anim/rotation_animation.h"
#include "anim/scale_animation.h"
#include "anim/shader_keyword_animation.h"
#include "art/game_shading.h"
#include "art/mesh_builder.h"
#include "art/submarine_models.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "interface/widgets.h"
#include "level/level_map.h"
#include "level/submarine/submarine_boss_badge.h"

BossBadgeLook BossBadgeLook::forTheme(RegionTheme theme) {
  switch (theme) {
    case RegionTheme::meadow: return {Color::hex(0x49b654), 1};
    case RegionTheme::desert: return {Color::hex(0xf08a24), 0};
    case RegionTheme::winter: return {Color::hex(0x5aa7e0), 3};
    case RegionTheme::volcanic: return {Color::hex(0xd9443a), 2};
    case RegionTheme::aqua: return {Color::hex(0x2fb5b0), 0};
  }
  // Reached only by a value that no case names.
  return {Color::hex(0x9b59c6), 0};
}

// The animations are set up but their start values are not put on, so the badge stands at full
// size until prepare() or play() is called.
SubmarineBossBadge& buildBossBadge(Scene& scene, Transform& parent, const BossBadgeLook& look) {
  SceneObject& root = scene.createObject("Boss badge", &parent);
  auto& badge = root.addComponent<SubmarineBossBadge>();

  // Its own two materials: the flash lights only this badge.
  badge.colorMaterial = Material::create(shaders::vertexColor, Color::white(), "boss badge");
  // Alpha 0 means no added light. The flash ends on this same value, so a medal that has flashed
  // looks like one that never did.
  badge.colorMaterial->setColor(gameShading::glowColor(), Color{1, 1, 1, 0});
  badge.greyscaleMaterial = Material::create(shaders::vertexColor, Color::white(), "boss badge grey");
  // Everything lies beyond the grey edge of an origin far below.
  badge.greyscaleMaterial->setVector(gameShading::greyOrigin(), Vec4{0, -1.0e4f, 0, 0});
  badge.greyscaleMaterial->setFloat(gameShading::greyDistance(), 0);
  SceneObject& medal = meshObject(scene, "Medal", &root.transform(),
                                  std::make_shared<Mesh>(makeBossBadge(look.face, look.emblem)), {badge.colorMaterial});
  auto* medalRenderer = medal.getComponent<MeshRenderer>();
  badge.badgeRenderer = Ref<MeshRenderer>(*medalRenderer);

  auto& flash = medal.addComponent<ShaderKeywordAnimation>();
  flash.meshRenderer = Ref<Renderer>(*medalRenderer);
  flash.instantiateMaterial = false;  // the colour material is the badge's own already
  flash.keyword = gameShading::glowColor();
  flash.animateColor = true;
  // The burst is strongest in its first frame and dies away evenly: 0.85 at the start, 0.425 after
  // 0.3 s, nothing at 0.6 s.
  flash.colorFromValue = Color{1, 1, 1, 0.85f};
  flash.colorToValue = Color{1, 1, 1, 0};
  flash.duration = flash.durationBack = 0.6f;
  flash.curve = AnimationCurve::linear();
  badge.flashAnimation = Ref<ShaderKeywordAnimation>(flash);

  // Starts at the alpha the glow animation begins from, so the halo does not show for a moment
  // when its object is activated.
  auto glowMaterial = Material::create(shaders::transparent, Color{look.face.r, look.face.g, look.face.b, 0}, "badge glow");
  glowMaterial->renderQueue = static_cast<int>(RenderQueue::transparent);
  glowMaterial->enableKeyword("_NO_FOG");
  // Through the medal's middle: the medal hides its centre from either side, and the halo shows round it.
  SceneObject& glowObject =
      meshObject(scene, "Glow", &root.transform(), std::make_shared<Mesh>(makeBadgeGlow()), {glowMaterial});
  auto* glowRenderer = glowObject.getComponent<MeshRenderer>();
  glowRenderer->castShadows = false;
  auto& glow = glowObject.addComponent<ShaderKeywordAnimation>();
  glow.meshRenderer = Ref<Renderer>(*glowRenderer);
  glow.keyword = MaterialProperty::color;
  glow.animateColor = true;
  glow.colorFromValue = Color{look.face.r, look.face.g, look.face.b, 0};
  Color light = shade(look.face, 0.5f);
  // The halo grows in from transparent to 0.7 alpha while its colour moves from the face colour to
  // this shade of it. It then stays lit, as nothing here runs it backwards.
  glow.colorToValue = Color{light.r, light.g, light.b, 0.7f};
  glow.duration = glow.durationBack = 0.8f;
  badge.glowAnimation = Ref<ShaderKeywordAnimation>(glow);
  // SubmarineBossBadge::showGlow activates the object again before it starts the animation.
  glowObject.setActive(false);

  auto& scale = root.addComponent<ScaleAnimation>();
  scale.fromValue = Vec3{0, 0, 0};
  scale.toValue = Vec3{1, 1, 1};
  scale.duration = scale.durationBack = 0.45f;
  scale.curve = widgets::popCurve();
  badge.scaleAnimation = Ref<ScaleAnimation>(scale);

  auto& spin = root.addComponent<RotationAnimation>();
  spin.space = RotationAnimation::Space::local;
  // Half a turn, from the medal's back to its front. In local space it ends aligned with the
  // parent, so whoever turns the parent decides which way the badge faces.
  spin.fromRotation = Vec3{0, -180, 0};
  spin.toRotation = Vec3{0, 0, 0};
  spin.duration = spin.durationBack = 0.8f;
  badge.rotationAnimation = Ref<RotationAnimation>(spin);
  return badge;
}
