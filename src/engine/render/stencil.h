#pragma once
// A material's use of the stencil buffer, a byte per pixel that each camera clears to 0 before it draws: the
// surface draws only where `reference` compares true against the stored value, and where it draws `pass`
// changes that value. Surfaces that mark the buffer must draw before those that read it (see
// shaders::stencilMask). The default state neither tests nor writes.
//
// Water uses it to show what lies under it: water tiles mark their area (reference 1, compare always, pass
// replace), and the scenery under the water draws with reference 1, compare equal.
#include <cstdint>

// How `reference` is held against the stored value: less passes where reference < stored.
enum class StencilCompare { always, never, less, lessEqual, equal, notEqual, greaterEqual, greater };

// What happens to the stored value where the surface draws (increment and decrement stop at 255 and 0).
enum class StencilOp { keep, zero, replace, increment, decrement, invert };

struct Stencil {
  uint8_t reference = 0;
  StencilCompare compare = StencilCompare::always;
  StencilOp pass = StencilOp::keep;

  bool isActive() const { return compare != StencilCompare::always || pass != StencilOp::keep; }
  friend bool operator==(const Stencil&, const Stencil&) = default;
};
