#pragma once
// Where a perspective camera of a given rotation must stand so that sets of world points fill the screen, each
// set kept off its own margins (the interface's room at the edges): as near as it can while every point stays
// inside. Margins are fractions of the screen's width (left, right) and height (bottom, top); field of view is
// vertical, in degrees; aspect is width / height.
#include <span>
#include <vector>

#include "engine/math.h"

struct ScreenMargins {
  float left = 0, right = 0, bottom = 0, top = 0;
};

struct FramedPoints {
  std::vector<Vec3> points;
  ScreenMargins margins;
};

// A camera position at which every point projects inside the screen less its set's margins; the tighter direction
// (across or up the screen) touches the margins on both sides, the other is centred in the room it has. No
// points: the origin.
Vec3 fitCamera(std::span<const FramedPoints> sets, Quat rotation, float fieldOfView, float aspect);

// A part of the screen the interface covers, touching its top or bottom edge (fractions of the screen, origin
// bottom-left).
struct ScreenBox {
  float left = 0, right = 0, bottom = 0, top = 0;
  bool contains(Vec2 viewport) const {
    return viewport.x > left && viewport.x < right && viewport.y > bottom && viewport.y < top;
  }
};

// Points kept off the screen's edges by `margins` that may not show inside any of their boxes.
struct PointsClearOf {
  std::vector<Vec3> points;
  ScreenMargins margins;
  std::vector<ScreenBox> boxes;
};

// Like fitCamera, where no point may show inside one of its boxes either: a point
// that would is kept below a box at the top (above one at the bottom) instead, and the camera is fitted again
// until no point shows in a box. The interface covers corners and the middle of an edge, not whole bands, so a
// map fills the screen between them.
Vec3 fitCameraClearOf(std::span<const PointsClearOf> sets, Quat rotation, float fieldOfView, float aspect);

// Where a point shows on the screen of a camera at `position` turned by `rotation` (fractions, origin bottom-left).
Vec2 viewportPoint(Vec3 point, Vec3 position, Quat rotation, float fieldOfView, float aspect);

struct ViewDepths {
  float center = 0;  // view depth of the middle of the points' bounds
  float farthest = 0;
};
// How deep the points lie in front of a camera at `position` turned by `rotation`.
ViewDepths viewDepths(std::span<const FramedPoints> sets, Vec3 position, Quat rotation);
