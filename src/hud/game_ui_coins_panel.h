#pragma once
// The coin counter: a panel that slides in from a screen edge (positions are anchored positions in canvas units,
// z = 0) and counts coins into its total step by step, with a spinning coin and a looping sound. A negative amount
// counts the total down (a purchase). In portrait the panel keeps clear of a notch at the top of the screen, and
// slides there again whenever the screen turns or resizes while it is shown.
#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

class AudioEffect;
class FastSpin;
class RectTransform;
class SoundEffect;
class Text;
class UIPositionAnimation;

class GameUICoinsPanel : public Component {
 public:
  Ref<RectTransform> rectTransform;  // none: the rectangle on this object
  Ref<FastSpin> coinSpin;
  Ref<Text> totalLabel, plusLabel, earnedLabel;
  Ref<UIPositionAnimation> positionAnimation;
  Vec3 visiblePosition{0, 0, 0};
  Vec3 hiddenPosition{0, 0, 0};
  Ref<AudioEffect> soundPlayer;
  std::shared_ptr<SoundEffect> coinsLoopSound, coinsLoopEndSound;
  int totalCoins = 0;
  Ref<RectTransform> canvasTransform;  // found when the panel is created
  float canvasWidth = 0;

  void setTotal(int total);
  // The sign and the amount show only for an amount other than zero.
  void setEarned(int earned);
  void setVisible(bool visible, bool animated);
  bool isVisible();
  bool isPortrait() const;
  // Canvas units to move down to clear a notch (negative or zero).
  float safeAreaOffset() const;
  Vec3 visiblePositionInSafeArea() const;

  // Counts `earned` into the total (from `startTotal`, else the total shown), sliding in first.
  void showAndCountEarning(std::optional<int> startTotal, int earned);
  void countEarning(std::optional<int> startTotal, int earned);
  Routine countUpEarnedPointsRoutine(std::optional<int> startTotal, int earned, bool show);

  // Authoring aids.
  void setVisiblePosition();
  void setHiddenPosition();
  void restoreVisiblePosition();
  void restoreHiddenPosition();

  void onCreate() override;
  void update() override;

 private:
  RectTransform* rect() const;
  bool isHiding() const;
};
