#pragma once
// The sound and camera feedback of level objects, in one place: each call does nothing for an unset reference,
// so an authored level may leave any effect out.
#include <memory>

#include "engine/object.h"

class AudioEffect;
class Scene;
class SoundEffect;

class LevelEffects {
 public:
  // Plays the player's own sound.
  static void play(const Ref<AudioEffect>& player);
  // Plays `sound` on the player (nothing without a player; a player given no sound logs it as missing).
  static void play(const Ref<AudioEffect>& player, const std::shared_ptr<SoundEffect>& sound);
  static void stop(const Ref<AudioEffect>& player);
  static void setPitch(const Ref<AudioEffect>& player, float pitch);
  static void setVolumeMultiplier(const Ref<AudioEffect>& player, float multiplier);
  // Starts a looping sound at a random point of its clip, silent until its volume multiplier rises.
  static void startEngineSound(const Ref<AudioEffect>& player);
  // Flashes the main camera when it carries a flash effect.
  static void flashMainCamera(Scene& scene);
};
