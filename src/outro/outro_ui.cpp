/*
 * Plays the captions as the airplane reaches each part. Triggers call partReached, which starts a
 * timed routine per part; the last one also frees the camera and ends in the world map.
 */
#include "outro/outro_ui.h"

#include "anim/ui_alpha_animation.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "level/airplane_trigger.h"
#include "outro/outro_camera_follow.h"
#include "play/scene_names.h"
#include "play/world_map_transition.h"

namespace {
// Does nothing for a caption the part lacks, so callers need not check.
void show(const Ref<UIAlphaAnimation>& label, bool shown) {
  UIAlphaAnimation* fade = label.get();
  if (!fade) return;
  fade->object().setActive(true);
  if (shown) fade->beginAnimation();
  else fade->beginAnimationBack();
}
}  // namespace

void OutroUI::onStart() {
  Log::info("Entered outro");
  Ref<OutroUI> self(this);
  for (size_t i = 0; i < parts.size(); ++i)
    if (AirplaneTrigger* trigger = parts[i].trigger.get())
      trigger->triggerEvent.addListener([self, i] {
        // Goes through the weak reference, so a trigger that outlives this component calls
        // nothing.
        if (OutroUI* outro = self.get()) outro->partReached(i);
      }, this);
}

void OutroUI::partReached(size_t index) {
  bool last = index + 1 == parts.size();
  Log::info("Outro part " + std::to_string(index + 1) + " of " + std::to_string(parts.size()));
  startRoutine(showPartRoutine(parts[index], last ? lastPartSeconds : partSeconds, last));
  if (last)
    if (OutroCameraFollow* camera = cameraFollow.get()) camera->detach();
}

// The part is taken by value because the routine outlives the call. For the last part the big
// caption comes at 1 s, both fade from 16 s and the black starts at 21 s.
Routine OutroUI::showPartRoutine(Part part, float time, bool fadeOut) {
  show(part.smallLabel, true);
  co_await wait(1);
  show(part.bigLabel, true);
  co_await wait(time);
  show(part.smallLabel, false);
  show(part.bigLabel, false);
  if (!fadeOut || leaving_) co_return;
  // Set before the next wait, so a second run of the last part cannot start another fade and scene
  // load.
  leaving_ = true;
  co_await wait(darkenAfterSeconds);
  if (UIAlphaAnimation* black = fade.get()) {
    black->object().setActive(true);
    black->resetAnimation(false);
    co_await black->animationRoutine();
  }
  engine().shared<WorldMapTransition>().color = Color::black();  // the map opens from the dark
  engine().loadScene(scenes::levelSelect);
}
