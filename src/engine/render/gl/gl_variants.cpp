/*
 * Turns a material, a use and the frame's fog and shadows into a ready Variant: a program, uniform
 * values and draw state. beginFrame sets the frame's shading and number, which get uses to judge
 * whether a stored variant still fits and to stamp it as used. On a mismatch get rebuilds the
 * entry in place, composing a list of defines and asking the ProgramCache for the program. collect
 * and clear erase entries, which ends the life of the pointers get returned for them.
 */
#include "engine/render/gl/gl_variants.h"

#include <algorithm>
#include <string>

#include "engine/render/material.h"
#include "engine/render/render_world.h"
#include "engine/render/texture.h"

int FrameShading::key() const {
  int fog = settings && settings->fog ? static_cast<int>(settings->fogMode) + 1 : 0;
  // Fog takes the multiples of 3 and shadows the remainder: a fogMode of value 1 with soft shadows
  // gives 2 * 3 + 2 = 8. Fog distances are left out, as they do not pick a variant.
  return fog * 3 + (shadows ? (softShadows ? 2 : 1) : 0);
}

void ShaderVariants::beginFrame(const FrameShading& shading, uint64_t frame) {
  shading_ = shading;
  frameKey_ = shading.key();
  frame_ = frame;
}

void ShaderVariants::clear() {
  for (auto& map : variants_) map.clear();
}

void ShaderVariants::collect(uint64_t maxIdleFrames) {
  // With maxIdleFrames 60, a variant last used in frame 100 survives frame 160 and goes in frame
  // 161.
  for (auto& map : variants_)
    std::erase_if(map, [&](const auto& entry) { return entry.second.lastUsedFrame + maxIdleFrames < frame_; });
}

