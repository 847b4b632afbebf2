/*
 * Holds one airplane's state in a level (colour, passengers, speed, pause) and passes it on to the
 * model that shows it. The model comes from showInstance: until that has run the capacity is 0, so
 * nobody can board, and calls about the model's look change nothing on screen. The path follower
 * calls updatedPosition, which makes the model wobble, and the landing animation calls
 * animationDone, which puts the model back in place. Sounds and coins are started from here as
 * well.
 */
#include "level/airplane.h"

#include <stdexcept>

#include "anim/position_animation.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane_crash.h"
#include "level/airplane_instance.h"
#include "level/level_effects.h"
#include "level/passenger_color.h"
#include "progress/airplane_info.h"
#include "progress/save_game_handler.h"
#include "routes/follow_path.h"

namespace {
// A bump forwards and back.
AnimationCurve defaultLandCurve() {
  return AnimationCurve({{0, 0, 0, 0}, {0.35f, 1, 0, 0}, {1, 0, 0, 0}});
}
}  // namespace

Airplane::Airplane() : landAnimationCurve(defaultLandCurve()) {}

const AirplaneInfo* Airplane::instanceInfo() const {
  AirplaneInstance* instance = airplaneInstance.get();
  return instance ? instance->info : nullptr;
}

int Airplane::capacity() const {
  AirplaneInstance* instance = airplaneInstance.get();
  return instance ? instance->maxPassengers() : 0;
}

float Airplane::collisionRadius() const {
  switch (kind) {
    case Kind::Light:
    case Kind::Heavy: return 1;
  }
  throw std::logic_error("Unknown kind " + std::to_string(static_cast<int>(kind)));
}

bool Airplane::isFreight() const { return color && !color->isUserControllable; }

std::string Airplane::description() const { return object().name(); }

std::string Airplane::descriptionWithModel() const {
  // The level names its airplanes after the models they fly first; one the player bought instead is named too.
  const AirplaneInstance* instance = airplaneInstance.get();
  const AirplaneInfo* model = instance ? instance->info : nullptr;
  const SaveGameHandler& saves = engine().shared<SaveGameHandler>();
  if (model && model != saves.defaultLightAirplane && model != saves.defaultHeavyAirplane)
    return object().name() + " (" + model->airplaneName + ")";
  return object().name();
}

void Airplane::showInstance(const Template& model) {
  if (airplaneInstance) throw std::logic_error("Can't set new airplane instance");
  SceneObject& made = scene().instantiate(model, transform().position(), transform().rotation(), &transform());
  AirplaneInstance* instance = made.getComponent<AirplaneInstance>();
  if (!instance) instance = &made.addComponent<AirplaneInstance>();
  airplaneInstance = Ref<AirplaneInstance>(instance);

  // The count is limited by the model's seats, so the instance must be stored first.
  setPassengers(initialPassengerCount);
  instance->showColor(color ? color : emptyColor);
  instance->showPassengerCount(passengerCount);

  setOverrideSpeed(overrideSpeed);

  PositionAnimation& bump = made.addComponent<PositionAnimation>();
  bump.curve = landAnimationCurve;
  bump.backCurve = landAnimationCurve;
  // With the default curve the model is 0.5 forward after 35% of 0.6 s, or 0.21 s, and back at 0
  // by the end.
  bump.duration = bump.durationBack = 0.6f;
  bump.space = PositionAnimation::Space::local;
  bump.fromPosition = {0, 0, 0};
  bump.toPosition = {0, 0, 0.5f};
  bump.registerCallback(*this);
  landAnimation = Ref<PositionAnimation>(bump);
}

void Airplane::setOverrideSpeed(float speed) {
  overrideSpeed = speed;
  FollowFreePath* follower = followFreePath.get();
  if (!follower) return;
  const AirplaneInfo* info = instanceInfo();
  // An override of up to 0.1 counts as none. Otherwise the model decides: speed 4 gives 17, and no
  // model gives 5.
  follower->speed = overrideSpeed > 0.1f ? overrideSpeed : 3.0f * (info ? info->speed : 0) + 5.0f;
}

void Airplane::setColor(const PassengerColor* newColor) {
  color = newColor;
  if (AirplaneInstance* instance = airplaneInstance.get()) instance->showColor(color ? color : emptyColor);
}

bool Airplane::addPassenger() {
  int seats = capacity();
  if (passengerCount >= seats) return false;
  ++passengerCount;
  if (AirplaneInstance* instance = airplaneInstance.get()) instance->showPassengerCount(passengerCount);
  // The pitch climbs as the airplane fills: 1 of 4 seats gives 0.75, all 4 give 1.5. With no seats
  // the method has already returned, so the division is by at least 1.
  LevelEffects::setPitch(boarding, static_cast<float>(passengerCount) / seats + 0.5f);
  LevelEffects::play(boarding);
  return true;
}

void Airplane::setPassengers(int count) {
  passengerCount = math::clamp(count, 0, capacity());
  if (AirplaneInstance* instance = airplaneInstance.get()) instance->showPassengerCount(passengerCount);
}

