#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_programs.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/particles.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace {

constexpr int transparentQueueStart = 2500;  // queues after it draw blended, back to front
constexpr uint64_t idleFramesBeforeFree = 300;

enum class Cull { none = 0, front = 1, back = 2 };

// The six planes of a view volume (Gribb and Hartmann), for culling whole renderers.
struct Frustum {
  Vec4 planes[6];

  static Frustum of(const Mat4& m) {
    Frustum f;
    auto row = [&](int i) { return Vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    return f;
  }

  bool intersects(const Bounds& b) const {
    for (const Vec4& p : planes) {
      Vec3 n{p.x, p.y, p.z};
      float reach = std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y + std::fabs(n.z) * b.extents.z;
      if (glm::dot(n, b.center) + p.w + reach < 0) return false;
    }
    return true;
  }
};

Bounds transformBounds(const Bounds& local, const Mat4& m) {
  Vec3 center = math::transformPoint(m, local.center);
  Vec3 e = local.extents;
  Vec3 extents{std::fabs(m[0][0]) * e.x + std::fabs(m[1][0]) * e.y + std::fabs(m[2][0]) * e.z,
               std::fabs(m[0][1]) * e.x + std::fabs(m[1][1]) * e.y + std::fabs(m[2][1]) * e.z,
               std::fabs(m[0][2]) * e.x + std::fabs(m[1][2]) * e.y + std::fabs(m[2][2]) * e.z};
  return {center, extents};
}

Vec4 colorOrVector(const Material& m, const std::string& name, Vec4 fallback) {
  auto c = m.colors().find(name);
  if (c != m.colors().end()) return c->second.vec4();
  auto v = m.vectors().find(name);
  if (v != m.vectors().end()) return v->second;
  return fallback;
}

bool hasColorOrVector(const Material& m, const std::string& name) {
  return m.colors().count(name) || m.vectors().count(name);
}

// GL state that changes between draws, set only when it differs.
struct StateCache {
  bool blend = false, depthWrite = true, depthTest = true;
  Cull cull = Cull::none;
  GLenum frontFace = GL_CW;
  GLuint program = 0, vao = 0, texture0 = 0;

  void reset() {
    blend = false;
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    depthWrite = true;
    glDepthMask(GL_TRUE);
    depthTest = true;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    cull = Cull::none;
    glDisable(GL_CULL_FACE);
    frontFace = GL_CW;
    glFrontFace(GL_CW);  // clockwise triangles face the viewer, as the engine's meshes are wound
    program = 0;
    glUseProgram(0);
    vao = 0;
    glBindVertexArray(0);
    texture0 = 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  void setBlend(bool on) {
    if (on == blend) return;
    blend = on;
    on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  }
  void setDepthWrite(bool on) {
    if (on == depthWrite) return;
    depthWrite = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
  }
  void setDepthTest(bool on) {
    if (on == depthTest) return;
    depthTest = on;
    on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  }
  void setCull(Cull c) {
    if (c == cull) return;
    if (c == Cull::none) {
      glDisable(GL_CULL_FACE);
    } else {
      if (cull == Cull::none) glEnable(GL_CULL_FACE);
      glCullFace(c == Cull::back ? GL_BACK : GL_FRONT);
    }
    cull = c;
  }
  void setFrontFace(GLenum f) {
    if (f == frontFace) return;
    frontFace = f;
    glFrontFace(f);
  }
  void useProgram(GLuint p) {
    if (p == program) return;
    program = p;
    glUseProgram(p);
  }
  void bindVertexArray(GLuint v) {
    if (v == vao) return;
    vao = v;
    glBindVertexArray(v);
  }
  void bindTexture0(GLuint t) {
    if (t == texture0) return;
    texture0 = t;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t);
  }
};

// How one material draws, worked out once per material version and frame settings.
struct Variant {
  uint64_t materialVersion = 0;
  std::string shader;
  int queue = 0;
  std::string frameKey;  // fog and shadow settings it was built for
  GlProgram* program = nullptr;
  const Texture* texture = nullptr;  // "_MainTex", for comparison and binding only
  bool blend = false;
  Cull cull = Cull::back;
  uint64_t lastUsedFrame = 0;
};

struct DrawItem {
  GpuMesh* mesh;
  GpuMesh::Range range;
  const Material* material;
  const Variant* variant;
  Mat4 model;
  bool mirrored;
  float distance;  // squared, from the camera
  int sortingOrder;
};

// A small opaque mesh waiting to be merged with others of its material (passenger cubes, coins, propellers).
struct SmallPiece {
  const Mesh* mesh;
  GpuMesh* gpu;
  const Material* material;
  const Variant* variant;
  Mat4 model;
  float distance;
};

struct ParticleBuffer {
  Mesh mesh;
  uint64_t lastUsedFrame = 0;
};

}  // namespace

