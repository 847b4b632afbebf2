#pragma once
// Everything a drawing backend needs from one scene: the enabled renderers, cameras, lights, particle systems and
// blob shadows, and the scene's fog, ambient light and shadow settings. Components add themselves while enabled.
#include <algorithm>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"

class Renderer;
class Camera;
class Light;
class ParticleSystem;
class BlobShadow;

enum class FogMode { linear, exponential, exponentialSquared };

struct RenderSettings {
  bool fog = false;
  FogMode fogMode = FogMode::linear;
  Color fogColor{0.75f, 0.85f, 0.95f, 1};
  float fogDensity = 0.01f;
  float fogStartDistance = 50;
  float fogEndDistance = 300;
  Color ambientLight{0.45f, 0.48f, 0.55f, 1};
  float shadowDistance = 150;
  // Time the water and other animated shaders run on (seconds), set by the engine each frame.
  float shaderTime = 0;
};

class RenderWorld : public SceneService {
 public:
  explicit RenderWorld(Scene&) {}
  RenderSettings settings;

  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<BlobShadow*>& blobShadows() const { return blobShadows_; }

  void add(Renderer* r) { addTo(renderers_, r); }
  void remove(Renderer* r) { std::erase(renderers_, r); }
  void add(Camera* c) { addTo(cameras_, c); }
  void remove(Camera* c) { std::erase(cameras_, c); }
  void add(Light* l) { addTo(lights_, l); }
  void remove(Light* l) { std::erase(lights_, l); }
  void add(ParticleSystem* p) { addTo(particles_, p); }
  void remove(ParticleSystem* p) { std::erase(particles_, p); }
  void add(BlobShadow* b) { addTo(blobShadows_, b); }
  void remove(BlobShadow* b) { std::erase(blobShadows_, b); }

 private:
  template <class T>
  static void addTo(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<BlobShadow*> blobShadows_;
};
