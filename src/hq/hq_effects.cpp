// The headquarters' particle effects: a puff of white smoke and bursts of coloured sparks.
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hq/hq_scene_parts.h"

namespace {
// Sets off every burst under it when it starts, where it then stands, and destroys its object once their
// particles are gone.
class Bursts : public Component {
 public:
  void onStart() override {
    for (ParticleSystem* p : object().getComponentsInChildren<ParticleSystem>()) p->emit(p->maxParticles);
  }
  void update() override {
    for (ParticleSystem* p : object().getComponentsInChildren<ParticleSystem>())
      if (p->isAlive()) return;
    object().destroy();
  }
};

ParticleSystem& burst(SceneObject& parent, const std::string& name, int count, Color color, Vec2 speed, Vec2 size,
                      Vec2 lifetime) {
  SceneObject& o = parent.scene().createObject(name, &parent.transform());
  auto& p = o.addComponent<ParticleSystem>();
  p.looping = false;
  p.duration = 0.1f;
  p.rateOverTime = 0;
  p.shape = ParticleSystem::Shape::sphere;
  p.shapeRadius = 0.6f;
  p.startSpeed = speed;
  p.startSize = size;
  p.startLifetime = lifetime;
  p.startColor = color;
  p.endColor = Color{color.r, color.g, color.b, 0};
  p.drag = 1.5f;
  p.material = Material::create(shaders::transparent, Color::white(), name);
  p.maxParticles = count;
  return p;
}
}  // namespace

namespace hq {

Template puffCloudTemplate() {
  return Template("Puff cloud", [](SceneObject& root) {
    ParticleSystem& smoke = burst(root, "Smoke", 40, Color{1, 1, 1, 0.85f}, {2, 5}, {1.6f, 3}, {0.8f, 1.4f});
    smoke.shapeRadius = 3;
    smoke.endSizeScale = 2;
    smoke.gravity = {0, 1.5f, 0};
    root.addComponent<Bursts>();
  });
}

Template fireworksTemplate() {
  return Template("Fireworks", [](SceneObject& root) {
    const Color colors[] = {Color::hex(0xffd23f), Color::hex(0xef476f), Color::hex(0x06d6a0), Color::hex(0x4aa3df)};
    for (int i = 0; i < 4; ++i) {
      ParticleSystem& sparks =
          burst(root, "Sparks " + std::to_string(i), 30, colors[i], {5, 9}, {0.25f, 0.45f}, {0.9f, 1.5f});
      sparks.object().transform().setLocalPosition({(i - 1.5f) * 1.6f, 4.0f + (i % 2) * 1.5f, 0});
      sparks.gravity = {0, -4, 0};
    }
    root.addComponent<Bursts>();
  });
}

}  // namespace hq