struct GlRenderer::Impl {
  Options options;
  ProgramCache programs;
  MeshCache meshes;
  TextureCache textures;
  StateCache state;
  RenderStats stats;
  uint64_t frame = 0;
  uint64_t cameraPass = 0;
  std::unordered_map<const Material*, Variant> variants[8];  // by particle, shadow-receiving and small-facet use
  std::unordered_map<const ParticleSystem*, ParticleBuffer> particleBuffers;
  std::shared_ptr<Material> defaultParticleMaterial = Material::create(shaders::transparent, Color::white(), "particles");
  std::shared_ptr<Material> blobMaterial = [] {
    auto m = Material::create(shaders::transparent, Color::white(), "blob shadows");
    m->renderQueue = static_cast<int>(RenderQueue::transparent) - 1;  // on the ground before anything blended
    return m;
  }();
  Mesh blobMesh;
  std::vector<std::unique_ptr<Mesh>> overlayRuns;  // merged neighbouring overlay batches, reused frame to frame
  std::vector<SmallPiece> smallPieces;
  std::vector<std::unique_ptr<Mesh>> smallBatches;  // merged small pieces, reused frame to frame
  std::vector<DrawItem> opaque, transparent;

  // Frame-wide settings.
  const RenderSettings* settings = nullptr;
  Light* light = nullptr;
  std::string frameKey;
  bool shadowsActive = false;
  bool softShadows = false;
  Mat4 shadowMatrix{1};
  float shadowFadeStart = 0, shadowFadeEnd = 0;
  GLuint shadowFramebuffer = 0, shadowTexture = 0;
  const Texture* currentTarget = nullptr;  // the render texture being drawn, never sampled meanwhile

  // The camera being drawn.
  Mat4 viewProjection{1};
  Vec3 cameraPosition{0, 0, 0}, cameraForward{0, 0, 1};

  explicit Impl(Options o) : options(o) {}

  ~Impl() {
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
  }

  void render(Scene& scene, int width, int height);
  const Variant* variantFor(const Material& material, bool particle, bool receiveShadows, bool smallFacets = false);
  bool hasSmallFacets(const GpuMesh::Range& range, const Mat4& model) const;
  void prepareShadows(Scene& scene, RenderWorld& world);
  void drawShadowCasters(RenderWorld& world, const Mat4& lightViewProjection);
  void drawCamera(Camera& camera, RenderWorld& world, int width, int height);
  void collectRenderers(Camera& camera, RenderWorld& world, const Frustum& frustum);
  void collectParticles(Camera& camera, RenderWorld& world);
  void mergeSmallPieces();
  void collectBlobShadows(RenderWorld& world);
  void draw(const DrawItem& item);
  void setCameraUniforms(GlProgram& p);
  void setMaterialUniforms(GlProgram& p, const Material& m);
  void drawOverlay(Scene& scene, int width, int height);
};

GlRenderer::GlRenderer(Options options) : impl_(std::make_unique<Impl>(options)) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(Scene& scene, int width, int height) { impl_->render(scene, width, height); }
const RenderStats& GlRenderer::lastStats() const { return impl_->stats; }

void GlRenderer::finish() const { glFinish(); }

std::vector<uint8_t> GlRenderer::readPixels(int width, int height) const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

std::vector<uint8_t> GlRenderer::readTarget(const Texture& target) const {
  const GpuTarget* t = impl_->textures.findTarget(target);
  if (!t) return {};
  std::vector<uint8_t> pixels(static_cast<size_t>(t->width) * t->height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

void GlRenderer::Impl::render(Scene& scene, int width, int height) {
  ++frame;
  stats = {};
  state.reset();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  // Depth and stencil share their words: clearing both is a plain fill, clearing depth alone a read-modify-write
  // of every pixel (twice the cost of the whole clear in a software rasteriser).
  auto clearScreen = [] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  };

  RenderWorld* world = scene.findService<RenderWorld>();
  if (!world) clearScreen();
  if (world) {
    settings = &world->settings;
    light = world->lights().empty() ? nullptr : world->lights().front();
    prepareShadows(scene, *world);
    frameKey = std::to_string(settings->fog ? static_cast<int>(settings->fogMode) : -1) +
               (shadowsActive ? (softShadows ? "s" : "h") : "-");

    // Render-texture cameras first, so screen cameras can show what they drew; each group in depth order.
    std::vector<Camera*> cameras = world->cameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
      bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
      if (at != bt) return at;
      return a->depth < b->depth;
    });
    // The screen is cleared first unless the first camera on it clears all of it anyway (a full-screen clear
    // costs as much as drawing a layer of flat colour).
    auto firstOnScreen = std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) {
      return !c->targetTexture && c->isActiveAndEnabled();
    });
    bool coversScreen = firstOnScreen != cameras.end() && (*firstOnScreen)->clearColor &&
                        (*firstOnScreen)->viewport == Rect{0, 0, 1, 1};
    if (!coversScreen) clearScreen();
    for (Camera* camera : cameras)
      if (camera->isActiveAndEnabled()) drawCamera(*camera, *world, width, height);
  }
  currentTarget = nullptr;
  drawOverlay(scene, width, height);

  if (frame % 60 == 0) {
    meshes.collect(frame, idleFramesBeforeFree);
    textures.collect(frame, idleFramesBeforeFree);
    std::erase_if(particleBuffers, [&](const auto& entry) { return entry.second.lastUsedFrame + idleFramesBeforeFree < frame; });
    for (auto& map : variants)
      std::erase_if(map, [&](const auto& entry) { return entry.second.lastUsedFrame + idleFramesBeforeFree < frame; });
  }
  glBindVertexArray(0);
  state.vao = 0;
}

