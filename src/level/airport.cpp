/*
 * Runs the docked airplane's stay at an airport and the passengers waiting there. dockAirplane()
 * starts a timed procedure that update() advances step by step: passengers of the airport's colour
 * are delivered, waiting ones board, and a full airplane is announced as ready; undockAirplane()
 * ends it. Separately, passengers are made at start and on a timer up to a limit, and boarding
 * takes them from that same list. Listeners hear of each stage through callbacks and may act on
 * the airplane while being told.
 */
#include "level/airport.h"

#include <cmath>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/airport_passenger.h"
#include "level/level_effects.h"
#include "level/passenger_color.h"
#include "play/native_bridge.h"
#include "routes/multistep_path.h"

namespace {
void setSlot(Renderer& renderer, int slot, std::shared_ptr<Material> material) {
  if (slot < 0) return;
  // Unlike a skipped write, this grows a short list so that the material gets its slot; other
  // slots added on the way are null.
  if (static_cast<int>(renderer.sharedMaterials.size()) <= slot) renderer.sharedMaterials.resize(slot + 1);
  renderer.sharedMaterials[slot] = std::move(material);
}

std::string describe(const MultistepPath* path) { return path ? path->object().name() : std::string("none"); }
}  // namespace

Airplane* Airport::dockedPlane() const { return dockedPlane_.get(); }

MultistepPath* Airport::landingPath() const {
  // Landing and take-off use opposite sides: left and right normally, right and left when flipped.
  // Both choices must change together.
  return (flipTakeoffLandingDirection ? landingPathRight : landingPathLeft).get();
}

MultistepPath* Airport::takeoffPath() const {
  return (flipTakeoffLandingDirection ? takeoffPathLeft : takeoffPathRight).get();
}

// Looks at both sides whatever the flip says. A null path throws like a foreign one and is tested
// first, as it would otherwise match a side that has no path.
Airport::Side Airport::sideForLandingPath(const MultistepPath* path) const {
  if (path && path == landingPathLeft.get()) return Side::left;
  if (path && path == landingPathRight.get()) return Side::right;
  throw std::logic_error("Neither left nor right path: " + describe(path));
}

Airport::Side Airport::sideForTakeoffPath(const MultistepPath* path) const {
  if (path && path == takeoffPathLeft.get()) return Side::left;
  if (path && path == takeoffPathRight.get()) return Side::right;
  throw std::logic_error("Neither left nor right path: " + describe(path));
}

void Airport::setOutlined(bool outlined, bool playFeedback, Side landingArrowSide) {
  SceneObject* o = outline.get();
  if (!o) return;
  if (outlined) {
    // The sign of the x scale mirrors the outline for a right-hand landing. This comes before the
    // early return below, so an outline already showing can still change sides.
    Vec3 scale = o->transform().localScale();
    scale.x = landingArrowSide == Side::right ? -1.0f : 1.0f;
    o->transform().setLocalScale(scale);
  }
  // Haptics and sound belong to a change of state; repeating the same state stays silent.
  if (o->activeSelf() == outlined) return;
  o->setActive(outlined);
  if (playFeedback) {
    NativeBridge::playHaptics(engine(), HapticStrength::medium);
    LevelEffects::play(snapSound);
  }
}

void Airport::dockAirplane(Airplane* airplane) {
  // A null airplane still resets the timer, the state and the delivery count; what follows the
  // check is skipped for it.
  dockedPlane_ = Ref<Airplane>(airplane);
  airplaneTimeCounter = 0;
  airplaneState = AirplaneProcedure::dock;
  deliveredThisDocking_ = 0;
  if (!airplane) return;
  Log::info("Docked: " + airplane->description() + " at " + object().name() + " (passengers: " +
            std::to_string(airplane->getPassengerCount()) + ")");
  // Tested before each callback, in case an earlier listener has destroyed the airplane.
  Ref<Airplane> docked(airplane);
  airplane->playLandingSound();
  callbacks.forEach([&](Callback& c) {
    if (docked) c.didDockAirplane(*this, *docked);
  });
}

// Writes one line for a whole delivery and zeroes the count, so the call on take-off adds nothing
// when unloading has already logged it.
void Airport::logDeliveries() {
  if (deliveredThisDocking_ > 0)
    if (Airplane* airplane = dockedPlane_.get())
      Log::info("Delivered: " + airplane->description() + " at " + object().name() + " (passengers: " +
                std::to_string(deliveredThisDocking_) + ")");
  deliveredThisDocking_ = 0;
}

