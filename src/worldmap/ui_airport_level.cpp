/*
 * Plays the airport panel over the map: it pops in, fills its bar, and either leaves by itself or
 * waits for a tap, then pops away and goes inactive. Callers await fillRoutine or
 * initialUnlockRoutine, or let setAmounts run the fill on its own. The tap arrives from outside
 * the routine, through continuePressed(), and is passed on in `continued_`.
 */
#include "worldmap/ui_airport_level.h"

#include <algorithm>

#include "anim/scale_animation.h"
#include "anim/ui_alpha_animation.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/text.h"
#include "interface/ui_fill_bar.h"
#include "interface/ui_fill_bar_shine.h"
#include "progress/localizations_handler.h"

// Levels count from 1 and images from 0, and a level out of range takes the nearest image: with
// five images, level 1 gives index 0 and level 7 gives index 4. The check for an empty list must
// come first, as std::clamp needs its upper bound to be no less than its lower.
void UIAirportLevel::setAirportLevel(int level) {
  if (airportImages.empty()) return;
  int index = std::clamp(level, 1, static_cast<int>(airportImages.size())) - 1;
  if (MeshGraphic* image = airportImage.get()) {
    image->sourceMesh = airportImages[static_cast<size_t>(index)];
    image->setVerticesDirty();
  }
}

// Stops the fill it started before, so that two do not drive the same bar; a fillRoutine awaited
// directly by a caller is not touched by this.
void UIAirportLevel::setAmounts(int total, int filledBefore, int filled) {
  stopRoutine(routine_);
  routine_ = startRoutine(fillRoutine(total, filledBefore, filled));
}

void UIAirportLevel::showTapToContinue() {
  if (SceneObject* button = tapToContinueButton.get()) button->setActive(true);
}

Routine UIAirportLevel::fillRoutine(int total, int filledBefore, int filled) {
  object().setActive(true);
  if (UIFillBar* bar = fillBar.get()) {
    // Set before the pop, so the panel grows into view with the old points already on the bar.
    bar->setTotal(total);
    bar->setFilled(filledBefore);
  }
  if (SceneObject* button = upgradeButton.get()) button->setActive(false);
  if (ScaleAnimation* p = pop.get()) {
    p->resetAnimation(false);
    co_await p->animationRoutine();
  }
  co_await wait(0.3f);
  if (UIFillBar* bar = fillBar.get()) {
    bar->targetFill = filled;
    bar->resetAnimation(false);
    co_await bar->animationRoutine();
  }
  // A full bar means a new level and holds the panel for a tap. Of 10 points, going from 7 to 10
  // waits for the player, while 7 to 9 leaves after 0.4 seconds.
  if (filled == total) {
    co_await waitForTapRoutine();
  } else {
    co_await wait(0.4f);
  }
  co_await popAway();
}

Routine UIAirportLevel::initialUnlockRoutine() {
  object().setActive(true);
  if (Text* title = titleLabel.get())
    title->setText(engine().shared<LocalizationsHandler>().translate("level select airport unlocked").value_or(""));
  if (ScaleAnimation* p = pop.get()) {
    p->resetAnimation(false);
    co_await p->animationRoutine();
  }
  co_await waitForTapRoutine();
  co_await popAway();
}

Routine UIAirportLevel::waitForTapRoutine() {
  if (Component* events = eventSystem.get()) events->setEnabled(true);
  if (SceneObject* button = upgradeButton.get()) button->setActive(true);
  showTapToContinue();
  if (UIAlphaAnimation* shine = upgradeShine.get()) {
    shine->object().setActive(true);
    shine->beginAnimation();
  }
  // Cleared here so that an earlier tap does not count. A tap during the 0.8 seconds below is
  // kept, and ends the wait before the first sweep.
  continued_ = false;
  waiting_ = true;
  co_await wait(0.8f);
  // The shine sweeps the full bar every four seconds for as long as the player looks at it.
  while (!continued_) {
    co_await shineRoutine();
    // Checked every frame instead of in one long wait, so a tap ends the pause on the next frame.
    for (double until = engine().clock().time() + 4; !continued_ && engine().clock().time() < until;)
      co_await nextFrame();
  }
  waiting_ = false;
  if (SceneObject* button = tapToContinueButton.get()) button->setActive(false);
  if (SceneObject* button = upgradeButton.get()) button->setActive(false);
}

// Starts the two shines 0.2 seconds apart and returns without waiting for either to finish.
Routine UIAirportLevel::shineRoutine() {
  if (UIFillBarShineAnimation* s = shine1.get()) {
    s->object().setActive(true);
    s->beginAnimation();
  }
  co_await wait(0.2f);
  if (UIFillBarShineAnimation* s = shine2.get()) {
    s->object().setActive(true);
    s->beginAnimation();
  }
}

Routine UIAirportLevel::popAway() {
  if (ScaleAnimation* p = pop.get()) {
    p->resetAnimation(true);
    co_await p->animationRoutine();
  }
  // Only after the animation, which would not be seen on an inactive object.
  object().setActive(false);
}