const Variant* GlRenderer::Impl::variantFor(const Material& m, bool particle, bool receiveShadows, bool smallFacets) {
  Variant& v = variants[(particle ? 1 : 0) + (receiveShadows ? 2 : 0) + (smallFacets ? 4 : 0)][&m];
  v.lastUsedFrame = frame;
  if (v.program && v.materialVersion == m.version() && v.shader == m.shader && v.queue == m.renderQueue &&
      v.frameKey == frameKey)
    return &v;

  const std::string& s = m.shader;
  bool lit = true, vertexColor = false, fog = true, water = false;
  if (s == shaders::unlit || s == shaders::transparent) {
    lit = false;
    vertexColor = true;
  } else if (s == shaders::ui) {
    lit = false;
    vertexColor = true;
    fog = false;
  } else if (s == shaders::vertexColor) {
    vertexColor = true;
  } else if (s == shaders::water) {
    vertexColor = water = true;
  }
  if (particle) {
    lit = water = false;
    vertexColor = true;
  }
  auto hasFloat = [&](const char* name) { return m.floats().count(name) > 0; };

  std::string defines;
  auto add = [&](const char* name) {
    defines += name;
    defines += ' ';
  };
  if (lit) add("LIT");
  if (water) add("WATER");
  if (vertexColor) add("VERTEX_COLOR");
  std::shared_ptr<Texture> texture = m.getTexture("_MainTex");
  if (texture) add("TEXTURE");
  else if (particle) add("PARTICLE");
  if (hasFloat("_ClipHeight")) {
    add("CLIP");
    if (m.isKeywordEnabled("_CLIP_BELOW")) add("CLIP_BELOW");
  }
  bool progress = hasFloat("_ProgressFadein") || hasFloat("_Progress");
  bool alphaOffset = hasFloat("_AlphaOffset"), fade = hasFloat("_FadeAlpha");
  if (progress) add("PROGRESS");
  if (alphaOffset) add("ALPHA_OFFSET");
  if (hasFloat("_GreyDistance")) add("GREY");
  if (fade) add("FADE");
  if (hasColorOrVector(m, "_GlowColor")) add("GLOW");
  if (hasFloat("_DangerLevel")) add("DANGER");
  if (progress || alphaOffset || fade || particle) add("ALPHA_CUT");
  if (fog && settings && settings->fog && !m.isKeywordEnabled("_NO_FOG")) {
    switch (settings->fogMode) {
      case FogMode::linear:
        add("FOG_LINEAR");
        if (smallFacets && lit) add("SMALL_FACETS");
        break;
      case FogMode::exponential: add("FOG_EXP"); break;
      case FogMode::exponentialSquared: add("FOG_EXP2"); break;
    }
  }
  if (lit && shadowsActive && receiveShadows && !m.isKeywordEnabled("_NO_SHADOWS")) {
    add("SHADOWS");
    if (softShadows) add("SHADOWS_SOFT");
  }
  bool litKind = s != shaders::unlit && s != shaders::transparent && s != shaders::ui;
  float cull = m.getFloat("_Cull", litKind && !particle ? 2.0f : 0.0f);
  v.cull = cull >= 1.5f ? Cull::back : (cull >= 0.5f ? Cull::front : Cull::none);
  if (lit && v.cull == Cull::none) add("TWO_SIDED");

  v.program = programs.get(ProgramKind::scene, defines);
  v.materialVersion = m.version();
  v.shader = m.shader;
  v.queue = m.renderQueue;
  v.frameKey = frameKey;
  v.texture = texture.get();
  v.blend = particle || m.renderQueue > transparentQueueStart || s == shaders::transparent || s == shaders::ui;
  return v.program ? &v : nullptr;
}

// Whether every triangle of a range is small next to the depth the fog takes to thicken (an eighth of it at most):
// then fogging corners instead of pixels is off by a few levels of colour at worst, where a facet crosses the
// fog's start or end.
bool GlRenderer::Impl::hasSmallFacets(const GpuMesh::Range& range, const Mat4& model) const {
  if (!settings || !settings->fog || settings->fogMode != FogMode::linear) return false;
  float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  return range.longestEdge * scale <= (settings->fogEndDistance - settings->fogStartDistance) / 8;
}