const Variant* ShaderVariants::get(const Material& m, VariantUse use) {
  bool particle = use.particle;
  bool facetColors = use.facetColors && m.shader == shaders::water;  // no other shader tells the two apart
  // One bit per flag, 0 to 15: a particle with small facets lands in map 5. Entries of an
  // unordered_map do not move when others are added, so returned pointers survive later calls.
  Variant& v = variants_[(particle ? 1 : 0) + (use.receiveShadows ? 2 : 0) + (use.smallFacets ? 4 : 0) +
                         (facetColors ? 8 : 0)][&m];
  v.lastUsedFrame = frame_;
  // A variant whose program failed to build never matches here, so each call for it goes through
  // the build again.
  if (v.program && v.materialVersion == m.version() && v.shader == m.shader && v.queue == m.renderQueue &&
      v.frameKey == frameKey_)
    return &v;

  const RenderSettings* settings = shading_.settings;
  const std::string& s = m.shader;
  // These defaults hold for every shader name not tested below: lit and fogged, without vertex
  // colours.
  bool lit = true, vertexColor = false, fog = true, water = false;
  if (s == shaders::unlit || s == shaders::transparent) {
    lit = false;
    vertexColor = true;
  } else if (s == shaders::ui) {
    lit = false;
    vertexColor = true;
    fog = false;
  } else if (s == shaders::stencilMask) {
    lit = fog = false;
  } else if (s == shaders::vertexColor) {
    vertexColor = true;
  } else if (s == shaders::water) {
    vertexColor = water = true;
  }
  // Overrides what the shader chose, except for fog, which still follows the shader.
  if (particle) {
    lit = water = false;
    vertexColor = true;
  }
  // Names are added in a fixed order, so equal choices give an equal string.
  std::string defines;
  auto add = [&](const std::string& name) {
    defines += name;
    defines += ' ';
  };
  bool shadowed = lit && shading_.shadows && use.receiveShadows && !m.isKeywordEnabled("_NO_SHADOWS");
  // Lit per vertex (as the shaders decide), vertex colours are a uniform's choice instead of a variant.
  bool vertexColorUniform = lit && !water && !shadowed;
  if (lit) add("LIT");
  if (water) add("WATER");
  if (water && facetColors) add("FACET_COLORS");
  // A lit material without water or shadows gets no define; its 1 or 0 goes out through
  // u.vertexColor below.
  if (vertexColor && !vertexColorUniform) add("VERTEX_COLOR");
  std::shared_ptr<Texture> texture = m.mainTexture();
  if (texture) add("TEXTURE");
  else if (particle) add("PARTICLE");
  if (m.hasFloat(MaterialProperty::clipHeight)) {
    add("CLIP");
    if (m.isKeywordEnabled("_CLIP_BELOW")) add("CLIP_BELOW");
  }
  bool fade = m.hasFloat(MaterialProperty::fadeAlpha), cutsAlpha = fade || particle;
  if (fade) add("FADE");
  bool readsWorld = false, readsUv = false, shadesColor = false;
  for (const ShaderFeature& f : programs_.features()) {
    if (!f.isOnFor(m)) continue;
    add(f.define);
    readsWorld |= f.readsWorldPosition;
    readsUv |= f.readsUv;
    shadesColor |= !f.colorCode.empty();
    cutsAlpha |= f.cutsAlpha;
  }
  // Gathered over all features first, so each of these defines appears once however many features
  // ask for it.
  if (readsWorld) add("READS_WORLD_POSITION");
  if (readsUv) add("READS_UV");
  if (shadesColor) add("SHADES_COLOR");
  if (cutsAlpha) add("ALPHA_CUT");
  if (fog && settings && settings->fog && !m.isKeywordEnabled("_NO_FOG")) {
    switch (settings->fogMode) {
      case FogMode::linear:
        add("FOG_LINEAR");
        if (use.smallFacets && lit) add("SMALL_FACETS");
        break;
      case FogMode::exponential: add("FOG_EXP"); break;
      case FogMode::exponentialSquared: add("FOG_EXP2"); break;
    }
  }
  if (shadowed) {
    add("SHADOWS");
    if (shading_.softShadows) add("SHADOWS_SOFT");
  }
  // Judged by the shader alone, unlike lit. It decides the default culling: back faces for lit
  // kinds, none for the rest and for particles.
  bool litKind = s != shaders::unlit && s != shaders::transparent && s != shaders::ui && s != shaders::stencilMask;
  float cull = m.getFloat(MaterialProperty::cull, litKind && !particle ? 2.0f : 0.0f);
  // The float is rounded to the nearest mode: 1 culls front faces, 2 back faces, 0 nothing.
  v.cull = cull >= 1.5f ? Cull::back : (cull >= 0.5f ? Cull::front : Cull::none);
  if (lit && v.cull == Cull::none) add("TWO_SIDED");

  v.program = programs_.get(ProgramKind::scene, defines);
  v.uniforms.clear();
  if (v.program) {
    const std::vector<MaterialUniform>& read = programs_.materialUniforms();
    // Both lists share their order, so location i belongs to read[i]. A negative location means
    // the program does not use that uniform.
    for (size_t i = 0; i < read.size() && i < v.program->materialUniforms.size(); ++i)
      if (GLint location = v.program->materialUniforms[i]; location >= 0)
        v.uniforms.push_back({location, read[i].kind == MaterialUniform::Kind::vector, read[i].valueFor(m)});
    if (v.program->u.vertexColor >= 0) v.uniforms.push_back({v.program->u.vertexColor, false, {vertexColor ? 1.0f : 0.0f, 0, 0, 0}});
  }
  v.materialVersion = m.version();
  v.shader = m.shader;
  v.queue = m.renderQueue;
  v.frameKey = frameKey_;
  v.texture = texture.get();
  v.blend = particle || m.renderQueue > transparentQueueStart || s == shaders::transparent || s == shaders::ui;
  v.writesColor = s != shaders::stencilMask;
  // Blended surfaces leave depth alone so that they do not hide what is drawn behind them later; a
  // stencil mask writes neither colour nor depth.
  v.writesDepth = !v.blend && v.writesColor;
  v.stencil = m.stencil();
  return v.program ? &v : nullptr;
}

bool hasSmallFacets(const RenderSettings* settings, float longestEdge, const Mat4& model) {
  if (!settings || !settings->fog || settings->fogMode != FogMode::linear) return false;
  // The columns' lengths are the scales along each axis; the largest one keeps the estimate on the
  // high side.
  float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  // With fog from 20 to 100 the limit is 10: an edge of 4 passes at scale 2 (8) but not at scale 3
  // (12).
  return longestEdge * scale <= (settings->fogEndDistance - settings->fogStartDistance) / 8;
}
