#include "anim/audio_effect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "anim/audio_effect_fade.h"
#include "anim/sound_effect_library.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

AudioSource* AudioEffect::source() {
  if (!audioSource) {
    AudioSource* own = object().getComponent<AudioSource>();
    audioSource = own ? own : &object().addComponent<AudioSource>();
  }
  return audioSource.get();
}

void AudioEffect::play() {
  if (initialDelay < 0.001f) {
    playNow();
    return;
  }
  setEnabled(true);
  startRoutine(delayedPlay());
}

namespace {
// Counts a delayed play for as long as its routine lives: a routine stopped during its wait (its object was
// deactivated) is no longer pending, so the player can still clean itself up afterwards.
struct PendingPlay {
  Ref<AudioEffect> owner;
  int& count;
  explicit PendingPlay(AudioEffect& effect, int& counter) : owner(effect), count(counter) { ++count; }
  ~PendingPlay() {
    if (owner) --count;
  }
};
}  // namespace

Routine AudioEffect::delayedPlay() {
  PendingPlay pending(*this, delayRoutines_);
  co_await wait(initialDelay);
  playNow();
}

void AudioEffect::playNow() {
  if (!sound) {
    // Silence, as for a sound the settings switch off, but an unwired player is a fault the log must show.
    Log::warning("Missing sound: `" + object().name() + "` was asked to play and has no sound", &object());
    return;
  }
  if (!object().activeInHierarchy()) return;
  AudioSource* s = source();
  try {
    if (!sound->shouldPlay()) return;
    setEnabled(true);
    Random& random = SoundEffectLibrary::randomOf(engine());
    s->setClip(sound->getClip(random));
    s->setVolume(sound->getVolume() * volumeMultiplier_);
    s->setPitch(std::fabs(overridePitch) > 1e-6f ? overridePitch : sound->getPitch(random));
    s->setLoop(sound->looping);
  } catch (const std::logic_error& e) {
    Log::error(e.what(), &object());  // a sound of no known type or mode: the play is abandoned
    return;
  }
  if (seekOnPlay_) s->setTime(*seekOnPlay_);
  seekOnPlay_.reset();
  if (rememberPosition) s->setTime(SoundMemory::of(engine()).storedPosition(*sound));
  s->play();
  startedSound_ = sound;
}

void AudioEffect::storePosition() {
  // Only the position of the sound this player started means anything: a player that has not played (its
  // settings kept it silent) or whose sound was swapped since must not overwrite what another scene stored.
  AudioSource* s = audioSource.get();
  if (!s || !sound || startedSound_ != sound) return;
  SoundMemory::of(engine()).storePosition(sound, static_cast<float>(s->time()));
}

void AudioEffect::stop() {
  if (rememberPosition) storePosition();
  startedSound_.reset();  // the source rewinds: nothing further to store until the next play
  if (AudioSource* s = source()) s->stop();
}

void AudioEffect::setPlaying(bool shouldPlay) {
  bool playing = isPlaying();
  if (shouldPlay && !playing) play();
  else if (!shouldPlay && playing) stop();
}

bool AudioEffect::isPlaying() const {
  AudioSource* s = audioSource.get();
  return s && s->isPlaying();
}

void AudioEffect::setVolumeMultiplier(float multiplier) {
  volumeMultiplier_ = multiplier;
  if (sound) source()->setVolume(sound->getVolume() * multiplier);
}

void AudioEffect::seekTo(float seconds) {
  AudioSource* s = source();
  // A silent source may not have the clip yet that the next play brings (a level's music is seeked before its
  // sound is first played), so the seek is kept for that play too.
  if (s->isPlaying()) seekOnPlay_.reset();
  else seekOnPlay_ = seconds;
  s->setTime(seconds);
}

float AudioEffect::currentSeek() const {
  AudioSource* s = audioSource.get();
  return s ? static_cast<float>(s->time()) : 0.0f;
}

void AudioEffect::randomizeSeekTime() {
  AudioSource* s = source();
  if (!s->clip()) return;
  float length = static_cast<float>(s->clip()->lengthSeconds());
  s->setTime(SoundEffectLibrary::randomOf(engine()).range(0.0f, length));
}