void GlRenderer::Impl::prepareShadows(Scene& scene, RenderWorld& world) {
  shadowsActive = false;
  if (!light || light->shadows == LightShadows::none || light->shadowStrength <= 0 || settings->shadowDistance <= 0)
    return;
  Camera* camera = Camera::main(scene);
  if (!camera) return;
  float nearDistance = camera->nearClipPlane;
  float farDistance = std::min(camera->farClipPlane, settings->shadowDistance);
  if (farDistance <= nearDistance) return;

  // A sphere around the part of the view that gets shadows; its size does not change as the camera turns.
  Vec3 corners[8];
  Vec3 center{0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    corners[i] = camera->viewportToWorldPoint({float(i & 1), float((i >> 1) & 1), (i & 4) ? farDistance : nearDistance});
    center += corners[i] / 8.0f;
  }
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, math::distance(c, center));
  radius = std::ceil(radius * 4.0f) / 4.0f;
  if (radius <= 0) return;

  Vec3 direction = math::normalized(light->direction());
  if (direction == Vec3{0, 0, 0}) return;
  Quat rotation = math::lookRotation(direction, std::fabs(direction.y) > 0.99f ? math::forward : math::up);
  Mat4 worldToLight = glm::scale(Mat4(1), Vec3{1, 1, -1}) * glm::inverse(math::trs({0, 0, 0}, rotation, {1, 1, 1}));
  // Whole texels: the shadow edges stay put while the camera moves.
  int size = options.shadowMapSize;
  float texel = 2 * radius / static_cast<float>(size);
  Vec3 c = Vec3(worldToLight * Vec4(center, 1));
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const float castersAbove = 100;  // tall scenery outside the view still throws shadows into it
  Mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - radius - castersAbove,
                               -c.z + radius);
  Mat4 lightViewProjection = projection * worldToLight;
  Mat4 toTexture = glm::translate(Mat4(1), Vec3{0.5f, 0.5f, 0.5f}) * glm::scale(Mat4(1), Vec3{0.5f, 0.5f, 0.5f});
  shadowMatrix = toTexture * lightViewProjection;
  shadowFadeEnd = farDistance;
  shadowFadeStart = farDistance * 0.8f;
  softShadows = light->shadows == LightShadows::soft;

  if (!shadowTexture) {
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      reportGlProblem("the shadow map cannot be drawn into; shadows are off");
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
    state.texture0 = shadowTexture;
  }

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  glViewport(0, 0, size, size);
  state.setDepthWrite(true);
  glClear(GL_DEPTH_BUFFER_BIT);
  drawShadowCasters(world, lightViewProjection);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  glActiveTexture(GL_TEXTURE0);
  shadowsActive = true;
}

