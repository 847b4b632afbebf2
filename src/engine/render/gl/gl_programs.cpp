/*
 * Builds, caches and drops the GL programs. A lookup in get() that misses has source() put
 * together the text of both stages, compiles and links them, then reads out the uniform locations.
 * The feature table handed to useFeatures() shapes both the scene fragment text and the list of
 * material uniforms, so programs built from another table can't be kept. Building and deleting are
 * GL calls and need the context to be current.
 */
#include "engine/render/gl/gl_programs.h"

#include <sstream>
#include <vector>

#include "engine/log.h"
#include "engine/render/gl/gl_shader_sources.h"

namespace {

// Returns 0 when the stage doesn't compile, with the driver's log in `error` and the shader object
// already deleted; on success the caller owns the shader.
GLuint compile(GLenum stage, const std::string& text, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* p = text.c_str();
  glShaderSource(shader, 1, &p, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so a driver that reports no log yields an empty string; the assignment
    // below stops at the first zero byte and so drops the padding.
    std::string log(std::max(length, 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = log.c_str();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Gives -1 for a name the linked program doesn't use. GL ignores uniform calls on -1, so callers
// need to test a location only to save the work of computing its value.
GLint location(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// What the engine's scene shaders read from a material.
std::vector<MaterialUniform> engineMaterialUniforms() {
  using Kind = MaterialUniform::Kind;
  // The order counts: get() stores the locations of scene programs in the order of this list, and
  // they are matched by index.
  return {
      {"u_color", Kind::vector, {MaterialProperty::color}, Vec4{1, 1, 1, 1}},
      {"u_verticalTextureScale", Kind::scalar, {MaterialProperty::verticalTextureScale}, Vec4{1, 0, 0, 0}},
      {"u_waveSpeed", Kind::scalar, {MaterialProperty::waveSpeed}, Vec4{1, 0, 0, 0}},
      {"u_clipHeight", Kind::scalar, {MaterialProperty::clipHeight}, Vec4{0, 0, 0, 0}},
      {"u_fadeAlpha", Kind::scalar, {MaterialProperty::fadeAlpha}, Vec4{1, 0, 0, 0}},
  };
}

const char* glslType(MaterialUniform::Kind kind) { return kind == MaterialUniform::Kind::scalar ? "float" : "vec4"; }

// The scene fragment stage with the features' uniforms and code put in at its marks, each behind its define.
std::string sceneFragmentWith(const std::vector<ShaderFeature>& features) {
  std::string uniforms, color, alpha;
  for (const ShaderFeature& f : features) {
    // A feature with define A and a scalar u_a adds the uniform line "uniform float u_a;" between
    // "#ifdef A" and "#endif". Its code also gets braces of its own, so local names of two
    // features don't clash.
    std::string open = "#ifdef " + f.define + "\n", close = "#endif\n";
    uniforms += open;
    for (const MaterialUniform& u : f.uniforms)
      uniforms += std::string("uniform ") + glslType(u.kind) + " " + u.name + ";\n";
    uniforms += close;
    if (!f.colorCode.empty()) color += open + "{\n" + f.colorCode + "\n}\n" + close;
    if (!f.alphaCode.empty()) alpha += open + "{\n" + f.alphaCode + "\n}\n" + close;
  }
  std::string text = glsl::sceneFragment;
  auto fill = [&](const std::string& mark, const std::string& with) {
    // Fills the first occurrence only; without the mark the text stays as it is.
    size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), with);
  };
  fill(glsl::featureUniformsMark, uniforms);
  fill(glsl::featureColorMark, color);
  fill(glsl::featureAlphaMark, alpha);
  return text;
}

}  // namespace

ProgramCache::ProgramCache() : materialUniforms_(engineMaterialUniforms()) {}

ProgramCache::~ProgramCache() { clear(); }

void ProgramCache::clear() {
  for (auto& [key, program] : programs_)
    if (program) glDeleteProgram(program->id);
  programs_.clear();
}

bool ProgramCache::useFeatures(const ShaderFeatures* features) {
  uint64_t version = features ? features->version() : 0;
  if (features == featuresFrom_ && version == featuresVersion_) return false;
  featuresFrom_ = features;
  featuresVersion_ = version;
  // From no features to none again the sources are the same, so the programs may stay. The table
  // and version are noted above, which lets the next call leave at the first test.
  if (features_.empty() && (!features || features->all().empty())) return false;
  clear();
  features_ = features ? features->all() : std::vector<ShaderFeature>{};
  materialUniforms_ = engineMaterialUniforms();
  for (const ShaderFeature& f : features_)
    materialUniforms_.insert(materialUniforms_.end(), f.uniforms.begin(), f.uniforms.end());
  return true;
}

std::string ProgramCache::source(ProgramKind kind, const std::string& defines, bool fragment) const {
  std::ostringstream out;
  // GLSL wants the version line before everything else, and the defines must precede the text
  // whose #ifdefs test them. Defines "A B" become two #define lines.
  out << "#version 300 es\n";
  std::istringstream names(defines);
  for (std::string name; names >> name;) out << "#define " << name << "\n";
  switch (kind) {
    case ProgramKind::scene:
      out << glsl::sceneFeatures;
      if (fragment) out << sceneFragmentWith(features_);
      else out << glsl::sceneVertex;
      break;
    case ProgramKind::shadowDepth: out << (fragment ? glsl::shadowFragment : glsl::shadowVertex); break;
    case ProgramKind::overlay: out << (fragment ? glsl::overlayFragment : glsl::overlayVertex); break;
  }
  return out.str();
}

GlProgram* ProgramCache::get(ProgramKind kind, const std::string& defines) {
  // For the scene kind and "A B" the key is "0:A B". "B A" would be another key and build the same
  // program twice, hence the stable order asked of callers.
  std::string key = std::to_string(static_cast<int>(kind)) + ":" + defines;
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second.get();

  std::string error;
  GLuint vs = compile(GL_VERTEX_SHADER, source(kind, defines, false), error);
  // Skipped once the vertex stage has failed, so `error` keeps that stage's log.
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, source(kind, defines, true), error) : 0;
  std::unique_ptr<GlProgram> program;
  if (vs && fs) {
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok) {
      program = std::make_unique<GlProgram>();
      program->id = id;
    } else {
      char log[1024] = {};
      glGetProgramInfoLog(id, sizeof log, nullptr, log);
      error = log;
      glDeleteProgram(id);
    }
  }
  // A linked program no longer needs its shaders; GL holds attached ones back until the program
  // itself is deleted.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!program) {
    Log::error("Shader variant '" + defines + "' failed to build: " + error);
    // Remembers the failure: later calls find the null entry and return it without compiling or
    // logging again.
    programs_[key] = nullptr;
    return nullptr;
  }

