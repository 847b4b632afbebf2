#pragma once
// A simple CPU particle emitter (explosions, smoke, wind streaks). Simulated in the frame step on the engine's
// random source, or on one of its own (`ownRandomSeed`) for scenery that must not shift the game's sequence;
// either way headless runs are deterministic. A backend draws the particles as camera-facing quads.
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/random.h"

class Material;

struct Particle {
  Vec3 position{0, 0, 0};  // in world space, or local to the emitter when simulated locally
  Vec3 velocity{0, 0, 0};
  float age = 0;
  float lifetime = 1;
  float size = 1;
  Color color = Color::white();
};

class ParticleSystem : public Component {
 public:
  enum class Shape { sphere, cone, box };

  // Emission.
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;           // seconds of one emission cycle
  bool emissionEnabled = true;  // rate-over-time emission on or off
  float rateOverTime = 10;      // particles per second
  int maxParticles = 200;
  Shape shape = Shape::sphere;
  float shapeRadius = 0.5f;     // sphere and cone
  float coneAngle = 25;         // degrees
  Vec3 boxSize{1, 1, 1};
  bool simulateInWorldSpace = true;
  bool useUnscaledTime = false;
  // Each particle at birth.
  Vec2 startLifetime{1, 1};  // min, max seconds
  Vec2 startSpeed{1, 2};
  Vec2 startSize{0.5f, 1};
  Color startColor = Color::white();
  // Over the lifetime.
  Color endColor{1, 1, 1, 0};
  float endSizeScale = 1;
  Vec3 gravity{0, 0, 0};  // acceleration, units per second squared
  float drag = 0;         // velocity lost per second, as a fraction
  std::shared_ptr<Material> material;
  // Set before the first particle: it draws from a source of its own with this seed, so decoration that runs
  // on a scene (bubbles on a map, say) leaves the draws of everything else as they were.
  std::optional<uint32_t> ownRandomSeed;

  void play();
  void stop(bool clearParticles = false);  // stops emitting; living particles fade out unless cleared
  void clear() { particles_.clear(); }
  void emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void spawn();
  Random& random();
  std::vector<Particle> particles_;
  std::optional<Random> ownRandom_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
};
