/*
 * Holds the GLSL text for three kinds of program: scene meshes in many variants, the depth-only
 * shadow pass and the screen overlay. The scene stages are shaped by macros such as LIT, WATER and
 * TEXTURE, which whoever assembles the program must define ahead of sceneFeatures, which in turn
 * must come before the stage itself. Both stages of a program need the same macros, because each
 * output of the vertex stage is declared under the same conditions as the matching fragment input.
 * No string contains a version line, so one must be put first. Attribute locations follow the
 * vertex layout set in gl_resources.cpp.
 */
#include "engine/render/gl/gl_shader_sources.h"

namespace glsl {

// One vertex layout for every scene mesh: attributes the mesh lacks are filled with defaults on upload.
// Fill rate is what a frame costs (on phones and in software alike), so each variant interpolates only what
// its fragment stage reads, and lighting is worked out per vertex: the models are flat shaded, so a facet's
// corners all light alike and nothing is lost. Water's facets move: each is lit whole by the waves' slope at its
// middle, worked out at a corner (a water mesh's uv holds the way from each corner to its facet's middle).
// What both stages of a scene program derive from the features asked for.
const char* const sceneFeatures = R"(
#if defined(FOG_LINEAR) || defined(FOG_EXP) || defined(FOG_EXP2)
#define FOG
#endif
#if defined(CLIP) || defined(READS_WORLD_POSITION)
#define WORLD_POSITION
#endif
#if defined(TEXTURE) || defined(PARTICLE) || defined(READS_UV)
#define UV
#endif
#if defined(LIT) && !defined(WATER) && !defined(SHADOWS)
#define LIT_PER_VERTEX  // the vertex stage makes the whole lit colour: the fragment stage only reads it
#endif
#if defined(WATER) && defined(FACET_COLORS) && !defined(SHADOWS) && !defined(TEXTURE)
// A water facet of one colour has one light and one glint: the vertex stage makes its colour whole, and the
// fragment stage only fogs it.
#define WATER_PER_FACET
#endif
#if defined(LIT_PER_VERTEX) && defined(FOG_LINEAR) && defined(SMALL_FACETS) && !defined(TEXTURE) && \
    !defined(SHADES_COLOR)
// A flat-shaded facet has one colour, so fogging its corners and interpolating is exact but where a facet
// crosses the fog's start or end, by a few levels of colour when facets are small next to the fog's depth; it
// saves a value and a mix on every pixel.
#define FOG_PER_VERTEX
#endif
)";

// Moves water first, since lighting, fog and shadow position all use the final world position. The
// factors in waveSlope are the derivatives of waveHeight (0.10 × 0.55 = 0.055, 0.08 × 0.70 =
// 0.056, 0.05 × 0.90 = 0.045), so change both together. Wrapped light gives 1 for a facing of 1,
// about 0.33 for 0, and 0 from -0.5 down. Depth is measured along the camera's forward direction,
// not as straight distance. Linear fog yields how clear the view is: with start 10 and end 50,
// depth 20 gives 30 / 40 = 0.75. The max calls prevent division by zero when start equals end.
const char* const sceneVertex = R"(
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
#ifdef LIT
uniform vec3 u_lightDirection;  // towards the light
#endif
#if defined(LIT_PER_VERTEX) || defined(WATER_PER_FACET)
uniform vec4 u_color;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
// Vertex colours on (1) or off: a choice per vertex costs nothing, where a variant of its own is a compile.
uniform float u_vertexColor;
#endif

