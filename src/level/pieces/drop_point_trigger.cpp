/*
 * Keeps the colour a pad takes, shows it on the pad and its smoke, and serves airplanes of that
 * colour. The state shared by the methods is acceptsPassengerOfColor, where white stands for a pad
 * that takes nothing; a change to it becomes visible only through updateMeshColor. A delivery
 * turns the pad white and notes triggerTime, from which update counts the delay before a new
 * colour is drawn.
 */
#include "level/pieces/drop_point_trigger.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/airport_passenger.h"
#include "level/passenger_color.h"
#include "level/pieces/paratrooper_drop.h"
#include "routes/array_methods.h"

void DropPointTrigger::onStart() {
  if (acceptsPassengerOfColor)
    updateMeshColor();
  else
    setRandomColor();
}

void DropPointTrigger::setColor(const PassengerColor* color) {
  acceptsPassengerOfColor = color;
  updateMeshColor();
}

void DropPointTrigger::setRandomColor() {
  int count = static_cast<int>(randomizeColor.size());
  if (count > 0) {
    if (spawnMode == SpawnMode::random) {
      acceptsPassengerOfColor = ArrayMethods::randomElement(randomizeColor, nullptr, engine().random());
    } else {
      // A negative lastColorIndex marks the first draw. With three colours and a startColorIndex
      // of 1 the order is 1, 2, 0, 1.
      if (lastColorIndex < 0)
        lastColorIndex = startColorIndex >= 0 ? startColorIndex % count : engine().random().range(0, count);
      else
        lastColorIndex = (lastColorIndex + 1) % count;
      acceptsPassengerOfColor = randomizeColor[static_cast<size_t>(lastColorIndex)];
    }
    if (acceptsPassengerOfColor) Log::info(object().name() + " takes " + acceptsPassengerOfColor->id);
  }
  updateMeshColor();
}

void DropPointTrigger::updateMeshColor() {
  // No colour is treated as white, so the smoke goes off. whiteColor may be null itself, hence the
  // check further down.
  if (!acceptsPassengerOfColor) acceptsPassengerOfColor = whiteColor;
  if (Renderer* r = colorRenderer.get()) {
    if (colorsMaterialIndex < 0 || colorsMaterialIndex >= static_cast<int>(r->sharedMaterials.size()))
      Log::error("Drop point colour slot " + std::to_string(colorsMaterialIndex) + " is outside its materials",
                 &object());
    else
      r->sharedMaterials[static_cast<size_t>(colorsMaterialIndex)] = materialOf(acceptsPassengerOfColor);
  }
  if (ParticleSystem* emitter = smoke.get()) {
    emitter->emissionEnabled = accepts(acceptsPassengerOfColor);
    if (acceptsPassengerOfColor) {
      Color c = acceptsPassengerOfColor->shownColor();
      emitter->startColor = Color{c.r, c.g, c.b, emitter->startColor.a};
      emitter->endColor = Color{c.r, c.g, c.b, 0};
    }
  }
}

void DropPointTrigger::triggerWithAirplane(Airplane& airplane, int& passengersTransported) {
  passengersTransported = 0;
  // Colours are compared by pointer, so the airplane must hold the very object the pad holds, not
  // an equal copy.
  if (!accepts(acceptsPassengerOfColor) || airplane.color != acceptsPassengerOfColor ||
      airplane.getPassengerCount() <= 0)
    return;
  // Fixed before the loop, since removing passengers changes the count. A pad that accepts 2 takes
  // 2 of 3, and the airplane keeps its colour for the one left.
  int taken = std::min(acceptsPassengerCount, airplane.getPassengerCount());
  passengersTransported = taken;
  for (int i = 0; i < taken; ++i) airplane.removePassengerAndAnimateCoins();
  if (airplane.getPassengerCount() == 0) airplane.setColor(nullptr);
  Log::info(object().name() + " took " + std::to_string(taken) + " from " + airplane.description());

  const PassengerColor* delivered = acceptsPassengerOfColor;
  if (ParticleSystem* puff = puffSpawner.get()) puff->play();
  if (spawnTrooper) {
    SceneObject& made = scene().instantiate(spawnTrooper, transform().position(), transform().rotation());
    if (ParatrooperDrop* drop = made.getComponent<ParatrooperDrop>()) {
      drop->walkTarget = trooperWalkTarget;
      if (AirportPassenger* cube = drop->coloredPassenger.get()) cube->setColor(delivered);
    }
  }
  // White makes accepts() false, so an airplane still overhead cannot deliver again until a new
  // colour is set.
  resetColor();
  triggerTime = engine().clock().time();
}

void DropPointTrigger::update() {
  // Pending from 0 on: a delivery in the level's very first frame recolours too.
  if (triggerTime < 0 || respawnDelay <= 0 || randomizeColor.empty()) return;
  // Paused time does not count towards the delay.
  if (paused) triggerTime += engine().clock().deltaTime();
  // A delivery at 10 with a delay of 6 recolours just after 16; a pause of 2 seconds moves
  // triggerTime to 12 and the change to 18.
  if (triggerTime < engine().clock().time() - respawnDelay) {
    triggerTime = -1;
    setRandomColor();
  }
}
