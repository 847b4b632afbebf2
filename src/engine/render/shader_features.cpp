/*
 * Picks a shader uniform's value from a material's properties, tells whether a feature is on for
 * that material, and keeps the list of registered features.
 */
#include "engine/render/shader_features.h"

#include <algorithm>

#include "engine/render/material.h"

Vec4 MaterialUniform::valueFor(const Material& material) const {
  for (MaterialProperty source : sources) {
    if (kind == Kind::scalar) {
      if (material.hasFloat(source)) return Vec4{material.getFloat(source), 0, 0, 0};
    } else if (std::optional<Vec4> value = material.findColorOrVector(source)) {
      return *value;
    }
  }
  return fallback;
}

bool ShaderFeature::isOnFor(const Material& material) const {
  for (MaterialProperty p : switchedOnBy) {
    // Set as the uniform that reads it takes it: a colour of a float's name does not count.
    auto reader = std::find_if(uniforms.begin(), uniforms.end(), [&](const MaterialUniform& u) {
      return std::find(u.sources.begin(), u.sources.end(), p) != u.sources.end();
    });
    // Without a reader hasProperty() decides; with one, the test matches valueFor(), so a value
    // the uniform would skip cannot switch the feature on.
    bool set = reader == uniforms.end()                         ? material.hasProperty(p)
               : reader->kind == MaterialUniform::Kind::scalar ? material.hasFloat(p)
                                                                : material.findColorOrVector(p).has_value();
    if (set) return true;
  }
  return false;
}

void ShaderFeatures::add(ShaderFeature feature) {
  auto same =
      std::find_if(features_.begin(), features_.end(), [&](const ShaderFeature& f) { return f.name == feature.name; });
  // Replacing in place keeps the feature's position, and with it the order in which the features'
  // code runs.
  if (same != features_.end())
    *same = std::move(feature);
  else
    features_.push_back(std::move(feature));
  // Counts replacements too, which leave the list's size unchanged.
  ++version_;
}
