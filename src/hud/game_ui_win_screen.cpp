/*
 * Runs the win screen as one routine whose waits set its rhythm. showHat() activates the object
 * and starts the sequence, which resets what an earlier run left visible, then brings in panel,
 * hats, coins and buttons in turn. The sequence asks each Ref again at the moment of use and skips
 * a piece that is not there, so a partly filled screen still runs to its end.
 */
#include "hud/game_ui_win_screen.h"

#include "anim/audio_effect.h"
#include "anim/scale_animation.h"
#include "anim/ui_alpha_animation.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "hud/clock_parent.h"
#include "hud/game_ui_coins_panel.h"
#include "hud/game_ui_passenger_time_panel.h"
#include "hud/hat_theme.h"

void GameUIWinScreen::onStart() {
  // Taps stay off until the sequence allows them, one second in.
  if (Button* tap = tapToContinueButton.get()) tap->setInteractable(false);
}

void GameUIWinScreen::showHat(int hat, int coinsEarned) {
  object().setActive(true);
  // The lock is read once here and handed over by value, so lockIntoLevel() has to come before
  // showHat() to keep the retry button from popping in at the end.
  sequence_ = startRoutine(sequence(hat, coinsEarned, !isLockedIntoLevel));
}

void GameUIWinScreen::lockIntoLevel() {
  if (SceneObject* retry = retryButton.get()) retry->setActive(false);
  isLockedIntoLevel = true;
}

void GameUIWinScreen::popIn(SceneObject& button) {
  button.setActive(true);
  if (ScaleAnimation* pop = button.getComponent<ScaleAnimation>()) pop->beginAnimation();
}

void GameUIWinScreen::showHatPicture(int hat) {
  if (!hatTheme) return;
  if (Image* image = hatImage.get()) {
    image->object().setActive(true);
    // The cast relies on hat1 … hat4 having the values 1 … 4; iconForHat() throws for a value it
    // does not know.
    image->setSprite(hatTheme->iconForHat(static_cast<LevelRating>(hat)));
  }
  if (ScaleAnimation* pop = hatScaleAnimation.get()) pop->beginAnimation();
}

void GameUIWinScreen::playHatSound(std::shared_ptr<SoundEffect> sound, float pitch) {
  AudioEffect* player = soundPlayer.get();
  if (!player || !sound) return;
  player->sound = std::move(sound);
  player->overridePitch = pitch;
  player->play();
}

void GameUIWinScreen::makeStars() {
  if (!starParticle) return;
  SceneObject* parent = starParent.get();
  for (int i = 0; i < starCount; ++i) {
    SceneObject& star = scene().instantiate(starParticle, parent ? &parent->transform() : nullptr);
    star.transform().setSiblingIndex(starSiblingIndex);
    star.setActive(true);
  }
}

// With four hats the pictures come at 1.5, 1.8, 2.1 and 2.4 seconds, the coins at 3.2, the back
// button at 3.95 and retry at 4.15. With one hat the coins already come at 2.3.
Routine GameUIWinScreen::sequence(int hat, int coinsEarned, bool offerRetry) {
  if (SceneObject* back = backButton.get()) back->setActive(false);
  if (SceneObject* retry = retryButton.get()) retry->setActive(false);
  if (Image* image = hatImage.get()) image->object().setActive(false);
  if (UIAlphaAnimation* fade = backgroundFade.get()) fade->invokeProgress(false, 0, false);
  co_await wait(0.5f);

  if (GameUIPassengerTimePanel* panel = passengerAndTimePanel.get()) panel->animateToCenter();
  if (UIAlphaAnimation* fade = backgroundFade.get()) fade->beginAnimation();
  if (SceneObject* title = titleLabel.get()) title->setActive(true);
  co_await wait(0.5f);

  if (Button* tap = tapToContinueButton.get()) tap->setInteractable(true);
  co_await wait(0.5f);

  if (hatTheme) {
    // This reference is used across the waits below, so hatTheme must not be replaced before the
    // last hat is shown.
    const HatTheme& theme = *hatTheme;
    showHatPicture(1);
    playHatSound(theme.soundHat1, theme.soundPitch1);
    // The nesting makes a rating of 3 show pictures 1, 2 and 3 in order, each replacing the one
    // before in the same image.
    if (hat >= 2) {
      co_await wait(0.3f);
      showHatPicture(2);
      // A theme may leave out the later sounds; the first hat's sound then plays at this hat's own
      // pitch.
      playHatSound(theme.soundHat2 ? theme.soundHat2 : theme.soundHat1, theme.soundPitch2);
      if (ClockParent* c = clock.get()) c->popYellow();
      if (hat >= 3) {
        co_await wait(0.3f);
        showHatPicture(3);
        playHatSound(theme.soundHat3 ? theme.soundHat3 : theme.soundHat1, theme.soundPitch3);
        if (ClockParent* c = clock.get()) c->popGreen();
        if (hat >= 4) {
          co_await wait(0.3f);
          showHatPicture(4);
          playHatSound(theme.soundHat4 ? theme.soundHat4 : theme.soundHat1, theme.soundPitch4);
          makeStars();
        }
      }
    }
  }
  co_await wait(0.8f);

  if (GameUICoinsPanel* coins = coinsPanel.get()) coins->showAndCountEarning(std::nullopt, coinsEarned);
  co_await wait(0.75f);

  if (SceneObject* back = backButton.get()) popIn(*back);
  if (offerRetry) {
    co_await wait(0.2f);
    if (SceneObject* retry = retryButton.get()) popIn(*retry);
  }
}
