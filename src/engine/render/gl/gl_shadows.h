#pragma once
// The directional light's shadow map: the depth of every shadow caster seen from the light, over a sphere around
// the part of the main camera's view that receives shadows. Drawn once a frame before the cameras; the scene
// shaders sample it on texture unit 1.
#include "engine/math.h"
#include "engine/render/gl/gl.h"

class Light;
class RenderWorld;
class Scene;
struct GlDevice;

class ShadowMap {
 public:
  explicit ShadowMap(int size) : size_(size) {}
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Draws this frame's map; active() tells whether there is one (the light casts shadows and a camera looks).
  void prepare(Scene& scene, RenderWorld& world, const Light* light, GlDevice& gpu);

  bool active() const { return active_; }
  bool soft() const { return soft_; }
  const Mat4& worldToTexture() const { return worldToTexture_; }  // world to the map's [0, 1] cube
  float fadeStart() const { return fadeStart_; }  // view depths over which shadows fade out
  float fadeEnd() const { return fadeEnd_; }
  int size() const { return size_; }  // texels a side

 private:
  bool makeTargets(GlDevice& gpu);
  void drawCasters(RenderWorld& world, const Mat4& lightViewProjection, GlDevice& gpu);

  int size_;
  bool active_ = false, soft_ = false;
  bool unusable_ = false;  // the driver cannot draw into the map
  Mat4 worldToTexture_{1};
  float fadeStart_ = 0, fadeEnd_ = 0;
  GLuint framebuffer_ = 0, texture_ = 0;
};
