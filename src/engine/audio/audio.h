#pragma once
// The engine's audio service: the output backend, the clips of the content folder, and the sources that play.
// Play positions are the engine's own, advanced by the frame clock's real time (the time scale does not slow
// sound; a source's pitch does), so a headless run and a run with a device hear the same story: a clip ends, and
// isPlaying turns false, at the same frame in both.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/object.h"

class AudioSource;

class Audio {
 public:
  explicit Audio(std::unique_ptr<AudioBackend> backend);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The null backend when `headless`, else the SDL device backend, opened in the background (when no device
  // opens, the game goes on silently and the reason is logged).
  static std::unique_ptr<AudioBackend> chooseBackend(bool headless);

  AudioBackend& backend() { return *backend_; }
  // The null backend when that is what runs (tests read what it played), else nullptr.
  NullAudioBackend* nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

  // A clip of the content folder by id: "coin" is sounds/coin.ogg or sounds/coin.wav. Decoded once a process.
  // Throws ContentError naming the file when there is none or it cannot be decoded.
  std::shared_ptr<const AudioClip> clip(const std::string& id);
  bool hasClip(const std::string& id) const;

  // Frame phases (engine only): positions move on at the start of a frame, voices go to the backend at its end.
  void advance(double realSeconds);
  void present();

  // AudioSource only.
  void track(AudioSource& source);
  uint64_t newVoiceId() { return nextVoiceId_++; }
  void noteStarted(const PlayedSound& sound) { backend_->started(sound); }

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::vector<Ref<AudioSource>> sources_;  // every source that has played; dead ones drop out
  std::vector<VoiceSettings> voices_;      // reused each frame
  uint64_t nextVoiceId_ = 1;
};
