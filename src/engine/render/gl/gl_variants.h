#pragma once
// How each material draws with the GL backend: the shader variant its properties, keywords and shader kind ask
// for, its texture, blending and culling. Worked out once per material version and frame shading, kept while
// the material is drawn and dropped some frames after it last was.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_programs.h"
#include "engine/render/gl/gl_state.h"
#include "engine/math.h"

class Material;
class Texture;
struct RenderSettings;

// What the variants of a frame depend on besides the material: the scene's fog and the shadow map.
struct FrameShading {
  const RenderSettings* settings = nullptr;  // nullptr: no fog
  bool shadows = false;                      // a shadow map was drawn this frame
  bool softShadows = false;
  int key() const;
};

// What a material is drawn as: each use has its own variant.
struct VariantUse {
  bool particle = false;        // a particle quad: unlit, vertex-coloured, round, blended
  bool receiveShadows = false;  // the renderer takes shadows (when the material and frame have them)
  bool smallFacets = false;     // every facet is small next to the fog's depth (see hasSmallFacets)
  bool facetColors = false;     // each triangle's corners share one colour (water lights its facets whole then)
};

// A material uniform's value, ready to send.
struct UniformValue {
  GLint location;
  bool isVector;  // vec4, else float (x)
  Vec4 value;
};

struct Variant {
  GlProgram* program = nullptr;
  std::vector<UniformValue> uniforms;  // what the program reads from the material
  const Texture* texture = nullptr;  // "_MainTex", for comparison and binding only
  bool blend = false;
  bool writesColor = true, writesDepth = true;
  Cull cull = Cull::back;
  Stencil stencil;

  // What it was built from.
  uint64_t materialVersion = 0;
  std::string shader;
  int queue = 0;
  int frameKey = 0;
  uint64_t lastUsedFrame = 0;
};

class ShaderVariants {
 public:
  explicit ShaderVariants(ProgramCache& programs) : programs_(programs) {}

  // The frame's fog and shadows; variants built for other ones are rebuilt when next asked for.
  void beginFrame(const FrameShading& shading, uint64_t frame);
  const FrameShading& shading() const { return shading_; }
  // The variant of `material` for `use`; nullptr when its program does not build.
  const Variant* get(const Material& material, VariantUse use);
  // Drops the variants of materials not drawn for `maxIdleFrames`.
  void collect(uint64_t maxIdleFrames);
  // Drops them all (their programs are gone).
  void clear();

 private:
  ProgramCache& programs_;
  FrameShading shading_;
  int frameKey_ = 0;
  uint64_t frame_ = 0;
  std::unordered_map<const Material*, Variant> variants_[16];  // by VariantUse
};

// Whether every triangle of a range (its longest edge, in mesh units) is small next to the depth the fog takes to
// thicken, an eighth of it at most: then fogging corners instead of pixels is off by a few levels of colour at
// worst, where a facet crosses the fog's start or end.
bool hasSmallFacets(const RenderSettings* settings, float longestEdge, const Mat4& model);
