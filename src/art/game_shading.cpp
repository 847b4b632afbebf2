#include "art/game_shading.h"

#include "engine/render/shader_features.h"

namespace gameShading {
MaterialProperty greyOrigin() { static const auto id = MaterialProperty::id("_GreyOrigin"); return id; }
MaterialProperty greyDistance() { static const auto id = MaterialProperty::id("_GreyDistance"); return id; }
MaterialProperty dangerLevel() { static const auto id = MaterialProperty::id("_DangerLevel"); return id; }
MaterialProperty darkColor() { static const auto id = MaterialProperty::id("_DarkColor"); return id; }
MaterialProperty glowColor() { static const auto id = MaterialProperty::id("_GlowColor"); return id; }
MaterialProperty progressFadein() { static const auto id = MaterialProperty::id("_ProgressFadein"); return id; }
MaterialProperty progress() { static const auto id = MaterialProperty::id("_Progress"); return id; }
MaterialProperty alphaOffset() { static const auto id = MaterialProperty::id("_AlphaOffset"); return id; }
}  // namespace gameShading

namespace {

using Kind = MaterialUniform::Kind;
using namespace gameShading;

// Islands not yet reached show grey; the colour comes back in a ring spreading from an origin.
ShaderFeature grey() {
  ShaderFeature f;
  f.name = "grey";
  f.define = "GREY";
  f.switchedOnBy = {greyDistance()};
  f.uniforms = {{"u_greyOrigin", Kind::vector, {greyOrigin()}},
                {"u_greyDistance", Kind::scalar, {greyDistance()}}};
  f.colorCode = R"(
  float grey = dot(rgb, vec3(0.299, 0.587, 0.114));
  rgb = mix(rgb, vec3(grey), smoothstep(u_greyDistance, u_greyDistance + 1.5, distance(v_world, u_greyOrigin.xyz)));)";
  f.readsWorldPosition = true;
  return f;
}

// A hazard about to strike darkens.
ShaderFeature danger() {
  ShaderFeature f;
  f.name = "danger";
  f.define = "DANGER";
  f.switchedOnBy = {dangerLevel()};
  f.uniforms = {{"u_darkColor", Kind::vector, {darkColor()}, Vec4{0, 0, 0, 1}},
                {"u_dangerLevel", Kind::scalar, {dangerLevel()}}};
  f.colorCode = "  rgb = mix(rgb, u_darkColor.rgb, clamp(u_dangerLevel, 0.0, 1.0));";
  return f;
}

ShaderFeature glow() {
  ShaderFeature f;
  f.name = "glow";
  f.define = "GLOW";
  f.switchedOnBy = {glowColor()};
  f.uniforms = {{"u_glowColor", Kind::vector, {glowColor()}}};
  f.colorCode = "  rgb += u_glowColor.rgb * u_glowColor.a;";
  return f;
}

// Routes and titles are drawn in along their length (uv.x), with a short soft edge.
ShaderFeature drawIn() {
  ShaderFeature f;
  f.name = "progress";
  f.define = "PROGRESS";
  f.switchedOnBy = {progressFadein(), progress()};
  f.uniforms = {{"u_progress", Kind::scalar, {progressFadein(), progress()}, Vec4{1, 0, 0, 0}}};
  f.alphaCode = R"(
  float edge = u_progress * 1.02;
  alpha *= 1.0 - smoothstep(edge - 0.02, edge, v_uv.x);)";
  f.readsUv = true;
  f.cutsAlpha = true;
  return f;
}

// The ring a Tesla coil sends out fades as it spreads.
ShaderFeature ringFade() {
  ShaderFeature f;
  f.name = "ring fade";
  f.define = "ALPHA_OFFSET";
  f.switchedOnBy = {alphaOffset()};
  f.uniforms = {{"u_alphaOffset", Kind::scalar, {alphaOffset()}}};
  f.alphaCode = "  alpha *= clamp((u_alphaOffset + 5.0) / 45.0, 0.0, 1.0);";
  f.cutsAlpha = true;
  return f;
}

}  // namespace

void registerGameShading(ShaderFeatures& features) {
  // Colour effects apply in this order: grey, then danger darkens, then glow lights up.
  for (ShaderFeature f : {grey(), danger(), glow(), drawIn(), ringFade()}) features.add(std::move(f));
}
