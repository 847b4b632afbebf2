/*
 * Loads one sound from its JSON file and answers how it should be played: which clip, how loud, at
 * what pitch, and whether at all. Loading checks every field before the sound is handed out, so
 * the getters can rely on the ranges and on the chosen mode having its clips. Clip choice in
 * random and cycle mode moves currentClip, so players sharing the sound influence each other's
 * next clip.
 */
#include "anim/sound_effect.h"

#include <filesystem>
#include <set>
#include <stdexcept>

#include "anim/audio_settings.h"
#include "engine/audio/audio.h"
#include "engine/content_json.h"
#include "engine/random.h"

float SoundEffect::getVolume() const {
  switch (type) {
    // An authored 1 plays at 0.2, and the largest authored value, 5, at 1.
    case Type::effect: return playbackVolume * 0.2f;
    case Type::music:
    case Type::ambience: return playbackVolume;
  }
  throw std::logic_error("");
}

// A randomizePitch of 0.1 gives pitches from 0.9 to 1.1. Loading keeps it below 1, so the pitch
// stays above 0.
float SoundEffect::getPitch(Random& random) const { return 1 + random.range(-randomizePitch, randomizePitch); }

std::shared_ptr<const AudioClip> SoundEffect::getClip(Random& random) {
  switch (mode) {
    case Mode::single: return singleClip;
    case Mode::random: return randomClip(random);
    case Mode::cycle: return nextCycledClip();
  }
  throw std::logic_error("¯\\_(ツ)_/¯");
}

std::shared_ptr<const AudioClip> SoundEffect::randomClip(Random& random) {
  const int count = static_cast<int>(clipList.size());
  if (count == 0) return nullptr;
  if (count == 1) {
    currentClip = 0;
    return clipList[0];
  }
  int index;
  // Draws again until the index differs from the last one. This ends only because lists of one
  // clip have returned above. Indices are compared, not clips, so a clip listed twice can still
  // follow itself.
  do {
    index = random.range(0, count);
  } while (index == currentClip);
  currentClip = index;
  return clipList[index];
}

std::shared_ptr<const AudioClip> SoundEffect::nextCycledClip() {
  if (clipList.empty()) return nullptr;
  // The index may stand one past the end after the last clip, and wraps here on the next call.
  // With three clips the calls return 0, 1, 2, and then 3 becomes 0 again. It also covers a list
  // that has been shortened meanwhile.
  if (currentClip < 0 || currentClip >= static_cast<int>(clipList.size())) currentClip = 0;
  return clipList[currentClip++];
}

bool SoundEffect::shouldPlay() const {
  if (!saveGameHandler) return true;
  switch (type) {
    case Type::effect:
    case Type::ambience: return saveGameHandler->soundsEnabled();
    case Type::music: return saveGameHandler->musicEnabled();
  }
  throw std::logic_error("Unknown sound type");
}

namespace {
std::shared_ptr<const AudioClip> clipField(const JsonField& field, Audio& audio) {
  std::string id = field.asString();
  try {
    return audio.clip(id);
  } catch (const ContentError& e) {
    // Reports the lookup error again through the field, so the message carries the sound's file
    // and field as well as the clip id.
    field.fail("sound '" + id + "': " + e.what());
  }
}
}  // namespace

std::shared_ptr<SoundEffect> SoundEffect::load(const std::string& file, Audio& audio) {
  nlohmann::json json = JsonField::parseFile(file);
  JsonField root(json, file, "");
  root.check(json.is_object(), "a sound effect is an object");
  static const std::set<std::string> fields = {"type", "playbackVolume", "randomizePitch", "looping", "mode",
                                                "singleClip", "clipList", "followsSettings"};
  // A misspelt field would otherwise be ignored and its default used silently.
  for (const std::string& key : root.keys())
    if (!fields.count(key)) root[key].fail("unknown field");

  auto sound = std::make_shared<SoundEffect>();
  // The id comes from the file name: "sound_effects/coin.json" gives "coin".
  sound->id = std::filesystem::path(file).stem().string();
  std::string type = root.getString("type", "effect");
  if (type == "effect") sound->type = Type::effect;
  else if (type == "music") sound->type = Type::music;
  else if (type == "ambience") sound->type = Type::ambience;
  else root["type"].fail("'" + type + "' is none of effect, music, ambience");
  std::string mode = root.getString("mode", "single");
  if (mode == "single") sound->mode = Mode::single;
  else if (mode == "random") sound->mode = Mode::random;
  else if (mode == "cycle") sound->mode = Mode::cycle;
  else root["mode"].fail("'" + mode + "' is none of single, random, cycle");

  sound->playbackVolume = root.getFloat("playbackVolume", 1);
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(sound->playbackVolume >= 0 && sound->playbackVolume <= 5)) root["playbackVolume"].fail("must be in 0..5");
  sound->randomizePitch = root.getFloat("randomizePitch", 0);
  if (!(sound->randomizePitch >= 0 && sound->randomizePitch < 1)) root["randomizePitch"].fail("must be in [0, 1)");
  sound->looping = root.getBool("looping", false);
  sound->followsSettings = root.getBool("followsSettings", true);

  // Only the field belonging to the mode is read; a clipList beside mode single is accepted but
  // not loaded.
  if (sound->mode == Mode::single) {
    root.check(root.has("singleClip"), "singleClip: required for mode single");
    sound->singleClip = clipField(root["singleClip"], audio);
  } else {
    root.check(root.has("clipList") && root["clipList"].size() > 0, "clipList: needs at least one clip");
    for (const JsonField& item : root["clipList"].items()) sound->clipList.push_back(clipField(item, audio));
  }
  return sound;
}
