#include "engine/render/gl/gl_programs.h"

#include <sstream>
#include <vector>

#include "engine/log.h"
#include "engine/render/gl/gl_shader_sources.h"

namespace {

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
    std::string log(std::max(length, 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = log.c_str();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLint location(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

std::string ProgramCache::source(ProgramKind kind, const std::string& defines, bool fragment) {
  std::ostringstream out;
  out << "#version 300 es\n";
  std::istringstream names(defines);
  for (std::string name; names >> name;) out << "#define " << name << "\n";
  switch (kind) {
    case ProgramKind::scene: out << glsl::sceneFeatures << (fragment ? glsl::sceneFragment : glsl::sceneVertex); break;
    case ProgramKind::shadowDepth: out << (fragment ? glsl::shadowFragment : glsl::shadowVertex); break;
    case ProgramKind::overlay: out << (fragment ? glsl::overlayFragment : glsl::overlayVertex); break;
  }
  return out.str();
}

ProgramCache::~ProgramCache() {
  for (auto& [key, program] : programs_)
    if (program) glDeleteProgram(program->id);
}

GlProgram* ProgramCache::get(ProgramKind kind, const std::string& defines) {
  std::string key = std::to_string(static_cast<int>(kind)) + ":" + defines;
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second.get();

  std::string error;
  GLuint vs = compile(GL_VERTEX_SHADER, source(kind, defines, false), error);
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
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!program) {
    Log::error("Shader variant '" + defines + "' failed to build: " + error);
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
  u.verticalTextureScale = location(id, "u_verticalTextureScale");
  u.waveSpeed = location(id, "u_waveSpeed");
  u.shadowMatrix = location(id, "u_shadowMatrix");
  u.shadowMap = location(id, "u_shadowMap");
  u.shadowParams = location(id, "u_shadowParams");
  u.shadowTexel = location(id, "u_shadowTexel");
  u.color = location(id, "u_color");
  u.mainTex = location(id, "u_mainTex");
  u.lightDirection = location(id, "u_lightDirection");
  u.lightColor = location(id, "u_lightColor");
  u.ambient = location(id, "u_ambient");
  u.fogColor = location(id, "u_fogColor");
  u.fogParams = location(id, "u_fogParams");
  u.clipHeight = location(id, "u_clipHeight");
  u.progress = location(id, "u_progress");
  u.alphaOffset = location(id, "u_alphaOffset");
  u.greyOrigin = location(id, "u_greyOrigin");
  u.greyDistance = location(id, "u_greyDistance");
  u.fadeAlpha = location(id, "u_fadeAlpha");
  u.glowColor = location(id, "u_glowColor");
  u.darkColor = location(id, "u_darkColor");
  u.dangerLevel = location(id, "u_dangerLevel");
  u.screenSize = location(id, "u_screenSize");
  u.tint = location(id, "u_tint");
  // Samplers keep their units for the program's life: the main texture on 0, the shadow map on 1.
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(id);
  if (u.mainTex >= 0) glUniform1i(u.mainTex, 0);
  if (u.shadowMap >= 0) glUniform1i(u.shadowMap, 1);
  glUseProgram(static_cast<GLuint>(previous));
  GlProgram* raw = program.get();
  programs_[key] = std::move(program);
  return raw;
}
