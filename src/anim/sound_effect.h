#pragma once
// One authored sound (content/sound_effects/ID.json): its clips and how one is chosen, its volume class, its
// loudness and pitch variation, looping, and whether the player's settings let it be heard. An asset shared by
// every player for the whole run: currentClip, too, is shared. Volumes 0..1 (effects are played at a fifth of
// their authored loudness); pitch 1 is the clip's own.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

class Audio;
class AudioSettings;
class Random;

class SoundEffect {
 public:
  enum class Type { effect = 0, music = 1, ambience = 2 };
  enum class Mode { single = 0, random = 1, cycle = 2 };

  std::string id;                                 // the content file's name, for messages
  const AudioSettings* saveGameHandler = nullptr;  // none: the sound always plays
  Type type = Type::effect;
  float playbackVolume = 1;
  float randomizePitch = 0;  // largest deviation from pitch 1
  bool looping = false;
  Mode mode = Mode::single;
  std::shared_ptr<const AudioClip> singleClip;
  std::vector<std::shared_ptr<const AudioClip>> clipList;
  int currentClip = 0;  // random: the index picked last; cycle: the index of the next clip
  bool followsSettings = true;  // authored: the library hands it the player's settings

  // playbackVolume × 0.2 for effects, playbackVolume for music and ambience.
  float getVolume() const;
  // 1 + a uniform deviation in [−randomizePitch, +randomizePitch].
  float getPitch(Random& random) const;
  // The clip to play now, by mode; nullptr when the mode has no clip to give.
  std::shared_ptr<const AudioClip> getClip(Random& random);
  // A clip other than the one picked last (the only one when there is one; none when there are none).
  std::shared_ptr<const AudioClip> randomClip(Random& random);
  // The clip at currentClip, then on to the next; after the last it starts again from the first.
  std::shared_ptr<const AudioClip> nextCycledClip();
  // Whether the settings let it be heard: sounds for effects and ambience, music for music.
  bool shouldPlay() const;

  // Reads content/`file`; clips are looked up by id in `audio`. Throws ContentError naming the file and field.
  static std::shared_ptr<SoundEffect> load(const std::string& file, Audio& audio);
};
