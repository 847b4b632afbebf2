#pragma once
// Plays a SoundEffect through the AudioSource on its object: at start, on enable or when an animation begins,
// after an optional delay (scaled seconds); it can remember where a sound stopped so that the sound (usually
// music) goes on from there when a scene with it is entered again, can follow the game's time scale with its
// pitch, fades through an AudioEffectFade, and disables, deactivates or destroys itself once nothing plays.
// Volumes 0..1: the source plays at sound.getVolume() × volumeMultiplier.
#include <memory>
#include <optional>
#include <vector>

#include "anim/animation_behaviour.h"
#include "anim/sound_effect.h"
#include "anim/sound_memory.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"

class AudioEffectFade;

class AudioEffect : public Component, public AnimationBehaviour::Callback {
 public:
  struct AnimationAndToggles {
    Ref<AnimationBehaviour> animation;
    bool onPlay = false;      // play when it begins forwards
    bool onPlayBack = false;  // play when it begins backwards
  };
  using AudioAndPosition = SoundMemory::AudioAndPosition;

  Ref<AudioSource> audioSource;   // none: the one on this object (one is added when there is none)
  Ref<AudioEffectFade> audioFade;  // none: the one on this object
  std::shared_ptr<SoundEffect> sound;  // what to play; others may swap it at run time
  bool playOnStart = false;
  bool playOnEnable = false;
  bool playOnAnimation = false;  // older form of playOnAnimations: the animation on this object, forwards
  bool destroyOnCompletion = false;
  bool disableOnCompletion = false;
  bool rememberPosition = false;    // store the position on stop and disable, resume from it on play
  bool scaleWithTimeScale = false;  // while playing, pitch = the game's time scale
  float initialDelay = 0;           // scaled seconds between play() and the sound
  std::vector<AnimationAndToggles> playOnAnimations;
  float overridePitch = 0;  // 0: the sound's own random pitch
  float initialVolumeMultiplier = 1;

  // Plays now, or after initialDelay (the component stays enabled while a delayed play waits).
  void play();
  void stop();
  // Plays if asked to and silent; stops if asked to and playing.
  void setPlaying(bool shouldPlay);
  bool isPlaying() const;

  float volumeMultiplier() const { return volumeMultiplier_; }
  // Takes effect at once on what plays.
  void setVolumeMultiplier(float multiplier);
  int delayRoutines() const { return delayRoutines_; }  // delayed plays still waiting

  // Jumps in what plays; on a silent player the next play starts there (even when it brings in a new clip).
  void seekTo(float seconds);
  float currentSeek() const;  // seconds into the clip
  // Jumps to a random place in the clip (so many airplanes' engines do not hum in step).
  void randomizeSeekTime();
  // Moves the object to the top of the scene and lets it destroy itself when done: the sound outlives its owner.
  void detachFromOwner();
  // A copy of this player's object, made on first use and shared afterwards (interface buttons share one).
  AudioEffect& instance();
  // The fader; logs an error and answers nullptr when there is none.
  AudioEffectFade* fadeEffect();

  void animationBegin(AnimationBehaviour& animation) override;

  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  AudioSource* source();
  void playNow();
  Routine delayedPlay();
  void storePosition();

  float volumeMultiplier_ = 1;
  int delayRoutines_ = 0;
  Ref<AudioEffect> instance_;
  std::optional<float> seekOnPlay_;  // a seek made while silent, for the next play
  // The sound this player last started on its source; a position is stored only for it (see storePosition).
  std::shared_ptr<SoundEffect> startedSound_;
};