#ifdef WORLD_POSITION
out vec3 v_world;
#endif
#ifdef WATER_PER_FACET
flat out vec4 v_color;  // a facet's lit colour
#elif defined(WATER)
flat out mediump vec2 v_water;  // a facet's direct light and glint
#elif defined(LIT_PER_VERTEX)
out vec4 v_color;  // lit colour of a front face
#ifdef TWO_SIDED
out vec4 v_colorBack;
#endif
#elif defined(LIT)
out vec2 v_light;  // how much direct light a front face and a back face get
#endif
#if defined(VERTEX_COLOR) && !defined(LIT_PER_VERTEX) && !defined(WATER_PER_FACET)
out vec4 v_color;
#endif
#ifdef UV
out vec2 v_uv;
#endif
#ifdef FOG_PER_VERTEX
uniform vec3 u_fogParams;
uniform vec4 u_fogColor;
#elif defined(FOG_LINEAR)
uniform vec3 u_fogParams;
out float v_fog;  // linear in the distance, so interpolating it is exact; clamped per pixel
#elif defined(FOG)
out float v_depth;
#endif
#ifdef SHADOWS
uniform mat4 u_shadowMatrix;
uniform vec4 u_shadowParams;
out vec4 v_shadowPosition;  // w: how strong the shadow is by distance, unclamped
#endif

#ifdef WATER
// A sum of slow waves over world position: neighbouring water tiles move as one surface.
float waveHeight(vec2 p, float t) {
  return 0.10 * sin(p.x * 0.55 + t * 1.3) + 0.08 * sin(p.y * 0.70 - t * 1.1) +
         0.05 * sin((p.x + p.y) * 0.90 + t * 1.9);
}
// The height's rate of change along x and z.
vec2 waveSlope(vec2 p, float t) {
  float diagonal = 0.045 * cos((p.x + p.y) * 0.90 + t * 1.9);
  return vec2(0.055 * cos(p.x * 0.55 + t * 1.3) + diagonal, 0.056 * cos(p.y * 0.70 - t * 1.1) + diagonal);
}
#endif

void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
#ifdef WATER
  float waveTime = u_time * u_waveSpeed;
  vec2 middle = world.xz + (mat3(u_model) * vec3(a_uv.x, 0.0, a_uv.y)).xz;
  world.y += waveHeight(world.xz, waveTime);
  // Real waves tilt the surface by a degree or two; five times steeper, it visibly glints and moves. Upright
  // faces (the skirts under an edge) keep their own facing.
  vec3 facing = normalize(u_normalMatrix * a_normal);
  vec2 tilt = -5.0 * facing.y * waveSlope(middle, waveTime);
  vec3 n = normalize(facing + vec3(tilt.x, 0.0, tilt.y));
  vec3 toCamera = normalize(u_cameraPosition - vec3(middle.x, world.y, middle.y));
  vec2 water = vec2(clamp((dot(n, u_lightDirection) + 0.5) / 1.5, 0.0, 1.0),
                    pow(max(dot(n, normalize(u_lightDirection + toCamera)), 0.0), 48.0));
#ifdef WATER_PER_FACET
  vec4 base = u_color * a_color;
  v_color = vec4(base.rgb * (u_ambient + u_lightColor * water.x) + u_lightColor * water.y * 0.45, base.a);
#else
  v_water = water;
#endif
#elif defined(LIT)
  // Wrapped diffuse: faces turned away from the light keep some shape instead of going flat.
  float facing = dot(normalize(u_normalMatrix * a_normal), u_lightDirection);
  vec2 light = clamp((vec2(facing, -facing) + 0.5) / 1.5, 0.0, 1.0);
#ifdef LIT_PER_VERTEX
  vec4 base = u_color * (u_vertexColor > 0.5 ? a_color : vec4(1.0));
  v_color = vec4(base.rgb * (u_ambient + u_lightColor * light.x), base.a);
#ifdef TWO_SIDED
  v_colorBack = vec4(base.rgb * (u_ambient + u_lightColor * light.y), base.a);
#endif
#else
  v_light = light;
#endif
#endif
#ifdef WORLD_POSITION
  v_world = world.xyz;
#endif
#if defined(VERTEX_COLOR) && !defined(LIT_PER_VERTEX) && !defined(WATER_PER_FACET)
  v_color = a_color;