void GlRenderer::Impl::drawShadowCasters(RenderWorld& world, const Mat4& lightViewProjection) {
  GlProgram* program = programs.get(ProgramKind::shadowDepth, "");
  if (!program) return;
  Frustum frustum = Frustum::of(lightViewProjection);
  state.useProgram(program->id);
  glUniformMatrix4fv(program->u.viewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
  state.setBlend(false);
  state.setDepthTest(true);
  // Casters draw both sides, pushed back a little so lit surfaces don't shadow themselves.
  state.setCull(Cull::none);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  for (Renderer* r : world.renderers()) {
    if (!r->castShadows || !r->isActiveAndEnabled()) continue;
    const Mesh* mesh = r->drawMesh();
    GpuMesh* gpu = mesh ? meshes.get(*mesh, frame) : nullptr;
    if (!gpu) continue;
    const Mat4& model = r->transform().localToWorldMatrix();
    if (!frustum.intersects(transformBounds(gpu->bounds, model))) continue;
    bool modelSet = false;
    for (size_t i = 0; i < r->sharedMaterials.size() && i < gpu->submeshes.size(); ++i) {
      const Material* m = r->sharedMaterials[i].get();
      if (!m || m->renderQueue > transparentQueueStart || m->shader == shaders::transparent ||
          m->shader == shaders::ui || m->shader == shaders::water)
        continue;
      const GpuMesh::Range& range = gpu->submeshes[i];
      if (range.count == 0) continue;
      if (!modelSet) {
        glUniformMatrix4fv(program->u.model, 1, GL_FALSE, &model[0][0]);
        modelSet = true;
      }
      state.bindVertexArray(gpu->vao);
      glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(range.offset) * sizeof(uint32_t)));
      ++stats.drawCalls;
      ++stats.shadowDrawCalls;
      stats.triangles += range.count / 3;
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::Impl::drawCamera(Camera& camera, RenderWorld& world, int width, int height) {
  int targetWidth = width, targetHeight = height;
  if (camera.targetTexture) {
    GpuTarget& target = textures.target(*camera.targetTexture, frame);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    targetWidth = target.width;
    targetHeight = target.height;
    currentTarget = camera.targetTexture.get();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    currentTarget = nullptr;
  }
  Rect r = camera.pixelRect();
  int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, targetWidth);
  int y0 = std::clamp(static_cast<int>(std::lround(r.y)), 0, targetHeight);
  int x1 = std::clamp(static_cast<int>(std::lround(r.xMax())), 0, targetWidth);
  int y1 = std::clamp(static_cast<int>(std::lround(r.yMax())), 0, targetHeight);
  if (x1 <= x0 || y1 <= y0) return;
  glViewport(x0, y0, x1 - x0, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  state.setDepthWrite(true);
  if (camera.clearColor) {
    Color b = camera.backgroundColor;
    glClearColor(b.r, b.g, b.b, b.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  ++cameraPass;
  viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  cameraPosition = camera.transform().position();
  cameraForward = camera.transform().forward();
  Frustum frustum = Frustum::of(viewProjection);

  opaque.clear();
  transparent.clear();
  collectRenderers(camera, world, frustum);
  collectParticles(camera, world);
  collectBlobShadows(world);
  // Opaque near to far: pixels hidden behind what is already drawn are rejected before they are shaded, and
  // shading is what a frame costs; program switches are cheap next to it.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.variant->program < b.variant->program;
  });
  std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.distance > b.distance;
  });
  for (const DrawItem& item : opaque) draw(item);
  for (const DrawItem& item : transparent) draw(item);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Impl::collectRenderers(Camera& camera, RenderWorld& world, const Frustum& frustum) {
  for (Renderer* r : world.renderers()) {
    if (!r->isActiveAndEnabled()) continue;
    int layer = r->object().layer();
    if (!((camera.cullingMask >> layer) & 1u)) continue;
    const Mesh* mesh = r->drawMesh();
    GpuMesh* gpu = mesh ? meshes.get(*mesh, frame) : nullptr;
    if (!gpu || gpu->submeshes.empty()) continue;
    const Mat4& model = r->transform().localToWorldMatrix();
    Bounds bounds = transformBounds(gpu->bounds, model);
    if (!frustum.intersects(bounds)) continue;
    Vec3 toCenter = bounds.center - cameraPosition;
    float distance = glm::dot(toCenter, toCenter);
    bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    // Slot i draws submesh i; slots past the last submesh draw it again (an extra pass, such as an outline).
    size_t slots = r->sharedMaterials.size();
    for (size_t i = 0; i < slots; ++i) {
      const Material* m = r->sharedMaterials[i].get();
      if (!m) continue;
      size_t submesh = std::min(i, gpu->submeshes.size() - 1);
      GpuMesh::Range range = gpu->submeshes[submesh];
      if (range.count == 0) continue;
      const Variant* v = variantFor(*m, false, r->receiveShadows, hasSmallFacets(range, model));
      if (!v) continue;
      if (!v->blend && slots == 1 && mesh->submeshes.size() == 1 && mesh->vertices.size() <= 256) {
        smallPieces.push_back({mesh, gpu, m, v, model, distance});
        continue;
      }
      DrawItem item{gpu, range, m, v, model, mirrored, distance, r->sortingOrder};
      (v->blend ? transparent : opaque).push_back(item);
    }
  }
  mergeSmallPieces();
}

void GlRenderer::Impl::mergeSmallPieces() {
  // Each draw costs the driver about as much as a few hundred vertices moved on the CPU: small pieces of one
  // material (the passengers of a colour, say) are moved into world space here and drawn together.
  std::sort(smallPieces.begin(), smallPieces.end(), [](const SmallPiece& a, const SmallPiece& b) {
    return a.variant != b.variant ? a.variant < b.variant : a.material < b.material;
  });
  size_t batchesUsed = 0;
  for (size_t first = 0; first < smallPieces.size();) {
    size_t last = first + 1;
    while (last < smallPieces.size() && smallPieces[last].variant == smallPieces[first].variant &&
           smallPieces[last].material == smallPieces[first].material)
      ++last;
    const SmallPiece& lead = smallPieces[first];
    if (last - first == 1) {
      bool mirrored = glm::determinant(glm::mat3(lead.model)) < 0;
      opaque.push_back(DrawItem{lead.gpu, lead.gpu->submeshes[0], lead.material, lead.variant, lead.model, mirrored,
                                lead.distance, 0});
      first = last;
      continue;
    }
    if (smallBatches.size() <= batchesUsed) smallBatches.push_back(std::make_unique<Mesh>());
    Mesh& merged = *smallBatches[batchesUsed++];
    merged.dynamic = true;
    merged.vertices.clear();
    merged.normals.clear();
    merged.colors.clear();
    merged.uv.clear();
    std::vector<uint32_t>& indices = merged.triangles(0);
    indices.clear();
    float nearest = lead.distance;
    for (size_t k = first; k < last; ++k) {
      const SmallPiece& piece = smallPieces[k];
      const Mesh& m = *piece.mesh;
      size_t n = m.vertices.size();
      glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(piece.model)));
      bool mirrored = glm::determinant(glm::mat3(piece.model)) < 0;
      uint32_t base = static_cast<uint32_t>(merged.vertices.size());
      for (size_t v = 0; v < n; ++v) {
        merged.vertices.push_back(math::transformPoint(piece.model, m.vertices[v]));
        merged.normals.push_back(m.normals.size() == n ? normalMatrix * m.normals[v] : Vec3{0, 1, 0});
        merged.colors.push_back(m.colors.size() == n ? m.colors[v] : Color::white());
        merged.uv.push_back(m.uv.size() == n ? m.uv[v] : Vec2{0, 0});
      }
      const std::vector<uint32_t>& list = m.submeshes[0];
      for (size_t t = 0; t + 2 < list.size(); t += 3) {
        uint32_t a = list[t], b = list[t + 1], c = list[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        if (mirrored) std::swap(b, c);  // in world space the winding must read the same for every piece
        indices.insert(indices.end(), {base + a, base + b, base + c});
      }
      nearest = std::min(nearest, piece.distance);
    }
    merged.markChanged();
    if (GpuMesh* gpu = meshes.get(merged, frame))
      opaque.push_back(DrawItem{gpu, gpu->submeshes[0], lead.material, lead.variant, Mat4(1), false, nearest, 0});
    first = last;
  }
  smallPieces.clear();
}

