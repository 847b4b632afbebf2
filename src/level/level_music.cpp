/*
 * Plays a level's tune and swaps a jingle in when the level ends, all through one AudioEffect
 * whose sound is exchanged. onStart takes the tune's position out of SoundMemory; from then on
 * tuneOn_ decides whether musicPosition reads it live from the player or from heldPosition_, and
 * storeMusicPosition writes it back. The level's callbacks choose the jingle, while pausing and
 * leaving only move the volume through the player's fader.
 */
#include "level/level_music.h"

#include "anim/audio_effect.h"
#include "anim/audio_effect_fade.h"
#include "anim/sound_effect_library.h"
#include "anim/sound_memory.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "level/airplane.h"
#include "level/gameplay_objects.h"

void LevelMusic::onStart() {
  SoundMemory& memory = SoundMemory::of(engine());
  heldPosition_ = memory.savedMusicPosition;
  // Taking the position also clears it, so unless storeMusicPosition runs afterwards the next
  // start begins the tune at 0.
  memory.savedMusicPosition = 0;
  if (LevelManager* manager = levelManager.get()) manager->callbacks.addUnique(*this);
  AudioEffect* player = audioPlayer.get();
  if (!player) {
    Log::warning("Missing sound: LevelMusic on `" + object().name() + "` has no player", &object());
    return;
  }
  player->sound = musicClip;
  player->seekTo(heldPosition_);
  player->play();
  // With music switched off the tune stays silent, and its position is the one it was handed.
  tuneOn_ = player->isPlaying();
  if (AudioEffectFade* fade = player->fadeEffect()) fade->duration = fadeSeconds;
}

float LevelMusic::musicPosition() const {
  AudioEffect* player = audioPlayer.get();
  return tuneOn_ && player ? player->currentSeek() : heldPosition_;
}

void LevelMusic::storeMusicPosition() { SoundMemory::of(engine()).savedMusicPosition = musicPosition(); }

void LevelMusic::playJingle(const std::shared_ptr<SoundEffect>& jingle) {
  AudioEffect* player = audioPlayer.get();
  if (!player) return;
  // Has to come before tuneOn_ drops and the player stops, while the live position can still be
  // read. If a second jingle follows the first, musicPosition answers heldPosition_ itself, so the
  // tune's position survives.
  heldPosition_ = musicPosition();
  tuneOn_ = false;
  player->stop();
  player->sound = jingle;
  player->play();
}

void LevelMusic::playWin() { playJingle(winClip); }

void LevelMusic::playLose() { playJingle(loseClip); }

void LevelMusic::onLevelWin(LevelRating, LevelManager&, bool& shouldNotShowWinScreen) {
  shouldNotShowWinScreen = false;
  if (!continueLevelMusicAfterGame) playWin();
}

void LevelMusic::onLevelLose(LevelManager&, bool& shouldNotShowCrashScreen) {
  shouldNotShowCrashScreen = false;
  if (!continueLevelMusicAfterGame) playLose();
}

void LevelMusic::onLevelExit(LevelManager&) {
  if (AudioEffect* player = audioPlayer.get())
    if (AudioEffectFade* fade = player->fadeEffect()) fade->fadeOut(fadeSeconds);
}

void LevelMusic::setPaused(bool paused) {
  LevelManager* manager = levelManager.get();
  // Once the level is over a pause leaves the volume at 1, so the jingle is not dimmed to 0.3.
  // Without a manager the level counts as still running.
  bool over = manager && manager->gameIsOver();
  if (AudioEffect* player = audioPlayer.get())
    if (AudioEffectFade* fade = player->fadeEffect()) fade->fadeTo(paused && !over ? pausedVolume : 1);
}

LevelMusic& LevelMusic::addTo(SceneObject& parent, LevelManager& manager, GameplayObjects& objects) {
  SoundEffectLibrary& sounds = SoundEffectLibrary::of(parent.scene().engine());
  SceneObject& o = parent.scene().createObject("Level music", &parent.transform());
  o.setActive(false);  // wakes with everything wired
  o.addComponent<AudioSource>();
  AudioEffect& player = o.addComponent<AudioEffect>();
  AudioEffectFade& fade = o.addComponent<AudioEffectFade>();
  // Player and fader refer to each other; both links are set while the object is inactive.
  fade.audioEffect = player;
  fade.ignoreTimeScale = true;  // slow motion must not drag a fade out
  player.audioFade = fade;
  LevelMusic& music = o.addComponent<LevelMusic>();
  music.levelManager = manager;
  music.audioPlayer = player;
  music.musicClip = sounds.named("music_level");
  music.winClip = sounds.named("jingle_win");
  music.loseClip = sounds.named("jingle_lose");
  objects.pauseables.emplace_back(music);
  o.setActive(true);
  return music;
}