void AudioEffect::detachFromOwner() {
  transform().setParent(nullptr, true);
  destroyOnCompletion = true;
}

AudioEffect& AudioEffect::instance() {
  if (AudioEffect* made = instance_.get()) return *made;
  // A fresh object beside the scene's roots, carrying copies of this player's source, settings and fader.
  SceneObject& copy = scene().createObject(object().name());
  copy.setActive(false);  // the copy's hooks run once all of it is there, as for a template
  copy.transform().setPositionAndRotation(transform().position(), transform().rotation());
  AudioSource& copiedSource = copy.addComponent<AudioSource>();
  if (AudioSource* s = source()) {
    copiedSource.setClip(s->clip());
    copiedSource.setVolume(s->volume());
    copiedSource.setPitch(s->pitch());
    copiedSource.setLoop(s->loop());
  }
  AudioEffect& e = copy.addComponent<AudioEffect>();
  e.audioSource = copiedSource;
  e.sound = sound;
  e.playOnStart = playOnStart;
  e.playOnEnable = playOnEnable;
  e.playOnAnimation = playOnAnimation;
  e.destroyOnCompletion = destroyOnCompletion;
  e.disableOnCompletion = disableOnCompletion;
  e.rememberPosition = rememberPosition;
  e.scaleWithTimeScale = scaleWithTimeScale;
  e.initialDelay = initialDelay;
  e.playOnAnimations = playOnAnimations;
  e.overridePitch = overridePitch;
  e.initialVolumeMultiplier = initialVolumeMultiplier;
  e.volumeMultiplier_ = volumeMultiplier_;
  if (AudioEffectFade* fade = audioFade ? audioFade.get() : object().getComponent<AudioEffectFade>()) {
    AudioEffectFade& f = copy.addComponent<AudioEffectFade>();
    f.curve = fade->curve;
    f.backCurve = fade->backCurve;
    f.duration = fade->duration;
    f.durationBack = fade->durationBack;
    f.ignoreTimeScale = fade->ignoreTimeScale;
    f.audioEffect = e;
    e.audioFade = f;
  }
  copy.setActive(true);
  instance_ = e;
  return e;
}

AudioEffectFade* AudioEffect::fadeEffect() {
  if (!audioFade) audioFade = object().getComponent<AudioEffectFade>();
  if (!audioFade) Log::error("Audio `" + object().name() + "` doesn't have a fade effect attached", &object());
  return audioFade.get();
}

void AudioEffect::animationBegin(AnimationBehaviour& animation) {
  bool backwards = animation.isPlayBack();
  if (playOnAnimation && !backwards) play();
  for (const AnimationAndToggles& entry : playOnAnimations) {
    if (entry.animation.get() != &animation) continue;
    if (entry.onPlay && !backwards) play();
    if (entry.onPlayBack && backwards) play();
  }
}

void AudioEffect::onStart() {
  volumeMultiplier_ = initialVolumeMultiplier;
  if (playOnStart) play();
  // Each animation is listened to once, even when it is named twice.
  std::vector<AnimationBehaviour*> heard;
  auto listen = [&](AnimationBehaviour* animation) {
    if (!animation || std::find(heard.begin(), heard.end(), animation) != heard.end()) return;
    heard.push_back(animation);
    animation->registerCallback(*this);
  };
  if (playOnAnimation) {
    Log::warning("playOnAnimation should be replaced with playOnAnimations", &object());
    listen(object().getComponent<AnimationBehaviour>());
  }
  for (const AnimationAndToggles& entry : playOnAnimations) listen(entry.animation.get());
}

void AudioEffect::onEnable() {
  if (playOnEnable) play();
}

void AudioEffect::onDisable() {
  if (rememberPosition) storePosition();
}

void AudioEffect::update() {
  AudioSource* s = source();
  if (scaleWithTimeScale && s->isPlaying()) s->setPitch(engine().clock().timeScale());
  if (s->isPlaying() || delayRoutines_ > 0) return;
  setEnabled(false);  // enabled again by the next play
  if (destroyOnCompletion) object().destroy();
  if (disableOnCompletion) object().setActive(false);
}
