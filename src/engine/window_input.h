#pragma once
// Turns a window's pointer events into the engine's touches. Windows number positions in points from the top-left
// corner; the engine uses pixels from the bottom-left. The mouse is finger 0 (left button); each real finger gets
// the smallest free id from 1 while it is down. Losing focus cancels every finger that is down.
#include <cstdint>
#include <map>

#include "engine/math.h"
#include "engine/platform.h"

class WindowInput {
 public:
  // Window size in points and the drawable size in pixels (they differ on high-density screens).
  void setSizes(Vec2 windowPoints, Vec2 drawablePixels);
  // A window point (top-left origin) as a screen point (pixels, bottom-left origin).
  Vec2 toScreen(Vec2 windowPoint) const;
  // A touch position normalised to 0..1 across the window (top-left origin) as a screen point.
  Vec2 normalizedToScreen(Vec2 normalized) const;

  void mouseDown(Vec2 windowPoint, PlatformEvents& out);
  void mouseMove(Vec2 windowPoint, PlatformEvents& out);
  void mouseUp(Vec2 windowPoint, PlatformEvents& out);

  // `finger` is the platform's own finger identity.
  void fingerDown(int64_t finger, Vec2 normalized, PlatformEvents& out);
  void fingerMove(int64_t finger, Vec2 normalized, PlatformEvents& out);
  void fingerUp(int64_t finger, Vec2 normalized, PlatformEvents& out);

  void focusLost(PlatformEvents& out);
  void focusGained(PlatformEvents& out);

  bool isMouseDown() const { return mouseDown_; }
  int fingersDown() const { return static_cast<int>(fingers_.size()); }

 private:
  struct Finger {
    int id;
    Vec2 position;
  };
  static void push(PlatformEvents& out, int id, TouchPhase phase, Vec2 position);
  int freeFingerId() const;

  Vec2 window_{1, 1};
  Vec2 drawable_{1, 1};
  bool mouseDown_ = false;
  Vec2 mousePosition_{0, 0};
  std::map<int64_t, Finger> fingers_;
};
