#pragma once
// How a surface is drawn: a shader by name, float/colour/vector/texture properties by id (MaterialProperty) and
// keywords. Materials are shared by default; a component that changes one at run time draws with its own copy
// (clone()). The engine's shaders read the properties MaterialProperty names; the game adds its own effects
// and the properties they read as shader features (shader_features.h).
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/render/data_version.h"
#include "engine/render/material_property.h"
#include "engine/render/stencil.h"

class Texture;

// The shaders the backends know. Unknown names draw as `lit`.
namespace shaders {
inline const std::string lit = "lit";                  // diffuse with the directional light, fog, shadows
inline const std::string unlit = "unlit";              // flat colour × texture × vertex colour
inline const std::string transparent = "transparent";  // unlit, alpha blended, no depth writes
inline const std::string vertexColor = "vertexColor";  // lit, coloured by the mesh's vertex colours
inline const std::string water = "water";              // moving water surface
inline const std::string ui = "ui";                    // interface: screen space, alpha blended
inline const std::string stencilMask = "stencilMask";  // marks the stencil buffer only: no colour, no depth
}  // namespace shaders

// Keywords: "_CLIP_BELOW" (see MaterialProperty::clipHeight), "_NO_FOG" (the surface ignores fog), "_NO_SHADOWS"
// (receives no shadows).

// Stencil masks draw first, so the surfaces that read what they mark find it there.
enum class RenderQueue { stencilMasks = 1900, geometry = 2000, alphaTest = 2450, transparent = 3000, overlay = 4000 };
// Queues after this one draw blended, back to front, and stay out of static batches.
inline constexpr int transparentQueueStart = 2500;

class Material {
 public:
  explicit Material(std::string shader = shaders::lit, std::string name = "");
  static std::shared_ptr<Material> create(std::string shader, Color color, std::string name = "");

  std::string name;
  std::string shader;
  int renderQueue = static_cast<int>(RenderQueue::geometry);

  // Floats, colours, vectors and textures are apart: a float and a colour of one name are two values.
  void setFloat(MaterialProperty property, float value);
  float getFloat(MaterialProperty property, float fallback = 0) const;
  bool hasFloat(MaterialProperty property) const { return floats_.find(property) != nullptr; }
  void setColor(MaterialProperty property, Color value);
  Color getColor(MaterialProperty property, Color fallback = Color::white()) const;
  bool hasColor(MaterialProperty property) const { return colors_.find(property) != nullptr; }
  void setVector(MaterialProperty property, Vec4 value);
  Vec4 getVector(MaterialProperty property, Vec4 fallback = Vec4{0, 0, 0, 0}) const;
  bool hasVector(MaterialProperty property) const { return vectors_.find(property) != nullptr; }
  void setTexture(MaterialProperty property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> getTexture(MaterialProperty property) const;
  bool hasProperty(MaterialProperty property) const;
  // The colour of that name as a vector or, without one, the vector: shaders read both alike.
  std::optional<Vec4> findColorOrVector(MaterialProperty property) const;

  // "_Color", the main colour.
  Color color() const { return getColor(MaterialProperty::color); }
  void setColor(Color c) { setColor(MaterialProperty::color, c); }
  std::shared_ptr<Texture> mainTexture() const { return getTexture(MaterialProperty::mainTexture); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture(MaterialProperty::mainTexture, std::move(t)); }

  const Stencil& stencil() const { return stencil_; }
  void setStencil(Stencil stencil);

  void enableKeyword(const std::string& keyword);
  void disableKeyword(const std::string& keyword);
  bool isKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
  const std::set<std::string>& keywords() const { return keywords_; }

  // A private copy with the same shader, properties and keywords.
  std::shared_ptr<Material> clone() const;
  uint64_t version() const { return version_; }  // unique across the run; changes with every edit

 private:
  // The few values of one type a material has: a short list searched in place beats a map.
  template <class T>
  struct Values {
    std::vector<std::pair<MaterialProperty, T>> entries;
    const T* find(MaterialProperty property) const {
      for (const auto& [p, value] : entries)
        if (p == property) return &value;
      return nullptr;
    }
    void set(MaterialProperty property, T value) {
      if (property.isNone()) return;
      for (auto& [p, v] : entries)
        if (p == property) {
          v = std::move(value);
          return;
        }
      entries.emplace_back(property, std::move(value));
    }
  };

  Values<float> floats_;
  Values<Color> colors_;
  Values<Vec4> vectors_;
  Values<std::shared_ptr<Texture>> textures_;
  std::set<std::string> keywords_;
  Stencil stencil_;
  uint64_t version_ = nextRenderDataVersion();
};
