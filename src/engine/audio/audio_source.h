#pragma once
// A player of one clip at a time on a scene object, plus any number of one-shots layered over it.
// Volume 0..1. Pitch 0..4: speed and tone together, like a tape; 1 is the clip's own speed. Play positions in
// seconds or in frames of the clip, moved on by real time × pitch. It never starts by itself: something calls
// play(). Disabling it stops it; the position it reached stays readable until the next play.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/component.h"

class Audio;

class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<const AudioClip> clip);  // stops what plays and rewinds
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void setPitch(float pitch);  // clamped to 0..maxPitch
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }

  // Starts the clip from the beginning, or from where setTime/setTimeSamples put it since the last play.
  // Ignored without a clip or when the source is not active and enabled.
  void play();
  void pause();    // holds the clip and the one-shots where they are
  void unPause();  // goes on from there
  void stop();     // ends the clip and the one-shots and rewinds
  // The clip or a one-shot is sounding (paused counts as not playing).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Plays `clip` once over whatever plays, at volume × volumeScale and the source's pitch.
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

  double time() const;  // seconds into the clip
  void setTime(double seconds);  // clamped into the clip; ignored without a clip
  int64_t timeSamples() const { return static_cast<int64_t>(position_); }
  void setTimeSamples(int64_t frames);

  void onDisable() override;

  // Audio service only.
  void advance(double realSeconds);
  void collectVoices(std::vector<VoiceSettings>& out) const;

  static constexpr float maxPitch = AudioMixer::maxPitch;

 private:
  struct OneShot {
    uint64_t voice;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale;
    double position = 0;
  };
  Audio& audio();  // and starts tracking this source
  void noteStarted(const AudioClip& clip, float volume, bool oneShot, double fromSeconds);
  double framesPerSecond() const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool seeked_ = false;    // a position was set since the last play
  double position_ = 0;    // clip frames
  uint64_t voice_ = 0;     // the mixer voice of the clip; a new one for every start and jump
  std::vector<OneShot> oneShots_;
  bool tracked_ = false;
};
