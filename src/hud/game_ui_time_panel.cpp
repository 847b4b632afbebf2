/*
 * Does its work only when the whole second changes, so frequent calls neither restart the clock's
 * pop nor rewrite the text.
 */
#include "hud/game_ui_time_panel.h"

#include <string>

#include "anim/scale_animation.h"
#include "engine/ui/text.h"

void GameUITimePanel::setSecondsRemaining(int left, int blueTime) {
  if (left == timeLeft) return;
  timeLeft = left;
  if (left >= 1 && left <= 10)
    if (ScaleAnimation* pop = clockPopAnimation.get()) pop->beginAnimation();
  if (Text* number = numberLabel.get()) number->setText("<mspace=18>" + std::to_string(left) + "</mspace>");
  // With blueTime 40, 41 is blue, 40 white and 19 yellow; yellow is tested before blue.
  Color c = left == 0 ? redColor : left < 20 ? yellowColor : left > blueTime ? blueColor : whiteColor;
  if (Text* number = numberLabel.get()) number->setColor(c);
  if (Text* seconds = secondLabel.get()) seconds->setColor(c);
}
