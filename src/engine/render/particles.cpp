/*
 * Simulates particles on the CPU. Each update ages, moves and removes the living ones first, then
 * emits new ones while playing, so places freed in a frame can be refilled in it. Stopping ends
 * emission only; remaining particles live on unless they are cleared.
 */
#include "engine/render/particles.h"

#include "engine/engine.h"
#include "engine/render/render_world.h"

void ParticleSystem::onCreate() {
  if (playOnAwake) play();
}

// With a seed the system draws from its own generator, so its sequence does not depend on what
// else uses the engine's.
Random& ParticleSystem::random() {
  if (!ownRandomSeed) return engine().random();
  if (!ownRandom_) ownRandom_.emplace(*ownRandomSeed);  // seeded at the first draw: set the seed before it
  return *ownRandom_;
}

void ParticleSystem::onEnable() { scene().service<RenderWorld>().add(this); }
void ParticleSystem::onDisable() { scene().service<RenderWorld>().remove(this); }

void ParticleSystem::play() {
  playing_ = true;
  cycleTime_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  emitDebt_ = 0;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
  Random& random = this->random();
  Particle p;
  Vec3 direction{0, 0, 1};
  Vec3 offset{0, 0, 0};
  switch (shape) {
    case Shape::sphere:
      direction = random.onUnitSphere();
      offset = direction * (shapeRadius * random.value());
      break;
    case Shape::cone: {
      float spread = std::tan(coneAngle * math::deg2rad);
      Vec2 disc = random.insideUnitCircle();
      direction = math::normalized(Vec3{disc.x * spread, disc.y * spread, 1});
      // The same disc point sets both start and tilt, so particles nearer the rim lean further
      // out. At a coneAngle of 45 a rim point (1, 0) gives the direction (1, 0, 1), normalized.
      offset = Vec3{disc.x, disc.y, 0} * shapeRadius;
      break;
    }
    case Shape::box:
      offset = Vec3{random.range(-0.5f, 0.5f) * boxSize.x, random.range(-0.5f, 0.5f) * boxSize.y,
                    random.range(-0.5f, 0.5f) * boxSize.z};
      direction = Vec3{0, 0, 1};
      break;
  }
  float speed = random.range(startSpeed.x, startSpeed.y);
  if (simulateInWorldSpace) {
    p.position = transform().transformPoint(offset);
    p.velocity = transform().transformDirection(direction) * speed;
  } else {
    p.position = offset;
    p.velocity = direction * speed;
  }
  p.lifetime = std::max(0.01f, random.range(startLifetime.x, startLifetime.y));
  p.size = random.range(startSize.x, startSize.y);
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::update() {
  const Clock& clock = engine().clock();
  float dt = useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  // With no time passed nothing ages, moves or is emitted.
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    // Clamped at zero so that strong drag stops a particle instead of reversing it: drag 5 over
    // 0.3 s would otherwise give a factor of -0.5.
    p.velocity *= std::max(0.0f, 1.0f - drag * dt);
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  cycleTime_ += dt;
  if (emissionEnabled && rateOverTime > 0) {
    // Carries fractions of a particle between frames: a rate of 30 over 0.05 s adds 1.5, which
    // spawns one and leaves 0.5.
    emitDebt_ += rateOverTime * dt;
    while (emitDebt_ >= 1 && static_cast<int>(particles_.size()) < maxParticles) {
      spawn();
      emitDebt_ -= 1;
    }
    if (emitDebt_ > 1) emitDebt_ = 1;  // full: don't burst later
  }
  if (cycleTime_ >= duration && !looping) playing_ = false;
}
