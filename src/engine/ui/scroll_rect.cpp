#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

void ScrollRect::onCreate() {
  if (!object().getComponent<RectMask>()) object().addComponent<RectMask>();
}

float ScrollRect::scrollPosition() {
  RectTransform* c = content.get();
  return c ? c->anchoredPosition().y : 0;
}

float ScrollRect::maxScroll() {
  RectTransform* c = content.get();
  RectTransform* viewport = object().getComponent<RectTransform>();
  if (!c || !viewport) return 0;
  return std::max(0.0f, c->rect().height - viewport->rect().height);
}

void ScrollRect::setScrollPosition(float position) {
  velocity_ = 0;
  moveTo(position);
}

void ScrollRect::moveTo(float position) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 at = c->anchoredPosition();
  c->setAnchoredPosition({at.x, std::clamp(position, 0.0f, maxScroll())});
}

float ScrollRect::pixelsPerUnit() {
  float scale = transform().lossyScale().y;
  return scale > 1e-6f ? scale : 1;
}

bool ScrollRect::isTopmostAt(Vec2 screen) {
  RectTransform* viewport = object().getComponent<RectTransform>();
  if (!viewport || !viewport->containsScreenPoint(screen)) return false;
  // What lies on top there must be the list's own: a message over the list keeps it still.
  UiSystem* ui = scene().findService<UiSystem>();
  Graphic* hit = ui ? ui->raycast(screen) : nullptr;
  return hit && hit->transform().isChildOf(transform());
}

void ScrollRect::update() {
  const Input& input = engine().input();
  float dt = engine().clock().unscaledDeltaTime();
  // The wheel names no place: it scrolls the list unless something lies over the list's middle. Rolled away from
  // the user it shows what lies above, as a page does.
  if (input.scrollDelta() != 0) {
    Vec3 middle = object().getComponent<RectTransform>()->worldCenter();
    if (isTopmostAt({middle.x, middle.y})) setScrollPosition(scrollPosition() - input.scrollDelta() * wheelStep);
  }
  if (input.pointerPressed() && isTopmostAt(input.pointerPosition())) {
    tracking_ = true;
    dragging_ = false;
    pressY_ = input.pointerPosition().y;
    scrollAtPress_ = scrollPosition();
    velocity_ = 0;
  }
  if (tracking_ && input.pointerHeld()) {
    float movedPx = input.pointerPosition().y - pressY_;
    if (!dragging_ && std::fabs(movedPx) > dragThresholdPx) {
      dragging_ = true;
      if (UiSystem* ui = scene().findService<UiSystem>()) ui->cancelPress();
      // Measured from here, so the list does not jump by the threshold.
      pressY_ = input.pointerPosition().y;
      scrollAtPress_ = scrollPosition();
      onDragBegin.invoke();
      return;
    }
    if (!dragging_) return;
    float before = scrollPosition();
    moveTo(scrollAtPress_ + movedPx / pixelsPerUnit());
    if (dt > 0) velocity_ = velocity_ + ((scrollPosition() - before) / dt - velocity_) * std::min(1.0f, dt * 10);
    return;
  }
  tracking_ = dragging_ = false;
  if (std::fabs(velocity_) < 1) {
    velocity_ = 0;
    return;
  }
  float before = scrollPosition();
  moveTo(before + velocity_ * dt);
  velocity_ *= std::pow(decelerationRate, dt);
  if (scrollPosition() == before) velocity_ = 0;  // stopped at an end
}
