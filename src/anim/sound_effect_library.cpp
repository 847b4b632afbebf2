/*
 * Loads all authored sounds into one map per engine and hands the player's settings to those that
 * follow them. Settings and loading may come in either order: load() applies the settings already
 * stored, and setSettings() updates the sounds already loaded.
 */
#include "anim/sound_effect_library.h"

#include "engine/audio/audio.h"
#include "engine/content.h"
#include "engine/log.h"

SoundEffectLibrary& SoundEffectLibrary::of(Engine& engine) {
  SoundEffectLibrary& library = engine.shared<SoundEffectLibrary>();
  if (!library.isLoaded()) library.load(engine.audio());
  return library;
}

Random& SoundEffectLibrary::randomOf(Engine& engine) {
  SoundEffectLibrary& library = engine.shared<SoundEffectLibrary>();
  // Seeded apart from loading, so drawing a random number needs no sound files.
  if (!library.randomSeeded_) {
    library.random_.initState(engine.options().seed ^ 0x9e3779b9u);  // not the game's sequence, as repeatable
    library.randomSeeded_ = true;
  }
  return library.random_;
}

void SoundEffectLibrary::load(Audio& audio) {
  // Filled locally and swapped in at the end: an exception from a bad file leaves sounds_ and
  // loaded_ untouched.
  std::map<std::string, std::shared_ptr<SoundEffect>> sounds;
  for (const std::string& file : content::list("sound_effects", ".json")) {
    std::shared_ptr<SoundEffect> sound = SoundEffect::load(file, audio);
    sound->saveGameHandler = sound->followsSettings ? settings_ : nullptr;
    // The move empties `sound` only inside the assignment, after its id has chosen the map entry.
    sounds[sound->id] = std::move(sound);
  }
  sounds_ = std::move(sounds);
  loaded_ = true;
}

std::shared_ptr<SoundEffect> SoundEffectLibrary::find(const std::string& id) const {
  auto it = sounds_.find(id);
  return it == sounds_.end() ? nullptr : it->second;
}

std::shared_ptr<SoundEffect> SoundEffectLibrary::named(const std::string& id) const {
  std::shared_ptr<SoundEffect> sound = find(id);
  if (!sound) Log::error("Missing sound \"" + id + "\": no sound effect of that id in sound_effects/");
  return sound;
}

std::shared_ptr<SoundEffect> SoundEffectLibrary::get(const std::string& id) const {
  if (auto sound = find(id)) return sound;
  throw ContentError("sound_effects/" + id + ".json", "", "no such sound effect");
}

void SoundEffectLibrary::setSettings(const AudioSettings* settings) {
  settings_ = settings;
  for (auto& [id, sound] : sounds_) sound->saveGameHandler = sound->followsSettings ? settings : nullptr;
}
