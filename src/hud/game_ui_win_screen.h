#pragma once
// The sequence shown when a level is won: the background fades in, the passenger-and-time panel moves to the
// middle, the hats earned appear one after another with rising sounds (the fourth with a burst of stars), the
// coins earned are counted into the total, and the buttons pop up. Waits are scaled game seconds.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template.h"

class AudioEffect;
class Button;
class ClockParent;
class GameUICoinsPanel;
class GameUIPassengerTimePanel;
class HatTheme;
class Image;
class ScaleAnimation;
class SoundEffect;
class UIAlphaAnimation;

class GameUIWinScreen : public Component {
 public:
  static constexpr int starCount = 20;

  std::shared_ptr<HatTheme> hatTheme;
  Ref<ScaleAnimation> hatScaleAnimation;
  Ref<UIAlphaAnimation> backgroundFade;
  Ref<GameUIPassengerTimePanel> passengerAndTimePanel;
  Ref<GameUICoinsPanel> coinsPanel;
  Ref<Image> hatImage;
  Ref<AudioEffect> soundPlayer;
  Ref<ClockParent> clock;
  Ref<SceneObject> titleLabel;
  Template starParticle;             // a sparkle, made under starParent at starSiblingIndex
  Ref<SceneObject> starParent;
  int starSiblingIndex = 0;
  Ref<Button> tapToContinueButton;
  Ref<SceneObject> backButton, retryButton;  // each pops in by the ScaleAnimation on it
  bool isLockedIntoLevel = false;

  // Shows the screen and runs the sequence for `hat` hats (1 … 4).
  void showHat(int hat, int coinsEarned);
  // No retry: the player stays in the level (a tutorial).
  void lockIntoLevel();
  bool isSequenceRunning() const { return isRunning(sequence_); }

  void onStart() override;

 private:
  Routine sequence(int hat, int coinsEarned, bool offerRetry);
  void showHatPicture(int hat);
  void playHatSound(std::shared_ptr<SoundEffect> sound, float pitch);
  void makeStars();
  static void popIn(SceneObject& button);

  RoutineHandle sequence_;
};