void Airport::undockAirplane() {
  if (Airplane* airplane = dockedPlane_.get()) {
    logDeliveries();
    Log::info("Took off: " + airplane->descriptionWithModel() + " from " + object().name() + " (passengers: " +
              std::to_string(airplane->getPassengerCount()) + ")");
    Ref<Airplane> leaving(airplane);
    airplane->playTakeoffSound();
    // The airport is emptied after this loop, so listeners can still ask dockedPlane() for the
    // leaving airplane.
    callbacks.forEach([&](Callback& c) {
      if (leaving) c.didUndockAirplane(*this, *leaving);
    });
  }
  dockedPlane_.reset();
  airplaneTimeCounter = 0;
  airplaneState = AirplaneProcedure::none;
}

void Airport::onStart() {
  if (applyColorOnStart) {
    if (Renderer* r = meshRenderer.get()) setSlot(*r, colorMaterialIndex, color ? color->getMaterial() : nullptr);
    if (Renderer* r = outlineRenderer.get()) setSlot(*r, 0, color ? color->getUnlitMaterial() : nullptr);
  }
  // The colour's mark names the airport to a player who cannot tell the colour.
  if (MeshRenderer* mark = markRenderer.get()) {
    // No plain shape is passed here; when no mesh comes back, the mark is switched off below.
    std::shared_ptr<Mesh> shape = passengerMeshOf(color, nullptr, marks.get());
    mark->mesh = shape;
    mark->sharedMaterials = {materialOf(color)};
    mark->object().setActive(shape != nullptr);
  }
  if (flipTakeoffLandingDirection) {
    // The strip's markings point the other way.
    if (Renderer* r = meshRenderer.get()) {
      if (landingStripMaterialIndex >= 0 && landingStripMaterialIndex < static_cast<int>(r->sharedMaterials.size()))
        if (Material* strip = r->material(landingStripMaterialIndex))
          strip->setFloat(MaterialProperty::verticalTextureScale, -1);
    }
  }
  // These go through the same limit as timed ones: a count of 5 with a limit of 3 leaves 3
  // waiting.
  if (spawnPassengers)
    for (int i = 0; i < initialPassengerCount; ++i) spawnRandomPassenger();
}

void Airport::update() {
  if (spawnPassengers) spawnOnTimer();
  if (dockedPlane_) runDockingProcedure();
}

void Airport::spawnOnTimer() {
  // A zero interval would never leave the loop; negative is authored as "no timed spawning".
  if (!(spawnRate > 0)) return;
  spawnTimeCounter += engine().clock().deltaTime();
  int steps = 0;
  // Time left over stays in the counter: with a rate of 2 and 5 seconds gathered, two passengers
  // are due and 1 second remains.
  while (spawnTimeCounter > spawnRate) {
    spawnTimeCounter -= spawnRate;
    // Past the limit every further step of this frame would make nothing: drop them at once.
    if (++steps > spawnLimit + 1) {
      // Keeping the remainder lets later passengers come on the same beat.
      spawnTimeCounter = std::fmod(spawnTimeCounter, spawnRate);
      break;
    }
    spawnRandomPassenger();
  }
}

void Airport::spawnRandomPassenger() {
  SceneObject* area = spawnArea.get();
  if (!area) {
    Log::error("Can't spawn without spawn area", &object());
    return;
  }
  if (spawnsColors.empty()) {
    Log::error("No colors to spawn", &object());
    return;
  }
  // Passengers destroyed elsewhere leave empty references, which would count against the limit if
  // they stayed.
  std::erase_if(passengers, [](const Ref<AirportPassenger>& p) { return !p; });
  if (static_cast<int>(passengers.size()) >= spawnLimit) return;

  SceneObject* slot = nullptr;
  // A position is free when it has no child, since a passenger made there becomes its child.
  for (const Ref<SceneObject>& position : passengerPositions)
    if (SceneObject* p = position.get(); p && p->transform().childCount() == 0) {
      slot = p;
      break;
    }
  Quat rotation = transform().rotation();
  SceneObject* made;
  if (slot) {
    made = &scene().instantiate(passengerPrefab, slot->transform().position(), rotation, &slot->transform());
  } else {
    Random& random = engine().random();
    float u = random.range(-0.5f, 0.5f), v = random.range(-0.5f, 0.5f), w = random.range(-0.5f, 0.5f);
    // The area's transform turns this unit cube into the real box, so its size and rotation come
    // from the scene object.
    Vec3 at = area->transform().transformPoint(Vec3{u, v, w});
    made = &scene().instantiate(passengerPrefab, at, rotation, &transform());
  }

  int n = static_cast<int>(spawnsColors.size());
  // The first colour is random, then the list is followed in order. The index advances before use:
  // a start of 2 with three colours gives 0, 1, 2.
  if (lastSpawnIndex == -1) lastSpawnIndex = engine().random().range(0, n);
  lastSpawnIndex = (lastSpawnIndex + 1) % n;
  const PassengerColor* passengerColor = spawnsColors[lastSpawnIndex];
  AirportPassenger* passenger = made->getComponent<AirportPassenger>();
  if (!passenger) passenger = &made->addComponent<AirportPassenger>();
  passenger->setColor(passengerColor);
  if (passengerColor == color) Log::info("Airport spawning passengers with its own color!", &object());
  passengers.emplace_back(passenger);
}