#endif
#ifdef UV
  v_uv = vec2(a_uv.x, 0.5 + (a_uv.y - 0.5) * u_verticalTextureScale);
#endif
  float depth = dot(world.xyz - u_cameraPosition, u_cameraForward);
#ifdef FOG_PER_VERTEX
  float clear = clamp((u_fogParams.y - depth) / max(u_fogParams.y - u_fogParams.x, 0.0001), 0.0, 1.0);
  v_color.rgb = mix(u_fogColor.rgb, v_color.rgb, clear);
#ifdef TWO_SIDED
  v_colorBack.rgb = mix(u_fogColor.rgb, v_colorBack.rgb, clear);
#endif
#elif defined(FOG_LINEAR)
  v_fog = (u_fogParams.y - depth) / max(u_fogParams.y - u_fogParams.x, 0.0001);
#elif defined(FOG)
  v_depth = depth;
#endif
#ifdef SHADOWS
  // Shadows fade out towards the shadow distance instead of ending at a hard line.
  v_shadowPosition = vec4((u_shadowMatrix * world).xyz,
                          (u_shadowParams.w - depth) / max(u_shadowParams.w - u_shadowParams.z, 0.001));
#endif
  gl_Position = u_viewProjection * world;
}
)";

const char* const sceneFragment = R"(
precision highp float;
precision highp sampler2DShadow;

#ifdef FOG_PER_VERTEX
#undef FOG_LINEAR  // the vertex stage has fogged the colour already
#undef FOG
#endif

#ifdef WORLD_POSITION
in vec3 v_world;
#endif
#ifdef WATER_PER_FACET
flat in vec4 v_color;
#elif defined(WATER)
flat in mediump vec2 v_water;
#elif defined(LIT_PER_VERTEX)
in vec4 v_color;
#ifdef TWO_SIDED
in vec4 v_colorBack;
#endif
#elif defined(LIT)
in vec2 v_light;
#endif
#if defined(VERTEX_COLOR) && !defined(LIT_PER_VERTEX) && !defined(WATER_PER_FACET)
in vec4 v_color;
#endif
#ifdef UV
in vec2 v_uv;
#endif
#ifdef FOG_LINEAR
in float v_fog;
#elif defined(FOG)
in float v_depth;
#endif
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
#if defined(LIT) && !defined(LIT_PER_VERTEX) && !defined(WATER_PER_FACET)
uniform vec3 u_lightColor;  // colour × intensity
uniform vec3 u_ambient;
#endif
#ifdef FOG
uniform vec4 u_fogColor;
uniform vec3 u_fogParams;  // start, end, density
#endif
#ifdef CLIP
uniform float u_clipHeight;
#endif
#ifdef FADE
uniform float u_fadeAlpha;
#endif
// [feature uniforms]

out vec4 o_color;

#ifdef SHADOWS
float shadowVisibility() {
  vec3 p = v_shadowPosition.xyz;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float depth = p.z - u_shadowParams.x;
#ifdef SHADOWS_SOFT
  // Two filtered taps a texel apart (each already a 2 × 2 blend): a soft edge for little fill.
  vec2 o = u_shadowTexel * 0.5;
  float lit = 0.5 * (texture(u_shadowMap, vec3(p.xy - o, depth)) + texture(u_shadowMap, vec3(p.xy + o, depth)));
#else
  float lit = texture(u_shadowMap, vec3(p.xy, depth));
#endif
  return 1.0 - u_shadowParams.y * (1.0 - lit) * clamp(v_shadowPosition.w, 0.0, 1.0);
}
#endif

#ifdef FOG
float fogFactor() {
#if defined(FOG_LINEAR)
  return clamp(v_fog, 0.0, 1.0);
#elif defined(FOG_EXP)
  return exp(-u_fogParams.z * max(v_depth, 0.0));
#else
  float x = u_fogParams.z * max(v_depth, 0.0);
  return exp(-x * x);
#endif
}
#endif

