/*
 * Runs the credits as two coroutines on one component: one moves the list frame by frame, the
 * other wipes out and loads the shop. onStart starts the scroll and keeps its handle in scroll_,
 * through which update stops it. leaving_ lets the exit start once, whether the close button or
 * the back key comes first.
 */
#include "shop/credits_scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "interface/ui_wipe_transition.h"
#include "play/scene_names.h"
#include "shop/shop_scene.h"

void CreditsScene::onStart() {
  scroll_ = startRoutine(scrollRoutine());
  Ref<CreditsScene> self(this);
  if (Button* close = closeButton.get())
    close->onClick.addListener([self] {
      if (CreditsScene* c = self.get()) c->backToSettings();
    });
  if (UIWipeTransition* wipe = wipeTransition.get()) {
    wipe->object().setActive(true);
    wipe->setCovering(std::nullopt);
    wipe->wipeIn(std::nullopt, ShopScene::settingsSectionColor);
  }
}

void CreditsScene::update() {
  // The player takes over with the first touch.
  if (engine().input().pointerPressed()) stopAutoscroll();
}

void CreditsScene::stopAutoscroll() { stopRoutine(scroll_); }

Routine CreditsScene::scrollRoutine() {
  co_await wait(1);
  while (ScrollRect* list = scrollContents.get()) {
    if (list->scrollPosition() >= list->maxScroll()) break;  // the whole list has passed
    float dt = engine().clock().deltaTime();
    // Moves by the old speed before raising it, so the first frame moves nothing. At 0.1 s a frame
    // the speed goes 0, 6, 12 up to 48, then is clamped to 50.
    list->setScrollPosition(list->scrollPosition() + speed * dt);
    // Faster by one unit a second every 1/60 s, whatever the frame rate.
    speed = std::min(speed + dt * 60, maxSpeed);
    co_await nextFrame();
  }
}

void CreditsScene::backToSettings() {
  if (leaving_) return;
  leaving_ = true;
  startRoutine(backRoutine());
}

Routine CreditsScene::backRoutine() {
  if (UIWipeTransition* wipe = wipeTransition.get()) {
    wipe->object().setActive(true);
    co_await wipe->wipeOutRoutine(std::nullopt, ShopScene::settingsSectionColor);
  }
  // Reached after the wipe has ended, or at once when there is none.
  engine().loadScene(scenes::shop);
}
