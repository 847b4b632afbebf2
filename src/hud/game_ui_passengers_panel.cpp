/*
 * Writes the count and the goal as plain numbers; the animate flag governs only the icon's spin,
 * and a missing label or icon is skipped.
 */
#include "hud/game_ui_passengers_panel.h"

#include <string>

#include "anim/fast_spin.h"
#include "engine/ui/text.h"

void GameUIPassengersPanel::setPassengerGoal(int goal) {
  if (Text* label = passengersGoalLabel.get()) label->setText(std::to_string(goal));
}

void GameUIPassengersPanel::setPassengersTransported(int count, bool animate) {
  if (Text* label = passengersCountLabel.get()) label->setText(std::to_string(count));
  if (animate)
    if (FastSpin* spin = iconSpin.get()) spin->startSpinning();
}
