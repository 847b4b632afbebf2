/*
 * Builds a plain titled screen and handles leaving it. The button and the back key both end in
 * returnToMap, which starts a routine that closes the wipe and then loads level select; onStart
 * opens the same wipe on arrival. The wipe is optional: without one the scene changes at once.
 */
#include "scenes/stand_in_scene.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "interface/adjust_canvas_scale_to_portrait.h"
#include "interface/ui_wipe_transition.h"
#include "interface/widgets.h"
#include "play/scene_names.h"

void StandInScreen::onStart() {
  Log::info("Entered " + scene().name());
  if (UIWipeTransition* wipe = wipeTransition.get()) {
    wipe->object().setActive(true);
    wipe->setCovering(std::nullopt);
    wipe->wipeIn(std::nullopt, Color::black());
  }
}

void StandInScreen::returnToMap() {
  // The button and the back key can both arrive during the wipe; a second call would start another
  // wipe and another load.
  if (leaving_) return;
  leaving_ = true;
  startRoutine(returnRoutine());
}

Routine StandInScreen::returnRoutine() {
  if (UIWipeTransition* wipe = wipeTransition.get()) {
    wipe->object().setActive(true);
    // The load has to wait for the wipe to finish, or the scene would change in full view.
    co_await wipe->wipeOutRoutine(std::nullopt, Color::black());
  }
  engine().loadScene(scenes::levelSelect);
}

void buildStandInScene(Scene& scene, const std::string& titleKey) {
  using namespace widgets;
  SceneObject& cameraObject = scene.createObject("Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.addComponent<Camera>().backgroundColor = Color::hex(0x2d7dd2);

  SceneObject& root = scene.createObject(scene.name());
  RectTransform& canvasRect = root.addComponent<RectTransform>();
  CanvasScaler& scaler = root.addComponent<CanvasScaler>();
  scaler.referenceResolution = AdjustCanvasScaleToPortrait::landscapeReference;
  scaler.matchWidthOrHeight = 0.5f;
  root.addComponent<Canvas>();
  root.addComponent<AdjustCanvasScaleToPortrait>();
  auto& screen = root.addComponent<StandInScreen>();
  root.setTag(AndroidButtonHandler::tag);
  AndroidButtonsHandler::ensureIn(scene);

  RectTransform& safe = safeArea(canvasRect, "Safe area");
  Text& title = translatedLabel(safe, "Title", titleKey, 48);
  place(title.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 70});
  // The click handler holds a Ref and checks it, so a press after the screen is gone does nothing.
  Ref<StandInScreen> ref(screen);
  iconButton(safe, "Back", "exit", "", 84, [ref] {
    if (StandInScreen* s = ref.get()) s->returnToMap();
  });
  screen.wipeTransition = wipeCover(canvasRect);
}
