/*
 * Turns mouse and touch callbacks into TouchEvents appended to the caller's PlatformEvents. Each
 * handler maps its position using the sizes last given to setSizes, updates what is down
 * (mouseDown_ or fingers_) and appends one event through push. That state is also the gate: a move
 * or release without a press before it is dropped, so each touch starts with began and closes with
 * one ended or cancelled. The last positions are kept because focusLost has to report one without
 * being given any.
 */
#include "engine/window_input.h"

void WindowInput::setSizes(Vec2 windowPoints, Vec2 drawablePixels) {
  // At least 1 each way, so a window that reports zero size cannot make toScreen divide by zero.
  window_ = {std::max(windowPoints.x, 1.0f), std::max(windowPoints.y, 1.0f)};
  drawable_ = {std::max(drawablePixels.x, 1.0f), std::max(drawablePixels.y, 1.0f)};
}

Vec2 WindowInput::toScreen(Vec2 p) const {
  // With a window of 800x600 points and a drawable of 1600x1200 pixels the scale is 2, so (100,
  // 50) becomes (200, 1200 - 100) = (200, 1100).
  Vec2 scale = drawable_ / window_;
  return {p.x * scale.x, drawable_.y - p.y * scale.y};
}

Vec2 WindowInput::normalizedToScreen(Vec2 n) const { return {n.x * drawable_.x, (1.0f - n.y) * drawable_.y}; }

void WindowInput::push(PlatformEvents& out, int id, TouchPhase phase, Vec2 position) {
  TouchEvent e;
  e.fingerId = id;
  e.phase = phase;
  e.screenPosition = position;
  out.touches.push_back(e);
}

void WindowInput::mouseDown(Vec2 windowPoint, PlatformEvents& out) {
  if (mouseDown_) return;
  mouseDown_ = true;
  mousePosition_ = toScreen(windowPoint);
  push(out, 0, TouchPhase::began, mousePosition_);
}

void WindowInput::mouseMove(Vec2 windowPoint, PlatformEvents& out) {
  if (!mouseDown_) return;  // a hovering mouse is no finger
  mousePosition_ = toScreen(windowPoint);
  push(out, 0, TouchPhase::moved, mousePosition_);
}

void WindowInput::mouseUp(Vec2 windowPoint, PlatformEvents& out) {
  if (!mouseDown_) return;
  mouseDown_ = false;
  mousePosition_ = toScreen(windowPoint);
  push(out, 0, TouchPhase::ended, mousePosition_);
}

// Tries 1, 2, 3 and so on against the ids in fingers_: with 1 and 3 taken it returns 2. It ends
// because the map is finite.
int WindowInput::freeFingerId() const {
  for (int id = 1;; ++id) {
    bool used = false;
    for (const auto& [key, finger] : fingers_) used |= finger.id == id;
    if (!used) return id;
  }
}

void WindowInput::fingerDown(int64_t finger, Vec2 normalized, PlatformEvents& out) {
  if (fingers_.count(finger)) return;
  Finger f{freeFingerId(), normalizedToScreen(normalized)};
  fingers_[finger] = f;
  push(out, f.id, TouchPhase::began, f.position);
}

void WindowInput::fingerMove(int64_t finger, Vec2 normalized, PlatformEvents& out) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  it->second.position = normalizedToScreen(normalized);
  push(out, it->second.id, TouchPhase::moved, it->second.position);
}

void WindowInput::fingerUp(int64_t finger, Vec2 normalized, PlatformEvents& out) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  // Sent before the erase, which invalidates the iterator the id is read through.
  push(out, it->second.id, TouchPhase::ended, normalizedToScreen(normalized));
  fingers_.erase(it);
}

void WindowInput::focusLost(PlatformEvents& out) {
  // The window will not hear about these fingers lifting: end them now, as cancelled.
  if (mouseDown_) push(out, 0, TouchPhase::cancelled, mousePosition_);
  // With the state cleared, a late move or release of the same press is ignored until a new press
  // arrives.
  mouseDown_ = false;
  for (const auto& [key, finger] : fingers_) push(out, finger.id, TouchPhase::cancelled, finger.position);
  fingers_.clear();
  out.focus = false;
}

void WindowInput::focusGained(PlatformEvents& out) { out.focus = true; }