void Airport::clearPassengers() {
  for (const Ref<AirportPassenger>& p : passengers)
    if (AirportPassenger* passenger = p.get()) passenger->object().destroy();
  passengers.clear();
}

bool Airport::stepDue(float seconds) {
  // Subtracting the step instead of zeroing the counter carries surplus time over: 0.6 s against a
  // step of 0.5 leaves 0.1 for the next one.
  if (airplaneTimeCounter < seconds) return false;
  airplaneTimeCounter -= seconds;
  return true;
}

void Airport::runDockingProcedure() {
  Airplane& airplane = *dockedPlane_;
  airplaneTimeCounter += engine().clock().deltaTime();
  // One case runs per frame, so the surplus of a long frame is worked off over the following
  // frames.
  switch (airplaneState) {
    case AirplaneProcedure::none: airplaneState = AirplaneProcedure::dock; break;
    case AirplaneProcedure::dock:
      if (stepDue(dockSeconds))
        airplaneState = airplane.getPassengerCount() > 0 ? AirplaneProcedure::unload : AirplaneProcedure::reload;
      break;
    case AirplaneProcedure::unload:
      if (!stepDue(unloadSeconds)) break;
      // One passenger leaves per step. A different colour or an empty airplane ends the unloading,
      // so two matching passengers take two steps and a third that moves on to cleanup.
      if (airplane.color == color && airplane.getPassengerCount() > 0) {
        Ref<Airplane> docked(airplane);
        airplane.removePassengerAndAnimateCoins();
        ++deliveredThisDocking_;
        callbacks.forEach([&](Callback& c) { c.didReceivePassengers(*this, 1); });
        // An empty airplane gives up its colour so that reloadStep() can board any colour; the
        // reference is tested because listeners have just run.
        if (docked && docked->getPassengerCount() == 0) docked->setColor(nullptr);
      } else {
        logDeliveries();
        airplaneState = AirplaneProcedure::cleanup;
      }
      break;
    case AirplaneProcedure::cleanup:
      if (stepDue(cleanupSeconds)) airplaneState = AirplaneProcedure::reload;
      break;
    case AirplaneProcedure::reload:
      if (stepDue(reloadSeconds)) reloadStep(airplane);
      break;
    case AirplaneProcedure::ready: break;
  }
}

void Airport::reloadStep(Airplane& airplane) {
  // Once ready, the procedure rests until the airplane is undocked or another one docks.
  if (airplane.isFull()) {
    // Set first: a listener may send the airplane off at once.
    airplaneState = AirplaneProcedure::ready;
    callbacks.forEach([&](Callback& c) { c.readyForTakeoff(*this); });
    return;
  }
  // Takes the first passenger in the list that fits. An airplane without a colour accepts anyone
  // and takes on that colour, which then binds the next steps. If nobody fits, the state stays at
  // reload and the search repeats after reloadSeconds.
  for (auto it = passengers.begin(); it != passengers.end(); ++it) {
    AirportPassenger* waiting = it->get();
    if (!waiting || waiting->object().isDestroying()) continue;
    if (airplane.color && waiting->color != airplane.color) continue;
    airplane.setColor(waiting->color);
    airplane.addPassenger();
    waiting->object().destroy();
    // Erasing invalidates the iterator, so the method must return here; this also keeps boarding
    // to one passenger per step.
    passengers.erase(it);
    return;
  }
}
