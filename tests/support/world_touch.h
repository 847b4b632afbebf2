#pragma once
// A touch given as a point of the flight-height plane, as replays' "world" events are: the tests that draw
// routes say where the finger is in the level, not on the screen.
#include "engine/engine.h"
#include "engine/input.h"
#include "routes/path_selection.h"

inline void pushWorldTouch(Engine& engine, TouchPhase phase, Vec3 at, int finger = 0) {
  TouchEvent e;
  e.fingerId = finger;
  e.phase = phase;
  e.hasWorldPosition = true;
  e.worldPosition = {at.x, PathSelection::defaultFlyHeight, at.z};
  engine.input().push(e);
}
