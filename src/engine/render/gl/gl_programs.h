#pragma once
// The shader programs of the GL backend, compiled on first use per variant. A variant is a list of defines
// chosen from the material (which properties it sets, which keywords), the shader kind and the scene's fog and
// shadows, so a surface pays only for the effects it uses. Scene programs also carry the game's shader features,
// each behind its own define. Sources are GLSL ES 3.00 for every context.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl.h"
#include "engine/render/shader_features.h"

enum class ProgramKind { scene, shadowDepth, overlay };

// Uniform locations of one linked program (-1 where the variant lacks the uniform).
struct ProgramUniforms {
  GLint model = -1, normalMatrix = -1, viewProjection = -1, cameraPosition = -1, cameraForward = -1, time = -1;
  GLint shadowMatrix = -1, shadowMap = -1, shadowParams = -1, shadowTexel = -1;
  GLint mainTex = -1;
  GLint lightDirection = -1, lightColor = -1, ambient = -1;
  GLint fogColor = -1, fogParams = -1;
  GLint vertexColor = -1;  // lit per vertex: whether vertex colours count
  GLint screenSize = -1, tint = -1, alphaOnly = -1;
};

struct GlProgram {
  GLuint id = 0;
  ProgramUniforms u;
  std::vector<GLint> materialUniforms;  // locations of ProgramCache::materialUniforms(), in its order
  // The renderer's bookkeeping: the camera pass whose uniforms are set, and the material last applied.
  uint64_t cameraPass = 0;
  const void* material = nullptr;  // for comparison only
  uint64_t materialVersion = 0;
};

class ProgramCache {
 public:
  ProgramCache();
  ~ProgramCache();
  ProgramCache(const ProgramCache&) = delete;
  ProgramCache& operator=(const ProgramCache&) = delete;

  // The shader features scene programs are built with (nullptr: none). Other features than before drop every
  // program built so far: true then, and pointers to them must be let go.
  bool useFeatures(const ShaderFeatures* features);
  const std::vector<ShaderFeature>& features() const { return features_; }
  // The uniforms scene programs take from materials: the engine's own, then each feature's.
  const std::vector<MaterialUniform>& materialUniforms() const { return materialUniforms_; }

  // The program of a kind with `defines` (names separated by spaces, in a stable order), or nullptr when it
  // does not compile (logged once).
  GlProgram* get(ProgramKind kind, const std::string& defines);
  size_t size() const { return programs_.size(); }

  // The full source of one stage, as compiled (for checking with an offline validator).
  std::string source(ProgramKind kind, const std::string& defines, bool fragment) const;

 private:
  void clear();
  std::map<std::string, std::unique_ptr<GlProgram>> programs_;  // nullptr: failed to build
  std::vector<ShaderFeature> features_;  // a copy of the table last given
  const ShaderFeatures* featuresFrom_ = nullptr;  // for comparison only
  uint64_t featuresVersion_ = 0;
  std::vector<MaterialUniform> materialUniforms_;
};
