/*
 * Puts an airplane's state on its model: the passenger colour, the number of passengers as visible
 * cubes, the outline, the wobble and the engine volume. The show methods act on the renderers when
 * called, while the volume is just stored as a target that update() glides towards. Cubes, their
 * scale animations and their reflections are matched by index, so the lists must keep the same
 * order.
 */
#include "level/airplane_instance.h"

#include <limits>

#include "anim/scale_animation.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "level/airplane_wobble.h"
#include "level/level_effects.h"
#include "level/passenger_color.h"

namespace {
// Puts a material into one slot; a list too short or a negative index leaves the renderer alone.
void setSlot(Renderer* renderer, int slot, const std::shared_ptr<Material>& material) {
  if (!renderer || slot < 0 || slot >= static_cast<int>(renderer->sharedMaterials.size())) return;
  renderer->sharedMaterials[slot] = material;
}

void setFirst(Renderer* renderer, const std::shared_ptr<Material>& material) {
  if (!renderer) return;
  // An empty list gets one slot first, so that the write to slot 0 stays in range.
  if (renderer->sharedMaterials.empty()) renderer->sharedMaterials.resize(1);
  renderer->sharedMaterials[0] = material;
}
}  // namespace

Renderer* AirplaneInstance::body() const { return renderer ? renderer.get() : skinnedRenderer.get(); }

void AirplaneInstance::showColor(const PassengerColor* color) {
  // No colour gives null materials, which are written into the slots too and replace the previous
  // colour.
  std::shared_ptr<Material> lit = color ? color->getMaterial() : nullptr;
  std::shared_ptr<Material> clipped = color ? color->getClippedMaterial() : nullptr;
  // The body may be in either renderer; setSlot() passes over the one that is absent, so both are
  // tried.
  setSlot(renderer.get(), colorMaterialIndex, lit);
  setSlot(skinnedRenderer.get(), colorMaterialIndex, lit);
  setSlot(reflectionRenderer.get(), colorMaterialIndex, clipped);
  setSlot(reflectionSkinnedRenderer.get(), colorMaterialIndex, clipped);
  for (const Ref<Renderer>& cube : passengerCubes) setFirst(cube.get(), lit);
  for (const Ref<MeshRenderer>& shape : passengerShapes)
    if (MeshRenderer* r = shape.get(); r && seatCube) r->mesh = passengerMeshOf(color, seatCube, seatMarks.get());
  for (const Ref<Renderer>& cube : reflectionPassengerCubes) setFirst(cube.get(), clipped);
}

void AirplaneInstance::showPassengerCount(int count) {
  for (size_t i = 0; i < passengerCubes.size(); ++i) {
    // Seats fill from index 0: with a count of 2 and four cubes, cubes 0 and 1 are shown, 2 and 3
    // hidden.
    bool shown = static_cast<int>(i) < count;
    if (Renderer* cube = passengerCubes[i].get()) {
      SceneObject& o = cube->object();
      ScaleAnimation* scale = i < passengerCubesScale.size() ? passengerCubesScale[i].get() : nullptr;
      if (!scale) {
        o.setActive(shown);
      } else if (shown) {
        // A cube that is already active is left alone, so repeating the same count does not
        // restart its growth.
        if (!o.activeSelf() && !(scale->isPlaying() && !scale->isPlayBack())) {
          o.setActive(true);
          scale->beginAnimation();  // grows in
        }
      } else if (o.activeSelf() && !(scale->isPlaying() && scale->isPlayBack())) {
        // The cube stays active while it shrinks, so the play-back check keeps a repeated call
        // from starting the shrink over.
        scale->beginAnimationBack();  // shrinks; its completion action hides it
      }
    }
    // Reflections switch at once, without waiting for the cube's animation.
    if (i < reflectionPassengerCubes.size())
      if (Renderer* reflection = reflectionPassengerCubes[i].get()) reflection->object().setActive(shown);
  }
}

Vec3 AirplaneInstance::passengerCubePosition(int index) const {
  // An index outside the list or an empty entry falls back to the model's own position, so callers
  // get a usable point in either case.
  if (index >= 0 && index < static_cast<int>(passengerCubes.size()))
    if (Renderer* cube = passengerCubes[index].get()) return cube->transform().position();
  return transform().position();
}

void AirplaneInstance::showOutline(bool show) {
  if (SceneObject* o = outline.get()) o->setActive(show);
}

void AirplaneInstance::updateWobble(bool enabled, float amount, float turnRoll) {
  AirplaneWobble* w = wobble.get();
  if (!w) return;
  w->setEnabled(enabled);
  w->turnRoll = turnRoll;
  w->wobbleAmount = amount;
}

std::shared_ptr<Mesh> AirplaneInstance::getAirplaneMesh() const {
  if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer.get())) return mesh->mesh;
  if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(skinnedRenderer.get())) return skinned->mesh;
  return nullptr;
}

std::vector<std::shared_ptr<Material>> AirplaneInstance::getAirplaneMaterials() const {
  Renderer* r = body();
  return r ? r->sharedMaterials : std::vector<std::shared_ptr<Material>>{};
}

void AirplaneInstance::onStart() {
  LevelEffects::startEngineSound(engineSound);
}

void AirplaneInstance::update() {
  // The velocity member carries the glide's speed from one frame to the next and must persist
  // between calls; infinity leaves that speed without a limit.
  engineVolumeMultiplier = math::smoothDamp(engineVolumeMultiplier, engineSoundVolume, engineVolumeChangeVelocity, 0.3f,
                                            std::numeric_limits<float>::infinity(), engine().clock().deltaTime());
  LevelEffects::setVolumeMultiplier(engineSound, engineVolumeMultiplier);
}
