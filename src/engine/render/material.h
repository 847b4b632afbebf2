#pragma once
// How a surface is drawn: a shader by name, named float/colour/vector/texture properties ("_Color",
// "_ClipHeight", …) and keywords. Materials are shared by default; a component that changes one at run time
// draws with its own copy (clone()).
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/math.h"
#include "engine/render/data_version.h"

class Texture;

// The shaders the backends know. Unknown names draw as `lit`.
namespace shaders {
inline const std::string lit = "lit";                  // diffuse with the directional light, fog, shadows
inline const std::string unlit = "unlit";              // flat colour × texture × vertex colour
inline const std::string transparent = "transparent";  // unlit, alpha blended, no depth writes
inline const std::string vertexColor = "vertexColor";  // lit, coloured by the mesh's vertex colours
inline const std::string water = "water";              // moving water surface
inline const std::string ui = "ui";                    // interface: screen space, alpha blended
}  // namespace shaders

// Properties the shaders read (a property that is not set leaves its effect off):
//   "_Color"               colour multiplying everything (white)
//   "_MainTex"             texture on the mesh's uv
//   "_VerticalTextureScale" scales v about the texture's middle; -1 mirrors the picture along v (1)
//   "_ClipHeight"          world height above which fragments are cut away (keyword "_CLIP_BELOW": below it)
//   "_ProgressFadein", "_Progress"  draws the mesh in along uv.x: the part with u beyond the value is hidden
//   "_AlphaOffset"         ring fade: alpha × clamp01((offset + 5) / 45), so 40 is opaque and -5 gone
//   "_GreyOrigin", "_GreyDistance"  desaturates fragments farther than the distance from the origin (a vector)
//   "_FadeAlpha"           multiplies the alpha
//   "_GlowColor"           added light (rgb × a)
//   "_DangerLevel", "_DarkColor"  blends towards the dark colour (black) by the level (0..1)
//   "_WaveSpeed"           water: speed of the waves (1)
//   "_Cull"                0 draws both sides, 1 culls front faces, 2 culls back faces (2 for lit kinds, 0 otherwise)
// Keywords: "_CLIP_BELOW" (above), "_NO_FOG" (the surface ignores fog), "_NO_SHADOWS" (receives no shadows).

enum class RenderQueue { geometry = 2000, alphaTest = 2450, transparent = 3000, overlay = 4000 };
// Queues after this one draw blended, back to front, and stay out of static batches.
inline constexpr int transparentQueueStart = 2500;

class Material {
 public:
  explicit Material(std::string shader = shaders::lit, std::string name = "");
  static std::shared_ptr<Material> create(std::string shader, Color color, std::string name = "");

  std::string name;
  std::string shader;
  int renderQueue = static_cast<int>(RenderQueue::geometry);

  void setFloat(const std::string& property, float value);
  float getFloat(const std::string& property, float fallback = 0) const;
  void setColor(const std::string& property, Color value);
  Color getColor(const std::string& property, Color fallback = Color::white()) const;
  void setVector(const std::string& property, Vec4 value);
  Vec4 getVector(const std::string& property, Vec4 fallback = Vec4{0, 0, 0, 0}) const;
  void setTexture(const std::string& property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> getTexture(const std::string& property) const;
  bool hasProperty(const std::string& property) const;

  // "_Color", the main colour.
  Color color() const { return getColor("_Color"); }
  void setColor(Color c) { setColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }

  void enableKeyword(const std::string& keyword);
  void disableKeyword(const std::string& keyword);
  bool isKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
  const std::set<std::string>& keywords() const { return keywords_; }

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, Vec4>& vectors() const { return vectors_; }
  const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

  // A private copy with the same shader, properties and keywords.
  std::shared_ptr<Material> clone() const;
  uint64_t version() const { return version_; }  // unique across the run; changes with every edit

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Vec4> vectors_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::set<std::string> keywords_;
  uint64_t version_ = nextRenderDataVersion();
};