void GlRenderer::Impl::collectParticles(Camera& camera, RenderWorld& world) {
  Vec3 right = camera.transform().right(), up = camera.transform().up();
  for (ParticleSystem* system : world.particleSystems()) {
    if (!system->isActiveAndEnabled() || system->particleCount() == 0) continue;
    if (!((camera.cullingMask >> system->object().layer()) & 1u)) continue;
    ParticleBuffer& buffer = particleBuffers[system];
    buffer.lastUsedFrame = frame;
    Mesh& mesh = buffer.mesh;
    mesh.dynamic = true;
    mesh.vertices.clear();
    mesh.colors.clear();
    mesh.uv.clear();
    std::vector<uint32_t>& indices = mesh.triangles(0);
    indices.clear();
    const Mat4& local = system->transform().localToWorldMatrix();
    for (const Particle& p : system->particles()) {
      float t = p.lifetime > 0 ? math::clamp01(p.age / p.lifetime) : 1.0f;
      float half = 0.5f * p.size * math::lerpUnclamped(1.0f, system->endSizeScale, t);
      Color color = math::lerp(p.color, system->endColor, t);
      Vec3 center = system->simulateInWorldSpace ? p.position : math::transformPoint(local, p.position);
      uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
      mesh.vertices.push_back(center + (-right - up) * half);
      mesh.vertices.push_back(center + (right - up) * half);
      mesh.vertices.push_back(center + (right + up) * half);
      mesh.vertices.push_back(center + (-right + up) * half);
      for (Vec2 uv : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        mesh.uv.push_back(uv);
        mesh.colors.push_back(color);
      }
      for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(base + i);
    }
    mesh.markChanged();
    GpuMesh* gpu = meshes.get(mesh, frame);
    if (!gpu) continue;
    const Material* m = system->material ? system->material.get() : defaultParticleMaterial.get();
    const Variant* v = variantFor(*m, true, false);
    if (!v) continue;
    Vec3 toCenter = transformBounds(gpu->bounds, Mat4(1)).center - cameraPosition;
    transparent.push_back(DrawItem{gpu, gpu->submeshes[0], m, v, Mat4(1), false, glm::dot(toCenter, toCenter),
                                   0});
  }
}

void GlRenderer::Impl::collectBlobShadows(RenderWorld& world) {
  if (world.blobShadows().empty()) return;
  Mesh& mesh = blobMesh;
  mesh.dynamic = true;
  mesh.vertices.clear();
  mesh.colors.clear();
  mesh.uv.clear();
  std::vector<uint32_t>& indices = mesh.triangles(0);
  indices.clear();
  Vec3 along = light ? math::normalized(light->direction()) : Vec3{0, -1, 0};
  if (along.y > -0.25f) along = math::normalized(Vec3{along.x, 0, along.z} * 0.97f + Vec3{0, -0.25f, 0});
  for (BlobShadow* blob : world.blobShadows()) {
    if (!blob->isActiveAndEnabled()) continue;
    Vec3 p = blob->transform().position();
    float height = p.y - blob->groundHeight;
    float k = blob->fadeHeight > 0 ? math::clamp01(height / blob->fadeHeight) : 0.0f;
    float alpha = math::clamp01(blob->strength) * (1 - k);
    if (height < -0.5f || alpha <= 0.004f) continue;
    // Where the light's ray through the object meets the ground; higher objects throw softer, wider shadows.
    Vec3 c = p + along * (std::max(height, 0.0f) / -along.y);
    Vec3 scale = blob->transform().lossyScale();
    float r = blob->radius * std::max(std::fabs(scale.x), std::fabs(scale.z)) * (1 + 0.6f * k);
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    float y = blob->groundHeight;
    for (Vec3 corner : {Vec3{-r, 0, -r}, Vec3{-r, 0, r}, Vec3{r, 0, r}, Vec3{r, 0, -r}})
      mesh.vertices.push_back(Vec3{c.x, y, c.z} + corner);
    for (Vec2 uv : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}}) {
      mesh.uv.push_back(uv);
      mesh.colors.push_back(Color{0, 0, 0, alpha});
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  }
  if (indices.empty()) return;
  mesh.markChanged();
  GpuMesh* gpu = meshes.get(mesh, frame);
  const Variant* v = gpu ? variantFor(*blobMaterial, true, false) : nullptr;
  if (v) transparent.push_back(DrawItem{gpu, gpu->submeshes[0], blobMaterial.get(), v, Mat4(1), false, 0, 0});
}