  GLuint id = program->id;
  ProgramUniforms& u = program->u;
  u.model = location(id, "u_model");
  u.normalMatrix = location(id, "u_normalMatrix");
  u.viewProjection = location(id, "u_viewProjection");
  u.cameraPosition = location(id, "u_cameraPosition");
  u.cameraForward = location(id, "u_cameraForward");
  u.time = location(id, "u_time");
  u.shadowMatrix = location(id, "u_shadowMatrix");
  u.shadowMap = location(id, "u_shadowMap");
  u.shadowParams = location(id, "u_shadowParams");
  u.shadowTexel = location(id, "u_shadowTexel");
  u.mainTex = location(id, "u_mainTex");
  u.lightDirection = location(id, "u_lightDirection");
  u.lightColor = location(id, "u_lightColor");
  u.ambient = location(id, "u_ambient");
  u.fogColor = location(id, "u_fogColor");
  u.fogParams = location(id, "u_fogParams");
  u.vertexColor = location(id, "u_vertexColor");
  u.screenSize = location(id, "u_screenSize");
  u.tint = location(id, "u_tint");
  u.alphaOnly = location(id, "u_alphaOnly");
  if (kind == ProgramKind::scene)
    for (const MaterialUniform& m : materialUniforms_)
      program->materialUniforms.push_back(location(id, m.name.c_str()));
  // Samplers keep their units for the program's life: the main texture on 0, the shadow map on 1.
  GLint previous = 0;
  // glUniform1i writes to the program in use, so the new one is bound for a moment. The former one
  // is put back because the caller's state cache doesn't know of this switch.
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(id);
  if (u.mainTex >= 0) glUniform1i(u.mainTex, 0);
  if (u.shadowMap >= 0) glUniform1i(u.shadowMap, 1);
  glUseProgram(static_cast<GLuint>(previous));
  GlProgram* raw = program.get();
  programs_[key] = std::move(program);
  return raw;
}
