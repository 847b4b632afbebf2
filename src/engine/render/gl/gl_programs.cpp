#include "engine/render/gl/gl_programs.h"

#include <sstream>
#include <vector>

#include "engine/log.h"

namespace {

// One vertex layout for every scene mesh: attributes the mesh lacks are filled with defaults on upload.
const char* sceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;

uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraForward;
uniform float u_time;
uniform float u_verticalTextureScale;
#ifdef WATER
uniform float u_waveSpeed;
#endif
#ifdef SHADOWS
uniform mat4 u_shadowMatrix;
out vec4 v_shadowPosition;
#endif

out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out float v_depth;

#ifdef WATER
// A sum of slow waves over world position: neighbouring water tiles move as one surface.
float waveHeight(vec2 p, float t) {
  return 0.10 * sin(p.x * 0.55 + t * 1.3) + 0.08 * sin(p.y * 0.70 - t * 1.1) +
         0.05 * sin((p.x + p.y) * 0.90 + t * 1.9);
}
#endif

void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
#ifdef WATER
  world.y += waveHeight(world.xz, u_time * u_waveSpeed);
#endif
  v_world = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_color = a_color;
  v_uv = vec2(a_uv.x, 0.5 + (a_uv.y - 0.5) * u_verticalTextureScale);
  v_depth = dot(world.xyz - u_cameraPosition, u_cameraForward);
#ifdef SHADOWS
  v_shadowPosition = u_shadowMatrix * world;
#endif
  gl_Position = u_viewProjection * world;
}
)";

const char* sceneFragment = R"(
precision highp float;
precision highp sampler2DShadow;

in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in float v_depth;
#ifdef SHADOWS
in vec4 v_shadowPosition;
uniform sampler2DShadow u_shadowMap;
uniform vec4 u_shadowParams;  // depth bias, strength, fade start and end distance
uniform vec2 u_shadowTexel;
#endif

uniform vec4 u_color;
#ifdef TEXTURE
uniform sampler2D u_mainTex;
#endif
#ifdef LIT
uniform vec3 u_lightDirection;  // towards the light
uniform vec3 u_lightColor;      // colour × intensity
uniform vec3 u_ambient;
#endif
#ifdef WATER
uniform vec3 u_cameraPosition;
#endif
#if defined(FOG_LINEAR) || defined(FOG_EXP) || defined(FOG_EXP2)
#define FOG
uniform vec4 u_fogColor;
uniform vec3 u_fogParams;  // start, end, density
#endif
#ifdef CLIP
uniform float u_clipHeight;
#endif
#ifdef PROGRESS
uniform float u_progress;
#endif
#ifdef ALPHA_OFFSET
uniform float u_alphaOffset;
#endif
#ifdef GREY
uniform vec4 u_greyOrigin;
uniform float u_greyDistance;
#endif
#ifdef FADE
uniform float u_fadeAlpha;
#endif
#ifdef GLOW
uniform vec4 u_glowColor;
#endif
#ifdef DANGER
uniform vec4 u_darkColor;
uniform float u_dangerLevel;
#endif

out vec4 o_color;

#ifdef SHADOWS
float shadowVisibility() {
  vec3 p = v_shadowPosition.xyz;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float depth = p.z - u_shadowParams.x;
#ifdef SHADOWS_SOFT
  // Four filtered taps half a texel apart: a soft edge without a wide blur.
  vec2 o = u_shadowTexel * 0.75;
  float lit = 0.25 * (texture(u_shadowMap, vec3(p.xy + vec2(-o.x, -o.y), depth)) +
                      texture(u_shadowMap, vec3(p.xy + vec2(o.x, -o.y), depth)) +
                      texture(u_shadowMap, vec3(p.xy + vec2(-o.x, o.y), depth)) +
                      texture(u_shadowMap, vec3(p.xy + vec2(o.x, o.y), depth)));
#else
  float lit = texture(u_shadowMap, vec3(p.xy, depth));
#endif
  // Shadows fade out towards the shadow distance instead of ending at a hard line.
  float fade = clamp((u_shadowParams.w - v_depth) / max(u_shadowParams.w - u_shadowParams.z, 0.001), 0.0, 1.0);
  return 1.0 - u_shadowParams.y * (1.0 - lit) * fade;
}
#endif

