#pragma once
// Shading effects beyond the engine's own (colour, texture, lighting, fog, shadows, clip height, fade), added by
// the game: a feature is on for a material that sets one of the properties that switch it on, reads its uniforms
// from the material's properties and runs its own statements in the scene shaders' fragment stage. Register
// every feature once, before the first frame is drawn (engine.shared<ShaderFeatures>()); a backend without
// programmable shading ignores them.
//
// The code is GLSL ES 3.00. Colour code runs after lighting and before fog on `vec3 rgb`, alpha code on
// `float alpha`, each feature in its own block, in the order the features were added. It may read its uniforms,
// `vec3 v_world` (the fragment's world position) when it reads the world position and `vec2 v_uv` (the mesh's uv,
// as scaled for the texture) when it reads uv. Defines and uniform names are the feature's own: name them for
// the effect (GLOW, u_glowColor), never like the engine's (LIT, FOG_LINEAR, u_color, …).
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/render/material_property.h"

class Material;

// A shader uniform fed from a material: the value of the first of `sources` the material sets, else `fallback`.
struct MaterialUniform {
  enum class Kind { scalar, vector };  // a float, or a vec4 from a colour or a vector property
  std::string name;                    // as the shader code calls it: "u_glowColor"
  Kind kind = Kind::scalar;
  std::vector<MaterialProperty> sources;
  Vec4 fallback{0, 0, 0, 0};  // a scalar's is its x

  Vec4 valueFor(const Material& material) const;  // a scalar's is its x
};

struct ShaderFeature {
  std::string name;    // for messages: "glow"
  std::string define;  // the variant's define that compiles the feature in: "GLOW"
  // A material that sets any of these has the feature (as the kind the uniform reading it takes, if one does).
  std::vector<MaterialProperty> switchedOnBy;
  std::vector<MaterialUniform> uniforms;
  std::string colorCode;
  std::string alphaCode;
  bool readsWorldPosition = false;
  bool readsUv = false;
  bool cutsAlpha = false;  // fragments it leaves all but transparent are dropped, not blended

  bool isOnFor(const Material& material) const;
};

class ShaderFeatures : public SharedAsset {
 public:
  // Adds a feature, or replaces the one of the same name.
  void add(ShaderFeature feature);
  const std::vector<ShaderFeature>& all() const { return features_; }
  uint64_t version() const { return version_; }  // changes with every add

 private:
  std::vector<ShaderFeature> features_;
  uint64_t version_ = 0;
};
