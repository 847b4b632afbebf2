#pragma once
// Helpers for the sound tests: silent clips of a known length, switchable settings, and a sound asset built in code.
#include <memory>
#include <string>
#include <vector>

#include "anim/audio_settings.h"
#include "anim/sound_effect.h"

// A silent clip at 8 kHz, named so the null backend's record tells clips apart.
inline std::shared_ptr<const AudioClip> silentClip(const std::string& name, double seconds) {
  return std::make_shared<AudioClip>(name, 8000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 8000)));
}

class SwitchableSettings : public AudioSettings {
 public:
  bool sounds = true;
  bool music = true;
  bool soundsEnabled() const override { return sounds; }
  bool musicEnabled() const override { return music; }
};

inline std::shared_ptr<SoundEffect> makeSound(const std::string& clipName, double seconds,
                                              SoundEffect::Type type = SoundEffect::Type::effect) {
  auto sound = std::make_shared<SoundEffect>();
  sound->id = clipName;
  sound->type = type;
  sound->singleClip = silentClip(clipName, seconds);
  return sound;
}