void GlRenderer::Impl::setCameraUniforms(GlProgram& p) {
  const ProgramUniforms& u = p.u;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3f(u.cameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
  glUniform3f(u.cameraForward, cameraForward.x, cameraForward.y, cameraForward.z);
  glUniform1f(u.time, settings ? settings->shaderTime : 0.0f);
  if (u.lightDirection >= 0) {
    Vec3 towardsLight = light ? -math::normalized(light->direction()) : Vec3{0, 1, 0};
    Color c = light ? light->color : Color::black();
    float intensity = light ? light->intensity : 0.0f;
    glUniform3f(u.lightDirection, towardsLight.x, towardsLight.y, towardsLight.z);
    glUniform3f(u.lightColor, c.r * intensity, c.g * intensity, c.b * intensity);
    Color a = settings ? settings->ambientLight : Color::black();
    glUniform3f(u.ambient, a.r, a.g, a.b);
  }
  if (u.fogParams >= 0) {
    Color f = settings->fogColor;
    glUniform4f(u.fogColor, f.r, f.g, f.b, f.a);
    glUniform3f(u.fogParams, settings->fogStartDistance, settings->fogEndDistance, settings->fogDensity);
  }
  if (u.shadowMatrix >= 0) {
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, &shadowMatrix[0][0]);
    glUniform4f(u.shadowParams, 0.0004f, light ? math::clamp01(light->shadowStrength) : 0.0f, shadowFadeStart,
                shadowFadeEnd);
    float texel = 1.0f / static_cast<float>(options.shadowMapSize);
    glUniform2f(u.shadowTexel, texel, texel);
  }
  p.cameraPass = cameraPass;
}

void GlRenderer::Impl::setMaterialUniforms(GlProgram& p, const Material& m) {
  const ProgramUniforms& u = p.u;
  Vec4 color = colorOrVector(m, "_Color", Vec4{1, 1, 1, 1});
  glUniform4f(u.color, color.x, color.y, color.z, color.w);
  glUniform1f(u.verticalTextureScale, m.getFloat("_VerticalTextureScale", 1));
  if (u.waveSpeed >= 0) glUniform1f(u.waveSpeed, m.getFloat("_WaveSpeed", 1));
  if (u.clipHeight >= 0) glUniform1f(u.clipHeight, m.getFloat("_ClipHeight"));
  if (u.progress >= 0)
    glUniform1f(u.progress, m.floats().count("_ProgressFadein") ? m.getFloat("_ProgressFadein") : m.getFloat("_Progress", 1));
  if (u.alphaOffset >= 0) glUniform1f(u.alphaOffset, m.getFloat("_AlphaOffset"));
  if (u.greyDistance >= 0) {
    Vec4 origin = colorOrVector(m, "_GreyOrigin", Vec4{0, 0, 0, 0});
    glUniform4f(u.greyOrigin, origin.x, origin.y, origin.z, origin.w);
    glUniform1f(u.greyDistance, m.getFloat("_GreyDistance"));
  }
  if (u.fadeAlpha >= 0) glUniform1f(u.fadeAlpha, m.getFloat("_FadeAlpha", 1));
  if (u.glowColor >= 0) {
    Vec4 glow = colorOrVector(m, "_GlowColor", Vec4{0, 0, 0, 0});
    glUniform4f(u.glowColor, glow.x, glow.y, glow.z, glow.w);
  }
  if (u.dangerLevel >= 0) {
    Vec4 dark = colorOrVector(m, "_DarkColor", Vec4{0, 0, 0, 1});
    glUniform4f(u.darkColor, dark.x, dark.y, dark.z, dark.w);
    glUniform1f(u.dangerLevel, m.getFloat("_DangerLevel"));
  }
  p.material = &m;
  p.materialVersion = m.version();
}

