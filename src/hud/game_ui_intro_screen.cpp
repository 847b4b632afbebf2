/*
 * Plays the level opening as one routine started in onStart; each reference is looked up again at
 * its step, so a part that is not there skips only that step and the rest still run.
 */
#include "hud/game_ui_intro_screen.h"

#include "anim/ui_alpha_animation.h"
#include "hud/clock_parent.h"
#include "hud/game_ui_passenger_time_panel.h"

void GameUIIntroScreen::onStart() { startRoutine(introSequence()); }

Routine GameUIIntroScreen::introSequence() {
  if (GameUIPassengerTimePanel* panel = passengersAndTimePanel.get()) panel->loadCenterPosition();
  if (ClockParent* c = clock.get()) c->popGreen();
  co_await waitReal(0.2f);
  if (ClockParent* c = clock.get()) c->popYellow();
  co_await waitReal(1.4f);
  if (UIAlphaAnimation* fade = fadeOut.get()) fade->beginAnimation();
  if (GameUIPassengerTimePanel* panel = passengersAndTimePanel.get()) panel->animateToCorner();
}
