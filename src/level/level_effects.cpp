/*
 * Forwards sound and flash requests to components that may be absent: each reference is resolved
 * anew on every call, and an empty one ends the call without an error.
 */
#include "level/level_effects.h"

#include "anim/audio_effect.h"
#include "camera/camera_flash.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"

void LevelEffects::play(const Ref<AudioEffect>& player) {
  if (AudioEffect* p = player.get()) p->play();
}

void LevelEffects::play(const Ref<AudioEffect>& player, const std::shared_ptr<SoundEffect>& sound) {
  AudioEffect* p = player.get();
  if (!p) return;
  // Replaces the player's own sound for good, so a later play() without a sound uses this one too.
  p->sound = sound;
  p->play();  // without a sound it stays silent and logs the missing sound
}

void LevelEffects::stop(const Ref<AudioEffect>& player) {
  if (AudioEffect* p = player.get()) p->stop();
}

void LevelEffects::setPitch(const Ref<AudioEffect>& player, float pitch) {
  if (AudioEffect* p = player.get()) p->overridePitch = pitch;
}

void LevelEffects::setVolumeMultiplier(const Ref<AudioEffect>& player, float multiplier) {
  if (AudioEffect* p = player.get()) p->setVolumeMultiplier(multiplier);
}

void LevelEffects::startEngineSound(const Ref<AudioEffect>& player) {
  AudioEffect* p = player.get();
  if (!p) return;
  // Muted before play(), so the start is not heard at the volume set earlier.
  p->setVolumeMultiplier(0);
  p->play();
  p->randomizeSeekTime();
}

void LevelEffects::flashMainCamera(Scene& scene) {
  Camera* camera = Camera::main(scene);
  if (!camera) return;
  if (CameraFlash* flash = camera->object().getComponent<CameraFlash>()) flash->performFlash();
}
