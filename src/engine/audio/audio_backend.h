#pragma once
// Where the engine's voices go: a real output device, or nowhere. The engine keeps every play position itself
// (advanced by the frame clock), so the game behaves the same whichever backend runs; a backend only hears.
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"

// A record of one start of a clip (a play or a one-shot).
struct PlayedSound {
  std::string clip;        // the clip's name
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  double startSeconds = 0;  // clip position it started from
  double atTime = 0;        // real seconds since the run began
  std::string objectName;   // the scene object that played it
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // True when the sound really reaches a device.
  virtual bool isAudible() const = 0;
  // A clip has been started.
  virtual void started(const PlayedSound& sound) {}
  // Once a frame, at its end: every voice that should be sounding now.
  virtual void present(const std::vector<VoiceSettings>& voices) {}
};

// Headless runs and tests: plays nothing, remembers what was started (the latest `historyLimit` starts).
class NullAudioBackend : public AudioBackend {
 public:
  bool isAudible() const override { return false; }
  void started(const PlayedSound& sound) override;
  void present(const std::vector<VoiceSettings>& voices) override { lastVoices_ = voices.size(); }

  const std::deque<PlayedSound>& played() const { return played_; }
  std::vector<std::string> playedClipNames() const;
  void clearPlayed() { played_.clear(); }
  size_t lastVoiceCount() const { return lastVoices_; }  // voices handed over at the end of the last frame

  static constexpr size_t historyLimit = 4096;

 private:
  std::deque<PlayedSound> played_;
  size_t lastVoices_ = 0;
};
