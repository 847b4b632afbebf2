/*
 * Draws a scene's frame: shadows first, then each active camera's draw list, then the overlay.
 * Impl::render waits for the previous frame's fence, prepares the frame-wide state and calls
 * drawCamera for the cameras in order; that sets up the target and view, has the draw list
 * gathered, and passes its items to draw(). Uniforms stay stored in a GL program, so each program
 * carries stamps of the camera pass and material last written to it, and draw() uploads again only
 * when a stamp differs. A GL context must be current throughout.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_draw_list.h"
#include "engine/render/gl/gl_overlay.h"
#include "engine/render/gl/gl_shadows.h"
#include "engine/render/gl/gl_variants.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_world.h"
#include "engine/render/texture.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace {

constexpr uint64_t idleFramesBeforeFree = 300;

}  // namespace

struct GlRenderer::Impl {
  // Must stay ahead of variants and drawList: both are constructed with references into it, and
  // members are built in declaration order and destroyed in reverse.
  GlDevice gpu;
  ShaderVariants variants{gpu.programs};
  DrawList drawList{gpu.meshes, variants};
  ShadowMap shadows;
  OverlayPass overlay;

  // Frame-wide.
  const RenderSettings* settings = nullptr;
  // The world's first light, or null when it has none. Like settings it is borrowed from the world
  // and set anew for each frame that has one.
  const Light* light = nullptr;
  const Texture* currentTarget = nullptr;  // the render texture being drawn, never sampled meanwhile

  // The camera being drawn.
  uint64_t cameraPass = 0;
  CameraView view;

  GLsync lastFrameDone = nullptr;  // signalled when the GPU has drawn the last frame

  explicit Impl(Options o) : shadows(o.shadowMapSize) {}
  // Deletes a GL object, so the renderer must go while its context is still current.
  ~Impl() {
    if (lastFrameDone) glDeleteSync(lastFrameDone);
  }

  void render(Scene& scene, int width, int height);
  void drawCamera(Camera& camera, RenderWorld& world, int width, int height);
  void draw(const DrawItem& item);
  void setCameraUniforms(GlProgram& p);
  void setMaterialUniforms(GlProgram& p, const Variant& v, const Material& m);
};

GlRenderer::GlRenderer(Options options) : impl_(std::make_unique<Impl>(options)) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(Scene& scene, int width, int height) { impl_->render(scene, width, height); }
const RenderStats& GlRenderer::lastStats() const { return impl_->gpu.stats; }

void GlRenderer::finish() const { glFinish(); }

std::vector<uint8_t> GlRenderer::readPixels(int width, int height) const {
  // Four bytes per pixel, widened before multiplying so that large sizes don't overflow int. GL
  // returns the bottom row first.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

std::vector<uint8_t> GlRenderer::readTarget(const Texture& target) const {
  const GpuTarget* t = impl_->gpu.textures.findTarget(target);
  // A texture without a GPU target gives an empty result, not an error. Otherwise the size comes
  // from the target itself, and the default framebuffer is bound again afterwards.
  if (!t) return {};
  std::vector<uint8_t> pixels(static_cast<size_t>(t->width) * t->height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

void GlRenderer::Impl::render(Scene& scene, int width, int height) {
  // A frame is drawn only once the one before it is done. A software rasteriser otherwise queues frame after
  // frame while the game runs ahead, each holding its triangles sorted into screen tiles: at 1280 × 720 that
  // was a third of the windowed game's memory. One frame still draws while the next one's logic runs.
  if (lastFrameDone) {
    // The flush bit makes sure the fence has reached the GPU, as waiting for an unsent one could
    // only time out. The result isn't looked at: after a timeout the frame goes ahead all the
    // same.
    glClientWaitSync(lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);  // a second at most, in ns
    glDeleteSync(lastFrameDone);
    lastFrameDone = nullptr;
  }
  uint64_t frame = ++gpu.frame;
  gpu.stats = {};
  gpu.state.reset();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  // Depth and stencil share their words: clearing both is a plain fill, clearing depth alone a read-modify-write
  // of every pixel (twice the cost of the whole clear in a software rasteriser).
  auto clearScreen = [] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  };

  // A true result means the programs have been deleted. The variants point to them, so they must
  // be dropped before anything is drawn.
  if (gpu.programs.useFeatures(scene.engine().findShared<ShaderFeatures>())) variants.clear();
  RenderWorld* world = scene.findService<RenderWorld>();
  if (!world) clearScreen();
  if (world) {
    settings = &world->settings;
    light = world->lights().empty() ? nullptr : world->lights().front();
    shadows.prepare(scene, *world, light, gpu);
    // Comes after shadows.prepare(), since the variants depend on whether shadows are active and
    // soft this frame.
    variants.beginFrame({settings, shadows.active(), shadows.soft()}, frame);

    // Render-texture cameras first, so screen cameras can show what they drew; each group in depth order.
    std::vector<Camera*> cameras = world->cameras();
    // Sorts a copy, leaving the world's own list alone; cameras of equal depth keep their order.
    // Texture cameras of depth 5 and 1 and a screen camera of depth 0 are drawn as texture 1,
    // texture 5, screen 0.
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
  overlay.draw(scene, width, height, gpu);

  // Idle resources are looked for on every 60th frame only. A particle mesh last used in frame 10
  // has been idle for 290 frames at frame 300 and stays; the sweep at frame 360 frees it.
  if (frame % 60 == 0) {
    gpu.meshes.collect(frame, idleFramesBeforeFree);
    gpu.textures.collect(frame, idleFramesBeforeFree);
    drawList.collectIdle(frame, idleFramesBeforeFree);
    variants.collect(idleFramesBeforeFree);
  }
  // This bind goes past the state cache, so the cache is told of it; otherwise it would go on
  // believing the last mesh's vertex array was bound.
  glBindVertexArray(0);
  gpu.state.vertexArrayBoundElsewhere(0);
  // Marks the end of this frame's commands; the next render() waits on it.
  lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderer::Impl::drawCamera(Camera& camera, RenderWorld& world, int width, int height) {
  gpu.state.setColorWrite(true);  // for the clears
  gpu.state.setStencil({});
  int targetWidth = width, targetHeight = height;
  if (camera.targetTexture) {
    GpuTarget& target = gpu.textures.target(*camera.targetTexture, gpu.frame);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    targetWidth = target.width;
    targetHeight = target.height;
    currentTarget = camera.targetTexture.get();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    currentTarget = nullptr;
  }
  Rect r = camera.pixelRect();
  // Rounds edges, not sizes, so that neighbouring views meet without a gap: an edge at 640.5
  // becomes 641 for both. Clamping to the target can leave nothing, and the camera is then
  // skipped.
  int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, targetWidth);
  int y0 = std::clamp(static_cast<int>(std::lround(r.y)), 0, targetHeight);
  int x1 = std::clamp(static_cast<int>(std::lround(r.xMax())), 0, targetWidth);
  int y1 = std::clamp(static_cast<int>(std::lround(r.yMax())), 0, targetHeight);
  if (x1 <= x0 || y1 <= y0) return;
  glViewport(x0, y0, x1 - x0, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
  // glClear ignores the viewport but obeys the scissor; without it one camera's clear would wipe
  // the whole target.
  glScissor(x0, y0, x1 - x0, y1 - y0);
  // glClear obeys the depth mask too, and the last item of an earlier camera may have switched
  // depth writes off.
  gpu.state.setDepthWrite(true);
  if (camera.clearColor) {
    Color b = camera.backgroundColor;
    glClearColor(b.r, b.g, b.b, b.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  // Makes the stamp of every program out of date, so each gets this camera's uniforms at its first
  // draw. New programs hold 0, which no pass uses as counting starts at 1.
  ++cameraPass;
  // Read from right to left: world to camera, then camera to clip space.
  view.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  view.position = camera.transform().position();
  view.forward = camera.transform().forward();
  view.right = camera.transform().right();
  view.up = camera.transform().up();
  view.cullingMask = camera.cullingMask;
  drawList.collect(view, world, light, gpu.frame);
  for (const DrawItem& item : drawList.opaque()) draw(item);
  for (const DrawItem& item : drawList.transparent()) draw(item);
  glDisable(GL_SCISSOR_TEST);
}

// Writes to the program in use, so `p` must be bound first. Groups the variant lacks are skipped
// by testing one location of each.
void GlRenderer::Impl::setCameraUniforms(GlProgram& p) {
  const ProgramUniforms& u = p.u;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
  glUniform3f(u.cameraPosition, view.position.x, view.position.y, view.position.z);
  glUniform3f(u.cameraForward, view.forward.x, view.forward.y, view.forward.z);
  glUniform1f(u.time, settings ? settings->shaderTime : 0.0f);
  if (u.lightDirection >= 0) {
    // The shader is given the direction towards the light, hence the minus. Without a light it
    // points up and the light colour is black, which leaves the ambient light.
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
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, &shadows.worldToTexture()[0][0]);
    glUniform4f(u.shadowParams, 0.0004f, light ? math::clamp01(light->shadowStrength) : 0.0f, shadows.fadeStart(),
                shadows.fadeEnd());
    // The size of one shadow map texel in texture coordinates: 1/1024 for a map of 1024.
    float texel = 1.0f / static_cast<float>(shadows.size());
    glUniform2f(u.shadowTexel, texel, texel);
  }
  p.cameraPass = cameraPass;
}

void GlRenderer::Impl::setMaterialUniforms(GlProgram& p, const Variant& v, const Material& m) {
  // The values and locations were worked out with the variant; the material itself only provides
  // the stamp that draw() compares.
  for (const UniformValue& u : v.uniforms) {
    if (u.isVector)
      glUniform4f(u.location, u.value.x, u.value.y, u.value.z, u.value.w);
    else
      glUniform1f(u.location, u.value.x);
  }
  p.material = &m;
  p.materialVersion = m.version();
}

void GlRenderer::Impl::draw(const DrawItem& item) {
  GlProgram& p = *item.variant->program;
  StateCache& state = gpu.state;
  state.useProgram(p.id);
  if (p.cameraPass != cameraPass) setCameraUniforms(p);
  // Compares the version as well as the address, so a material changed since its last upload is
  // sent again. A run of items with one program and material uploads once.
  if (p.material != item.material || p.materialVersion != item.material->version())
    setMaterialUniforms(p, *item.variant, *item.material);
  if (item.variant->texture) {
    const Texture* t = item.variant->texture;
    // Sampling a texture while drawing into it is undefined in GL, so an object showing the
    // current target gets plain white instead.
    state.bindTexture0(t == currentTarget ? gpu.textures.white() : gpu.textures.texture(*t, gpu.frame));
  }
  glUniformMatrix4fv(p.u.model, 1, GL_FALSE, &item.model[0][0]);
  if (p.u.normalMatrix >= 0) {
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1)
    // the normal (1, 1, 0) becomes (0.5, 1, 0). It costs an inversion per draw, so it is done only
    // for programs that read it.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(p.u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
  }
  state.setBlend(item.variant->blend);
  state.setDepthWrite(item.variant->writesDepth);
  state.setColorWrite(item.variant->writesColor);
  state.setStencil(item.variant->stencil);
  state.setDepthTest(true);
  state.setCull(item.variant->cull);
  // A mirroring transform turns the winding round.
  state.setFrontFace(item.mirrored ? GL_CCW : GL_CW);
  state.bindVertexArray(item.mesh->vao);
  gpu.drawRange(item.range);
}