void main() {
#if defined(LIT_PER_VERTEX) && defined(TWO_SIDED)
  vec4 base = gl_FrontFacing ? v_color : v_colorBack;
#elif defined(LIT_PER_VERTEX) || defined(WATER_PER_FACET)
  vec4 base = v_color;
#else
  vec4 base = u_color;
#ifdef VERTEX_COLOR
  base *= v_color;
#endif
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
#if defined(LIT) && !defined(LIT_PER_VERTEX) && !defined(WATER_PER_FACET)
#ifdef WATER
  float light = v_water.x;
#else
  float light = gl_FrontFacing ? v_light.x : v_light.y;
#endif
#ifdef SHADOWS
  light *= shadowVisibility();
#endif
  rgb = base.rgb * (u_ambient + u_lightColor * light);
#ifdef WATER
  rgb += u_lightColor * v_water.y * 0.45;
#endif
#endif

// [feature colour]

  float alpha = base.a;
// [feature alpha]
#ifdef FADE
  alpha *= u_fadeAlpha;
#endif
#ifdef ALPHA_CUT
  if (alpha < 0.004) discard;
#endif
#ifdef FOG
  rgb = mix(u_fogColor.rgb, rgb, fogFactor());
#endif
  o_color = vec4(rgb, alpha);
}
)";

// Must match the line in sceneFragment exactly, newline included, or a search for it finds
// nothing. The place is at file scope ahead of every function, so uniforms and helper functions
// can both go there. Code that reads v_uv or v_world needs READS_UV or READS_WORLD_POSITION
// defined, since those inputs are otherwise declared only for some variants. Left unreplaced, the
// mark is a plain GLSL comment.
const char* const featureUniformsMark = "// [feature uniforms]\n";
// Sits inside main where rgb is already lit but not yet fogged, so code placed here changes rgb;
// base still holds the colour that went into it. Such a variant should define SHADES_COLOR:
// without it the vertex stage may have fogged the colour already, and the code would then shade
// the fog as well.
const char* const featureColorMark = "// [feature colour]\n";
// Comes just after alpha is copied from base.a, so code here must change alpha itself; writing to
// base.a no longer has any effect. The fade and the alpha cut follow and work on the result.
const char* const featureAlphaMark = "// [feature alpha]\n";

// Reads only the position, so it can draw from the same vertex arrays as the scene and ignore
// their other attributes. The brackets make it two matrix-by-vector products instead of a full
// matrix product for each vertex. Waves are not applied here: a water mesh drawn with this program
// keeps its flat, unmoved shape.
const char* const shadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0)); }
)";

// Writes no colour; the depth of each fragment is stored by the fixed depth stage after it. The
// empty main is still needed, because an OpenGL ES program must have a fragment stage.
const char* const shadowFragment = R"(
precision mediump float;
void main() {}
)";

// Maps pixels to clip space with the origin at the bottom left: on an 800 × 600 screen (0, 0)
// becomes (-1, -1), (400, 300) becomes (0, 0) and (800, 600) becomes (1, 1). The vertex's z is
// dropped and all land at the same depth, so overlap depends on the order of drawing. Location 1,
// the normal in the shared layout, is left out because nothing here is lit.
const char* const overlayVertex = R"(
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

// One program for every overlay batch: each program is a compile a software rasteriser makes at its first
// draw, which cost more than the whole interface drawing for many frames. A batch without a picture samples
// a white one; a glyph atlas (u_alphaOnly 1) lends only its alpha. Both choices are exact: a factor of 1 or a
// picked value changes no bit.
const char* const overlayFragment = R"(
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
uniform vec4 u_tint;
uniform sampler2D u_mainTex;
uniform float u_alphaOnly;
out vec4 o_color;
void main() {
  vec4 t = texture(u_mainTex, v_uv);
  o_color = v_color * u_tint * (u_alphaOnly > 0.5 ? vec4(1.0, 1.0, 1.0, t.a) : t);
}
)";

}  // namespace glsl