#ifdef FOG
float fogFactor(float d) {
  d = max(d, 0.0);
#if defined(FOG_LINEAR)
  return clamp((u_fogParams.y - d) / max(u_fogParams.y - u_fogParams.x, 0.0001), 0.0, 1.0);
#elif defined(FOG_EXP)
  return exp(-u_fogParams.z * d);
#else
  float x = u_fogParams.z * d;
  return exp(-x * x);
#endif
}
#endif

void main() {
  vec4 base = u_color;
#ifdef VERTEX_COLOR
  base *= v_color;
#endif
#ifdef TEXTURE
  base *= texture(u_mainTex, v_uv);
#endif
#ifdef CLIP
#ifdef CLIP_BELOW
  if (v_world.y < u_clipHeight) discard;
#else
  if (v_world.y > u_clipHeight) discard;
#endif
#endif
#ifdef PARTICLE
  vec2 c = v_uv * 2.0 - 1.0;
  base.a *= clamp((1.0 - dot(c, c)) * 2.0, 0.0, 1.0);
#endif

  vec3 rgb = base.rgb;
#ifdef LIT
#ifdef WATER
  // Faceted water: each moving triangle shades with its own normal.
  vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
  if (dot(n, v_normal) < 0.0) n = -n;  // the screen-space cross product has no fixed sign
  // Real waves tilt the facets by a degree or two; exaggerated, the surface visibly glints and moves.
  n = normalize(vec3(n.x * 5.0, n.y, n.z * 5.0));
#else
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
#endif
  // Wrapped diffuse: faces turned away from the light keep some shape instead of going flat.
  float light = clamp((dot(n, u_lightDirection) + 0.5) / 1.5, 0.0, 1.0);
#ifdef SHADOWS
  light *= shadowVisibility();
#endif
  rgb = base.rgb * (u_ambient + u_lightColor * light);
#ifdef WATER
  vec3 toCamera = normalize(u_cameraPosition - v_world);
  float glint = pow(max(dot(n, normalize(u_lightDirection + toCamera)), 0.0), 48.0);
  rgb += u_lightColor * glint * 0.45;
#endif
#endif

#ifdef GREY
  float grey = dot(rgb, vec3(0.299, 0.587, 0.114));
  rgb = mix(rgb, vec3(grey), smoothstep(u_greyDistance, u_greyDistance + 1.5, distance(v_world, u_greyOrigin.xyz)));
#endif
#ifdef DANGER
  rgb = mix(rgb, u_darkColor.rgb, clamp(u_dangerLevel, 0.0, 1.0));
#endif
#ifdef GLOW
  rgb += u_glowColor.rgb * u_glowColor.a;
#endif

  float alpha = base.a;
#ifdef PROGRESS
  float edge = u_progress * 1.02;
  alpha *= 1.0 - smoothstep(edge - 0.02, edge, v_uv.x);
#endif
#ifdef ALPHA_OFFSET
  alpha *= clamp((u_alphaOffset + 5.0) / 45.0, 0.0, 1.0);
#endif
#ifdef FADE
  alpha *= u_fadeAlpha;
#endif
#ifdef ALPHA_CUT
  if (alpha < 0.004) discard;
#endif
#ifdef FOG
  rgb = mix(u_fogColor.rgb, rgb, fogFactor(v_depth));
#endif
  o_color = vec4(rgb, alpha);
}
)";

const char* shadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0)); }
)";

const char* shadowFragment = R"(
precision mediump float;
void main() {}
)";

const char* overlayVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform vec2 u_screenSize;
out vec4 v_color;
out vec2 v_uv;
void main() {
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = vec4(a_position.xy / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* overlayFragment = R"(
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
uniform vec4 u_tint;
#ifdef TEXTURE
uniform sampler2D u_mainTex;
#endif
out vec4 o_color;
void main() {
  vec4 c = v_color * u_tint;
#ifdef TEXTURE
  vec4 t = texture(u_mainTex, v_uv);
#ifdef ALPHA_ONLY
  c.a *= t.a;
#else
  c *= t;
#endif
#endif
  o_color = c;
}
)";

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
    case ProgramKind::scene: out << (fragment ? sceneFragment : sceneVertex); break;
    case ProgramKind::shadowDepth: out << (fragment ? shadowFragment : shadowVertex); break;
    case ProgramKind::overlay: out << (fragment ? overlayFragment : overlayVertex); break;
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