void GlRenderer::Impl::draw(const DrawItem& item) {
  GlProgram& p = *item.variant->program;
  state.useProgram(p.id);
  if (p.cameraPass != cameraPass) setCameraUniforms(p);
  if (p.material != item.material || p.materialVersion != item.material->version())
    setMaterialUniforms(p, *item.material);
  if (item.variant->texture) {
    const Texture* t = item.variant->texture;
    state.bindTexture0(t == currentTarget ? textures.white() : textures.texture(*t, frame));
  }
  glUniformMatrix4fv(p.u.model, 1, GL_FALSE, &item.model[0][0]);
  if (p.u.normalMatrix >= 0) {
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(p.u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
  }
  state.setBlend(item.variant->blend);
  state.setDepthWrite(!item.variant->blend);
  state.setDepthTest(true);
  state.setCull(item.variant->cull);
  // A mirroring transform turns the winding round.
  state.setFrontFace(item.mirrored ? GL_CCW : GL_CW);
  state.bindVertexArray(item.mesh->vao);
  glDrawElements(GL_TRIANGLES, item.range.count, GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(item.range.offset) * sizeof(uint32_t)));
  ++stats.drawCalls;
  stats.triangles += item.range.count / 3;
}

void GlRenderer::Impl::drawOverlay(Scene& scene, int width, int height) {
  OverlayList* overlay = scene.findService<OverlayList>();
  if (!overlay || overlay->batches().empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  state.setDepthTest(false);
  state.setDepthWrite(false);
  state.setBlend(true);
  state.setCull(Cull::none);
  bool scissor = false;
  const std::vector<OverlayBatch>& batches = overlay->batches();
  size_t runsUsed = 0;
  for (size_t first = 0; first < batches.size();) {
    // Neighbouring batches that draw alike go out as one draw, their tints baked into the vertex colours:
    // an interface of many small labels then costs a handful of draws, in the same order.
    const OverlayBatch& batch = batches[first];
    auto alike = [&](const OverlayBatch& b) {
      return b.texture == batch.texture && b.alphaOnlyTexture == batch.alphaOnlyTexture && b.clipped == batch.clipped &&
             (!b.clipped || b.clip == batch.clip);
    };
    size_t last = first + 1;
    while (last < batches.size() && alike(batches[last])) ++last;
    const Mesh* mesh = batch.mesh;
    Color tint = batch.tint;
    if (last - first > 1) {
      if (overlayRuns.size() <= runsUsed) overlayRuns.push_back(std::make_unique<Mesh>());
      Mesh& merged = *overlayRuns[runsUsed++];
      merged.dynamic = true;
      merged.vertices.clear();
      merged.colors.clear();
      merged.uv.clear();
      std::vector<uint32_t>& indices = merged.triangles(0);
      indices.clear();
      for (size_t i = first; i < last; ++i) {
        const Mesh* m = batches[i].mesh;
        if (!m) continue;
        Color t = batches[i].tint;
        uint32_t base = static_cast<uint32_t>(merged.vertices.size());
        size_t n = m->vertices.size();
        for (size_t v = 0; v < n; ++v) {
          merged.vertices.push_back(m->vertices[v]);
          Color c = m->colors.size() == n ? m->colors[v] : Color::white();
          merged.colors.push_back({c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a});
          merged.uv.push_back(m->uv.size() == n ? m->uv[v] : Vec2{0, 0});
        }
        for (const auto& list : m->submeshes)
          for (uint32_t index : list) indices.push_back(index < n ? base + index : base);
      }
      merged.markChanged();
      mesh = &merged;
      tint = Color::white();
    }
    first = last;
    if (!mesh) continue;
    GpuMesh* gpu = meshes.get(*mesh, frame);
    if (!gpu) continue;
    const char* defines = !batch.texture ? "" : (batch.alphaOnlyTexture ? "TEXTURE ALPHA_ONLY " : "TEXTURE ");
    GlProgram* p = programs.get(ProgramKind::overlay, defines);
    if (!p) continue;
    state.useProgram(p->id);
    glUniform2f(p->u.screenSize, static_cast<float>(width), static_cast<float>(height));
    glUniform4f(p->u.tint, tint.r, tint.g, tint.b, tint.a);
    if (batch.texture) state.bindTexture0(textures.texture(*batch.texture, frame));
    if (batch.clipped) {
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
      int x0 = static_cast<int>(std::floor(batch.clip.x)), y0 = static_cast<int>(std::floor(batch.clip.y));
      int x1 = static_cast<int>(std::ceil(batch.clip.xMax())), y1 = static_cast<int>(std::ceil(batch.clip.yMax()));
      glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    state.bindVertexArray(gpu->vao);
    for (const GpuMesh::Range& range : gpu->submeshes) {
      if (range.count == 0) continue;
      glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(range.offset) * sizeof(uint32_t)));
      ++stats.drawCalls;
      stats.triangles += range.count / 3;
    }
  }
  if (scissor) glDisable(GL_SCISSOR_TEST);
}
