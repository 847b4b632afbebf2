/*
 * Routes the back key to one handler per press. Each scene's service remembers which dispatcher is
 * in charge; that one polls the key every frame and picks among the tagged objects.
 */
#include "play/android_button_handler.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace {
// Which dispatcher of a scene is in charge.
struct BackKeyDispatch : SceneService {
  explicit BackKeyDispatch(Scene&) {}
  Ref<AndroidButtonsHandler> inCharge;
};
}  // namespace

AndroidButtonsHandler* AndroidButtonsHandler::instanceIn(const Scene& scene) {
  BackKeyDispatch* dispatch = scene.findService<BackKeyDispatch>();
  return dispatch ? dispatch->inCharge.get() : nullptr;
}

AndroidButtonsHandler& AndroidButtonsHandler::ensureIn(Scene& scene) {
  // Searches the scene rather than asking instanceIn, which knows a dispatcher only once its
  // onStart has run.
  if (AndroidButtonsHandler* existing = scene.findObjectOfType<AndroidButtonsHandler>(true)) return *existing;
  return scene.createObject("Back key").addComponent<AndroidButtonsHandler>();
}

void AndroidButtonsHandler::onStart() {
  Ref<AndroidButtonsHandler>& inCharge = scene().service<BackKeyDispatch>().inCharge;
  // The first to start keeps the charge; a later one removes its own object.
  if (AndroidButtonsHandler* current = inCharge.get(); current && current != this) {
    object().destroy();
    return;
  }
  inCharge = this;
}

void AndroidButtonsHandler::update() {
  // Keeps a surplus dispatcher from handling the same key press twice.
  if (instanceIn(scene()) != this) return;  // destroyed at the end of this frame
  if (engine().input().backReleased()) onBackButton();
}

void AndroidButtonsHandler::onBackButton() {
  AndroidButtonHandler* best = nullptr;
  int bestPriority = 0;
  for (SceneObject* tagged : scene().findObjectsWithTag(AndroidButtonHandler::tag)) {
    AndroidButtonHandler* handler = nullptr;
    // Only the first handler on an object is considered.
    for (const auto& c : tagged->components())
      if ((handler = dynamic_cast<AndroidButtonHandler*>(c.get()))) break;
    if (!handler) continue;
    int priority = handler->buttonPriority();
    // Strictly greater, so the first found wins a tie: priorities 0, 2, 2 pick the first 2, and 0
    // or less never wins.
    if (priority >= 1 && priority > bestPriority) {
      best = handler;
      bestPriority = priority;
    }
  }
  if (!best) {
    Log::info("No button handler found");
    return;
  }
  best->onBackButton();
}

void AndroidBackButtonAction::onBackButton() {
  // Both reactions may happen on one press, the home screen request before the event.
  if (goToHomeScreen) AndroidHelpers::returnToHomeScreen(engine().device());
  backEvent.invoke();
}

void AndroidHelpers::returnToHomeScreen(Device& device) {
  Log::info("returnToHomeScreen");
  device.sentToBackground = true;
}
