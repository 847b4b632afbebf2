#pragma once
// Every authored sound of content/sound_effects/, by id (the file's name without ".json"), loaded once a run and
// shared by every scene. The player's settings reach the sounds through here.
//
//   auto coin = SoundEffectLibrary::of(engine).get("coin");
#include <map>
#include <memory>
#include <string>

#include "anim/sound_effect.h"
#include "engine/engine.h"
#include "engine/random.h"

class SoundEffectLibrary : public SharedAsset {
 public:
  // The run's library, loaded on first use. Throws ContentError for the first bad file (nothing half-loads).
  static SoundEffectLibrary& of(Engine& engine);

  // Reads every file of content/sound_effects/; the library is left as it was when one is bad.
  void load(Audio& audio);
  bool isLoaded() const { return loaded_; }

  // The sound with this id; throws ContentError when there is none.
  std::shared_ptr<SoundEffect> get(const std::string& id) const;
  std::shared_ptr<SoundEffect> find(const std::string& id) const;  // nullptr when there is none
  // The sound the game's own recipes ask for by id: nullptr when there is none, and the log names it
  // ("Missing sound ...") so that an unwired sound shows in every run.
  std::shared_ptr<SoundEffect> named(const std::string& id) const;
  const std::map<std::string, std::shared_ptr<SoundEffect>>& sounds() const { return sounds_; }

  // The settings that every sound obeys (except those authored with "followsSettings": false). The save-game
  // handler installs itself here when it is created, and takes itself out when it goes; nullptr: every sound plays.
  void setSettings(const AudioSettings* settings);

  // The random source of sounds (pitch, clip and seek choices), apart from the game's own: a sound that the
  // settings keep silent draws nothing, so sharing one source would let the sound switch change how a level
  // plays. Seeded from the engine's seed on first use; it does not load the library.
  static Random& randomOf(Engine& engine);

 private:
  Random random_;
  bool randomSeeded_ = false;
  std::map<std::string, std::shared_ptr<SoundEffect>> sounds_;
  const AudioSettings* settings_ = nullptr;
  bool loaded_ = false;
};
