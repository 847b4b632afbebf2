#pragma once
// A progress bar with a count and a title: the airport level bar of the world map and the headquarters. The
// filled part is a rectangle (maskRect) as wide as the bar times filled / total; the count label reads
// "filled/total" in even digits, the title "Airport level N". As an animation it fills from initialFill to
// targetFill, taking durationMultiply seconds for a whole bar. A total of 0 (the airport at its top level) fills
// nothing and the bar shows no fill (setFillVisible(false)). Canvas units.
#include <optional>

#include "anim/animation_behaviour.h"
#include "engine/math.h"
#include "engine/object.h"

class RectTransform;
class Text;

class UIFillBar : public AnimationBehaviour {
 public:
  Ref<RectTransform> parentRect;  // the bar's full rectangle
  Ref<RectTransform> maskRect;    // the filled part, anchored at the bar's left edge
  float durationMultiply = 2;
  Ref<Text> filledOfTotalLabel, filledOfTotalLabel2, titleLabel, titleLabel2;
  std::optional<Vec2> initialSize;
  int initialFill = 0;
  int total = 100;
  int targetFill = 0;

  void setTotal(int total);
  void setFilled(int filled);
  // The mask's width for a fill (a float, so an animation moves it smoothly); the label shows it truncated.
  void setFilledProgress(float filled);
  void updateLabel(int filled);
  void setLevel(int level);
  void setFillVisible(bool visible);
  // The size of parentRect, read on first use.
  Vec2 getInitialSize();

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;
};
