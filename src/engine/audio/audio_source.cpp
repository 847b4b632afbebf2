/*
 * Keeps the play state of one clip and its one-shots, and describes it as voice settings for the
 * mixer. advance moves the positions by elapsed time, separately from the mixer's own count, and
 * collectVoices lists what should sound now. The mixer fades out ids that are no longer listed and
 * ignores the start frame of ids it knows, so stopping means dropping out of the list and jumping
 * means taking a new id.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"

// Registers on first use, so a source that has never played anything is not tracked.
Audio& AudioSource::audio() {
  Audio& audio = engine().audio();
  if (!tracked_) {
    audio.track(*this);
    tracked_ = true;
  }
  return audio;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves playback and position untouched.
  if (clip == clip_) return;
  playing_ = paused_ = seeked_ = false;
  position_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

void AudioSource::setPitch(float pitch) { pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, maxPitch) : 1.0f; }

void AudioSource::play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    Log::warning("Can't play a disabled audio source", &object());
    return;
  }
  // A seek counts for one play only: after setTime the next play starts there, and the one after
  // that starts at 0.
  if (!seeked_) position_ = 0;
  seeked_ = false;
  playing_ = true;
  paused_ = false;
  // With the old id the mixer would carry on from its own position; a new one lets the old sound
  // fade while this one starts.
  voice_ = audio().newVoiceId();
  noteStarted(*clip_, volume_, false, position_ / clip_->sampleRate());
}

void AudioSource::pause() {
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::stop() {
  playing_ = paused_ = seeked_ = false;
  position_ = 0;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::warning("Can't play a disabled audio source", &object());
    return;
  }
  // The scale has no upper limit here; its product with the volume is capped instead, so volume
  // 0.5 at scale 3 plays at 1.
  float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
  oneShots_.push_back(OneShot{audio().newVoiceId(), clip, scale, 0});
  // The flag is shared with the clip, so a paused clip resumes as well.
  paused_ = false;
  noteStarted(*clip, std::min(volume_ * scale, 1.0f), true, 0);
}

double AudioSource::time() const { return clip_ ? position_ / clip_->sampleRate() : 0.0; }

void AudioSource::setTime(double seconds) {
  if (!clip_ || !std::isfinite(seconds)) return;
  setTimeSamples(static_cast<int64_t>(std::floor(seconds * clip_->sampleRate())));
}

void AudioSource::setTimeSamples(int64_t frames) {
  if (!clip_ || clip_->frames() == 0) return;
  // The last frame is the furthest a seek can reach, which keeps the position inside the clip.
  position_ = static_cast<double>(std::clamp<int64_t>(frames, 0, clip_->frames() - 1));
  seeked_ = true;
  if (playing_) voice_ = audio().newVoiceId();  // a jump: the mixer crossfades to the new place
}

void AudioSource::onDisable() {
  // The position is kept: a component beside this one may read it in its own onDisable.
  playing_ = paused_ = seeked_ = false;
  oneShots_.clear();
}

double AudioSource::framesPerSecond() const { return clip_ ? clip_->sampleRate() * static_cast<double>(pitch_) : 0; }

// Moves the clip and the one-shots on together: 1/60 s at 44100 Hz and pitch 2 is 1470 frames. A
// clip that ends without looping rewinds to 0, and at pitch 0 nothing ends.
void AudioSource::advance(double realSeconds) {
  if (paused_) return;
  if (playing_ && clip_) {
    position_ += realSeconds * framesPerSecond();
    double length = static_cast<double>(clip_->frames());
    if (position_ >= length) {
      if (loop_ && length > 0) {
        position_ = std::fmod(position_, length);
      } else {
        playing_ = false;
        position_ = 0;
      }
    }
  }
  for (OneShot& shot : oneShots_) shot.position += realSeconds * shot.clip->sampleRate() * static_cast<double>(pitch_);
  std::erase_if(oneShots_, [](const OneShot& s) { return s.position >= static_cast<double>(s.clip->frames()); });
}

void AudioSource::collectVoices(std::vector<VoiceSettings>& out) const {
  // Paused voices are listed too, since leaving them out would make the mixer release them and
  // lose their place.
  if (playing_ && clip_) out.push_back(VoiceSettings{voice_, clip_, position_, volume_, pitch_, loop_, paused_});
  // Volume and pitch are read afresh here, so changing them also affects one-shots already
  // sounding.
  for (const OneShot& shot : oneShots_)
    out.push_back(VoiceSettings{shot.voice, shot.clip, shot.position, std::min(volume_ * shot.volumeScale, 1.0f),
                                pitch_, false, paused_});
}

void AudioSource::noteStarted(const AudioClip& clip, float volume, bool oneShot, double fromSeconds) {
  PlayedSound sound;
  sound.clip = clip.name();
  sound.volume = volume;
  sound.pitch = pitch_;
  sound.loop = oneShot ? false : loop_;
  sound.oneShot = oneShot;
  sound.startSeconds = fromSeconds;
  sound.atTime = engine().clock().unscaledTime();
  sound.objectName = object().name();
  audio().noteStarted(sound);
}
