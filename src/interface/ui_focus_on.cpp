/*
 * Shows a dark layer with a round hole and steers the hole with one of two followers. Both
 * followers write the circle's position, so each focus call clears and disables the other one
 * before it enables its own and calls focus(). Focusing and unfocusing share scaleTo, and
 * currentAnimation_ holds the run that a newer one replaces.
 */
#include "interface/ui_focus_on.h"

#include "anim/scale_animation.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "interface/floating_ui.h"
#include "engine/ui/ui.h"
#include "interface/ui_attach.h"
#include "interface/ui_focus_hole.h"
#include "interface/widgets.h"

// This hides the highlight when the component starts, so focus only after that.
void UIFocusOn::onStart() { show(false); }

void UIFocusOn::show(bool shown) {
  if (ScaleAnimation* circle = circleScale.get()) circle->object().setActive(shown);
  if (SceneObject* back = darkBack.get()) back->setActive(shown);
}

void UIFocusOn::focusOnUI(RectTransform& focusTransform, float time) {
  if (FloatingUI* floating = circleFloatingUI.get()) {
    floating->attachedTo.reset();
    floating->setEnabled(false);
  }
  if (UIAttach* attach = circleAttach.get()) {
    attach->attachTo = Ref<RectTransform>(focusTransform);
    // This is the follower's smoothing time, not the length of the scale animation.
    attach->time = time;
    attach->setEnabled(true);
  }
  focus();
}

void UIFocusOn::focusOnObject(SceneObject& target) {
  if (UIAttach* attach = circleAttach.get()) {
    attach->attachTo.reset();
    attach->setEnabled(false);
  }
  if (FloatingUI* floating = circleFloatingUI.get()) {
    floating->attachedTo = Ref<SceneObject>(target);
    floating->setEnabled(true);
  }
  focus();
}

// Stopping the older run matters when a focus follows an unfocus: the unfocus would otherwise
// reach its end and hide the highlight that was just shown.
void UIFocusOn::setCurrentAnimation(RoutineHandle animation) {
  if (currentAnimation_ && currentAnimation_ != animation) stopRoutine(currentAnimation_);
  currentAnimation_ = animation;
}

void UIFocusOn::focus() {
  // The circle is made active before its scale routine starts.
  show(true);
  setCurrentAnimation(startRoutine(scaleTo(1, false)));
}

// A scale of 10 opens the 150 unit circle to 1500 before it is hidden.
void UIFocusOn::unfocus() { setCurrentAnimation(startRoutine(scaleTo(10, true))); }

// The run starts from the circle's present scale, so one that interrupts another carries on from
// there without a jump.
Routine UIFocusOn::scaleTo(float scale, bool hideAfter) {
  if (ScaleAnimation* circle = circleScale.get()) {
    circle->resetAnimation(false);
    co_await circle->performRoutine(circle->transform().localScale(), Vec3{scale, scale, 1});
  }
  if (hideAfter) show(false);
}

UIFocusOn& buildFocusHighlight(RectTransform& parent) {
  using namespace widgets;
  RectTransform& root = stretch(child(parent, "Focus"));
  auto& focus = root.object().addComponent<UIFocusOn>();
  RectTransform& back = stretch(child(root, "Blocker"));
  back.object().addComponent<HitArea>();
  focus.darkBack = back.object();
  // Floating over an object: a full-screen layer whose lower-left corner is the anchor, as FloatingUI wants.
  RectTransform& layer = stretch(child(root, "Circle layer"));
  // The centre pivot puts the middle of the hole, not its corner, on the followed point.
  RectTransform& circle = place(child(layer, "Circle"), {0, 0}, {0.5f, 0.5f}, {0, 0}, {150, 150});
  auto& hole = circle.object().addComponent<UIFocusHole>();
  hole.setColor(Color{0.02f, 0.03f, 0.06f, 0.7f});
  hole.raycastTarget = false;
  auto& scale = circle.object().addComponent<ScaleAnimation>();
  scale.duration = 0.4f;
  // The scale animation and the interface follower ignore the time scale, so the highlight still
  // moves when the game's time is slowed or stopped.
  scale.ignoreTimeScale = true;
  focus.circleScale = scale;
  auto& attach = circle.object().addComponent<UIAttach>();
  attach.ignoreTimeScale = true;
  // Both followers start disabled; focusOnUI or focusOnObject turns on the one it needs.
  attach.setEnabled(false);
  focus.circleAttach = attach;
  auto& floating = circle.object().addComponent<FloatingUI>();
  floating.setEnabled(false);
  focus.circleFloatingUI = floating;
  return focus;
}