void Airplane::removePassengerAndAnimateCoins() {
  // The count drops before the position is read, since removedCubePosition asks the model about
  // the new count: with 3 aboard it asks for 2.
  setPassengers(passengerCount - 1);
  const AirplaneInfo* info = instanceInfo();
  int coins = info ? info->revenue : 0;
  Vec3 position = removedCubePosition();
  makeCoin(position);
  // The first coin is made above at once, even for a revenue of 0; a revenue of 3 adds two more,
  // 0.05 s and 0.1 s later.
  if (coins > 1) startRoutine(coinColumn(coins, position));
  LevelEffects::play(soundPlayer, passengersTransported);
}

void Airplane::makeCoin(Vec3 position) {
  if (coinPrefab) scene().instantiate(coinPrefab, position, math::identity(), &transform());
  LevelEffects::play(coinSound);
}

// The position is taken by value because the routine outlives the call that started it. Each coin
// appears one up vector above the last.
Routine Airplane::coinColumn(int coins, Vec3 position) {
  for (int i = 1; i < coins; ++i) {
    position += math::up;
    co_await wait(0.05f);
    makeCoin(position);
  }
}

Vec3 Airplane::removedCubePosition() const {
  AirplaneInstance* instance = airplaneInstance.get();
  return instance ? instance->passengerCubePosition(passengerCount) : transform().position();
}

void Airplane::setOutlined(bool outlined) {
  if (AirplaneInstance* instance = airplaneInstance.get()) instance->showOutline(outlined);
}

// Without a model or its probe the request is dropped, so this belongs after showInstance.
void Airplane::registerCollisionCallback(LayerProbe::Callback& callback) {
  AirplaneInstance* instance = airplaneInstance.get();
  if (!instance) return;
  if (LayerProbe* probe = instance->collisionProbe.get()) probe->registerCallback(callback);
}

void Airplane::spawnCrashedAirplane() {
  if (!crashedPrefab) return;
  SceneObject& wreckObject = scene().instantiate(crashedPrefab, transform().position(), math::identity());
  AirplaneCrash* wreck = wreckObject.getComponent<AirplaneCrash>();
  if (!wreck) return;
  if (AirplaneInstance* instance = airplaneInstance.get())
    wreck->showAirplane(instance->getAirplaneMesh(), instance->getAirplaneMaterials());
  wreck->startParachutes(color, passengerCount);
}

void Airplane::playLandingSound() {
  LevelEffects::play(soundPlayer, landing);
  if (PositionAnimation* bump = landAnimation.get()) bump->beginAnimation();
}

void Airplane::playTakeoffSound() { LevelEffects::play(soundPlayer, takeoff); }

void Airplane::playFreightPlaneAnnouncementSound() {
  // A call while paused does not use up the single announcement; the first call afterwards does,
  // even when the airplane is not freight and stays silent.
  if (hasAppeared || paused) return;
  hasAppeared = true;
  if (isFreight() && announcement) LevelEffects::play(soundPlayer, announcement);
}

void Airplane::setFollowFreePathEnabled(bool enabled) {
  if (enabled == followFreePathEnabled_) return;
  followFreePathEnabled_ = enabled;
  // The follower counts its disables, so others may hold it still too; the early return keeps this
  // airplane's share at one however often it is paused.
  if (FollowFreePath* follower = followFreePath.get()) follower->setDisables(follower->disables() + (enabled ? -1 : 1));
}

void Airplane::setPaused(bool pause) {
  paused = pause;
  if (FollowPath* grid = followPath.get()) grid->setEnabled(!pause);
  setFollowFreePathEnabled(!pause);
  // Stops the wobble on pausing and resuming alike; updatedPosition starts it again when the
  // follower next reports.
  if (AirplaneInstance* instance = airplaneInstance.get()) instance->updateWobble(false, 0, 0);
  if (pause) LevelEffects::stop(soundPlayer);
}

void Airplane::updatedPosition(FollowFreePath& path) {
  AirplaneInstance* instance = airplaneInstance.get();
  if (!instance) return;
  Vec3 position = transform().position();
  Vec3 ahead = path.pointInFront(20) - position;
  // Height is removed from both directions so that climbing or descending does not count as
  // turning.
  ahead.y = 0;
  Vec3 forward = transform().forward();
  forward.y = 0;
  float angle = math::signedAngle(math::normalized(ahead), math::normalized(forward), math::up);
  // The last value follows the angle between the heading and a point further along the path: an
  // angle of 20 gives 0.5, and from 40 it stays at 1.
  instance->updateWobble(true, position.y / 5, math::clamp(angle / 40, -1.0f, 1.0f));
}

void Airplane::animationDone(AnimationBehaviour& animation) {
  if (&animation != landAnimation.get()) return;
  if (AirplaneInstance* instance = airplaneInstance.get()) instance->transform().setLocalPosition({0, 0, 0});
}

void Airplane::onStart() {
  if (FollowFreePath* follower = followFreePath.get()) follower->addCallback(*this);
  if (resetColorOnStart) setColor(nullptr);
  if (Renderer* imposter = airplaneImposter.get()) imposter->object().destroy();
}

void Airplane::update() {
  AirplaneInstance* instance = airplaneInstance.get();
  if (!instance) return;
  FollowFreePath* follower = followFreePath.get();
  // Pause is tested first: a paused airplane hums at 0.1 even without a path, and otherwise only
  // one with a path is heard.
  instance->setEngineSoundVolume(paused ? 0.1f : (follower && follower->hasPath() ? 1.0f : 0.0f));
}
