/*
 * Dresses a wreck in the look handed to it, flings it upwards with a random push and spin when it
 * starts, and releases passengers around it in a timed routine. The routine is started by the
 * caller and then runs by itself, waiting between one passenger and the next.
 */
#include "level/airplane_crash.h"

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/passenger_parachute.h"

void AirplaneCrash::showAirplane(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials) {
  if (auto* r = dynamic_cast<MeshRenderer*>(renderer.get())) {
    if (mesh) r->mesh = std::move(mesh);
    if (!materials.empty()) r->sharedMaterials = std::move(materials);
  }
}

void AirplaneCrash::startParachutes(const PassengerColor* color, int count) { startRoutine(parachutes(color, count)); }

void AirplaneCrash::onStart() {
  Rigidbody* body = rigidbody.get();
  if (!body) return;
  Random& random = engine().random();
  // The random part has length 300 and the upward part 700, so the vertical push lies between 400
  // and 1000 and the wreck leaves upwards.
  body->addForce(random.onUnitSphere() * 300.0f + math::up * 700.0f, ForceMode::force);
  body->addTorque(random.onUnitSphere(), ForceMode::impulse);
}

Routine AirplaneCrash::parachutes(const PassengerColor* color, int count) {
  co_await wait(0.5f);
  const Template& recipe = scene().name().rfind("Aqua", 0) == 0 ? swimmerPassenger : parachutePassenger;
  Random& random = engine().random();
  for (int made = 0; made < count; ++made) {
    if (made > 0) co_await wait(0.1f);
    // Without a template the loop still goes through its waits but makes nobody.
    if (!recipe) continue;
    Vec3 offset{random.range(-1.0f, 1.0f) * 10, random.range(0.0f, 1.0f) * 10, random.range(-1.0f, 1.0f) * 10};
    SceneObject& passenger = scene().instantiate(recipe, transform().position() + offset, math::identity());
    if (PassengerParachute* parachute = passenger.getComponent<PassengerParachute>()) parachute->setColor(color);
  }
}
