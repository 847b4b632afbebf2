#pragma once
// The music of a level scene: the level's tune, started where the previous level scene left it (seconds, kept
// for the run in SoundMemory::savedMusicPosition and handed on again when this scene ends), quieter (× 0.3)
// while the level is paused, the win or lose jingle in its place when the level ends (unless a scripted level
// keeps the tune going), and a 0.7 s fade-out when the player leaves. Listens to the level controller.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "level/level_manager.h"
#include "play/pauseable.h"

class AudioEffect;
class GameplayObjects;
class SoundEffect;

class LevelMusic : public Component, public LevelManager::Callback, public Pauseable {
 public:
  static constexpr float fadeSeconds = 0.7f;
  static constexpr float pausedVolume = 0.3f;  // volume multiplier while paused

  Ref<LevelManager> levelManager;
  Ref<AudioEffect> audioPlayer;  // plays the tune and the jingles; its fader does the fades
  bool continueLevelMusicAfterGame = false;  // scripted levels keep the tune through the end
  bool rememberMusicPositionOnLose = false;  // authored, never read
  std::shared_ptr<SoundEffect> musicClip, winClip, loseClip;

  // Hands the tune's position to the next level scene.
  void storeMusicPosition();
  // Where the tune is (seconds); while a jingle plays in its place, where the tune stopped.
  float musicPosition() const;
  // Stop the tune and play a jingle.
  void playWin();
  void playLose();

  // LevelManager::Callback
  void onLevelWin(LevelRating rating, LevelManager& manager, bool& shouldNotShowWinScreen) override;
  void onLevelLose(LevelManager& manager, bool& shouldNotShowCrashScreen) override;
  void onLevelExit(LevelManager& manager) override;
  void onLevelTimeout(LevelManager& manager) override {}
  // Pauseable
  void setPaused(bool paused) override;

  void onStart() override;
  // The scene ends (or the music is switched off with its object): the next level scene goes on from here.

  // Gives a level its music: an object under `parent` with the player, its fader and this, listening to
  // `manager` and paused with the level's other pauseables.
  static LevelMusic& addTo(SceneObject& parent, LevelManager& manager, GameplayObjects& objects);

 private:
  void playJingle(const std::shared_ptr<SoundEffect>& jingle);

  bool tuneOn_ = false;    // the tune itself is what the player plays
  float heldPosition_ = 0;  // the tune's position while it does not play
};
