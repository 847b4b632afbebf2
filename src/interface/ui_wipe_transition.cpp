/*
 * Plays the cover's closing and opening and keeps its title in step. Both directions set the title
 * and colour first, then restart the shared animation, which reports back through showProgress;
 * closing leaves the object active, while opening deactivates it. Without an animation neither run
 * moves the cover.
 */
#include "interface/ui_wipe_transition.h"

#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "interface/ui_wipe_transition_animation.h"
#include "interface/ui_wipe_transition_graphic.h"

void UIWipeTransition::prepare(const std::optional<std::string>& title, Color color) {
  if (Text* label = titleLabel.get()) label->setText(title.value_or(""));
  if (UIWipeTransitionGraphic* g = graphic.get()) g->setColor(color);
}

void UIWipeTransition::showProgress(float progress) {
  // The title appears only over a mostly closed cover.
  if (Text* label = titleLabel.get()) {
    Color c = label->color();
    // Invisible up to 0.6 and opaque at 1: progress 0.8 gives 0.5.
    c.a = math::clamp01((progress - 0.6f) / 0.4f);
    label->setColor(c);
  }
}

Routine UIWipeTransition::wipeOutRoutine(std::optional<std::string> showTitle, Color color) {
  prepare(showTitle, color);
  UIWipeTransitionAnimation* animation = wipeAnimation.get();
  if (!animation) co_return;
  animation->duration = wipeSeconds;
  animation->resetAnimation(false);
  co_await animation->animationRoutine();
}

Routine UIWipeTransition::wipeInRoutine(std::optional<std::string> showTitle, Color color) {
  prepare(showTitle, color);
  // The component can be destroyed while the routine waits, so it is checked again before its
  // object is touched.
  Ref<UIWipeTransition> self(this);
  if (UIWipeTransitionAnimation* animation = wipeAnimation.get()) {
    animation->durationBack = wipeSeconds;
    animation->resetAnimation(true);
    co_await animation->animationRoutine();
  }
  if (self) object().setActive(false);
}

void UIWipeTransition::wipeOut(std::optional<std::string> showTitle, Color color) {
  startRoutine(wipeOutRoutine(std::move(showTitle), color));
}

void UIWipeTransition::wipeIn(std::optional<std::string> showTitle, Color color) {
  startRoutine(wipeInRoutine(std::move(showTitle), color));
}

void UIWipeTransition::setCovering(std::optional<std::string> title) {
  if (Text* label = titleLabel.get()) label->setText(title.value_or(""));
  // No animation runs here, so the title's opacity has to be set directly below.
  if (UIWipeTransitionGraphic* g = graphic.get()) g->setProgress(1);
  showProgress(1);
}
