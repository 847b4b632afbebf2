/*
 * Fits an orthographic light view around the near part of the main camera's view, then renders the
 * casters' depth into a texture for later shadow comparisons. prepare does the fitting and stores
 * the matrix, fade range and softness that the accessors hand out. It calls makeTargets the first
 * time a map is needed and drawCasters on each frame that gets one. State that the shared
 * StateCache tracks is changed through it or reported to it, so that its skipped calls stay
 * correct.
 */
#include "engine/render/gl/gl_shadows.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_culling.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowMap::prepare(Scene& scene, RenderWorld& world, const Light* light, GlDevice& gpu) {
  // Set again only on the last line, so every early return means no shadows this frame, while the
  // other fields may keep older values.
  active_ = false;
  const RenderSettings& settings = world.settings;
  if (!light || light->shadows == LightShadows::none || light->shadowStrength <= 0 || settings.shadowDistance <= 0)
    return;
  Camera* camera = Camera::main(scene);
  if (!camera) return;
  float nearDistance = camera->nearClipPlane;
  float farDistance = std::min(camera->farClipPlane, settings.shadowDistance);
  if (farDistance <= nearDistance) return;

  // A sphere around the part of the view that gets shadows; its size does not change as the camera turns.
  Vec3 corners[8];
  Vec3 center{0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: bit 0 right, bit 1 top, bit 2 far. So i = 5 is the bottom
    // right corner at farDistance.
    corners[i] = camera->viewportToWorldPoint({float(i & 1), float((i >> 1) & 1), (i & 4) ? farDistance : nearDistance});
    center += corners[i] / 8.0f;
  }
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, math::distance(c, center));
  // Rounding up to quarter units absorbs small float differences between frames, which would
  // otherwise change the texel size: 10.1 becomes 10.25.
  radius = std::ceil(radius * 4.0f) / 4.0f;
  if (radius <= 0) return;

  Vec3 direction = math::normalized(light->direction());
  if (direction == Vec3{0, 0, 0}) return;
  // An up vector nearly parallel to the light's direction gives no usable rotation, so a steep
  // light takes forward instead.
  Quat rotation = math::lookRotation(direction, std::fabs(direction.y) > 0.99f ? math::forward : math::up);
  // Rotation only, without a position, so the texel grid below stays anchored to the world. The z
  // flip is there because glm::ortho looks along -z.
  Mat4 worldToLight = glm::scale(Mat4(1), Vec3{1, 1, -1}) * glm::inverse(math::trs({0, 0, 0}, rotation, {1, 1, 1}));
  // Whole texels: the shadow edges stay put while the camera moves.
  float texel = 2 * radius / static_cast<float>(size_);
  Vec3 c = Vec3(worldToLight * Vec4(center, 1));
  // With size_ 2048 and radius 16 a texel is 1/64 unit, so 3.02 snaps down to 3.015625.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const float castersAbove = 100;  // tall scenery outside the view still throws shadows into it
  // Depth along the light is -z here. With c.z = -50 and radius 20 the range runs from -70 to 70:
  // the sphere's 30 to 70, plus 100 towards the light.
  Mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - radius - castersAbove,
                               -c.z + radius);
  Mat4 lightViewProjection = projection * worldToLight;
  // Clip space runs from -1 to 1 and texture space from 0 to 1, depth included, hence half the
  // scale and a shift by half.
  Mat4 toTexture = glm::translate(Mat4(1), Vec3{0.5f, 0.5f, 0.5f}) * glm::scale(Mat4(1), Vec3{0.5f, 0.5f, 0.5f});
  worldToTexture_ = toTexture * lightViewProjection;
  fadeEnd_ = farDistance;
  fadeStart_ = farDistance * 0.8f;
  soft_ = light->shadows == LightShadows::soft;
  // texture_ stays set even when the framebuffer is incomplete, so a failure is remembered in
  // unusable_ and not tried again.
  if (!texture_) unusable_ = !makeTargets(gpu);
  if (unusable_) return;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // glClear obeys the depth mask: with depth writes off the old map would stay.
  gpu.state.setDepthWrite(true);
  glClear(GL_DEPTH_BUFFER_BIT);
  drawCasters(world, lightViewProjection, gpu);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Unit 0 has to be active again, since the cache tracks unit 0 only and skips calls for a
  // texture it believes is bound.
  glActiveTexture(GL_TEXTURE0);
  active_ = true;
}

bool ShadowMap::makeTargets(GlDevice& gpu) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The bind above went past the cache; untold, it could skip rebinding the texture it last saw on
  // unit 0.
  gpu.state.texture0BoundElsewhere(texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of a depth comparison instead of the depth, so GL_LINEAR blends
  // pass and fail results, not depths.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, so drawing and reading colour are both turned off.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) reportGlProblem("the shadow map cannot be drawn into; shadows are off");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

void ShadowMap::drawCasters(RenderWorld& world, const Mat4& lightViewProjection, GlDevice& gpu) {
  GlProgram* program = gpu.programs.get(ProgramKind::shadowDepth, "");
  if (!program) return;
  // Culls against the light's box, not the camera's view, so casters the camera cannot see still
  // count.
  Frustum frustum = Frustum::of(lightViewProjection);
  StateCache& state = gpu.state;
  state.useProgram(program->id);
  glUniformMatrix4fv(program->u.viewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
  state.setBlend(false);
  state.setStencil({});
  state.setDepthTest(true);
  // Casters draw both sides, pushed back a little so lit surfaces don't shadow themselves.
  state.setCull(Cull::none);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The first factor grows with a triangle's depth slope, the second is a constant number of
  // smallest depth steps.
  glPolygonOffset(1.5f, 3.0f);
  for (Renderer* r : world.renderers()) {
    if (!r->castShadows || !r->isActiveAndEnabled()) continue;
    const Mesh* mesh = r->drawMesh();
    GpuMesh* gpuMesh = mesh ? gpu.meshes.get(*mesh, gpu.frame) : nullptr;
    if (!gpuMesh) continue;
    const Mat4& model = r->transform().localToWorldMatrix();
    if (!frustum.intersects(transformBounds(gpuMesh->bounds, model))) continue;
    // The matrix is sent at most once per renderer, and not at all if none of its submeshes casts.
    bool modelSet = false;
    for (size_t i = 0; i < r->sharedMaterials.size() && i < gpuMesh->submeshes.size(); ++i) {
      const Material* m = r->sharedMaterials[i].get();
      // Materials queued exactly at transparentQueueStart still cast; only later ones are left
      // out.
      if (!m || m->renderQueue > transparentQueueStart || m->shader == shaders::transparent ||
          m->shader == shaders::ui || m->shader == shaders::water || m->shader == shaders::stencilMask)
        continue;
      const GpuMesh::Range& range = gpuMesh->submeshes[i];
      if (range.count == 0) continue;
      if (!modelSet) {
        glUniformMatrix4fv(program->u.model, 1, GL_FALSE, &model[0][0]);
        modelSet = true;
      }
      state.bindVertexArray(gpuMesh->vao);
      gpu.drawRange(range);
      ++gpu.stats.shadowDrawCalls;
    }
  }
  // The cache does not track polygon offset, so it must be turned off here or later draws would be
  // shifted too.
  glDisable(GL_POLYGON_OFFSET_FILL);
}
