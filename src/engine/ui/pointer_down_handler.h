#pragma once
// A component that hears a press begin on the interface: the toolkit tells the handlers on the nearest object,
// from the graphic under the pointer up through its parents, that carries a handler or a button (a button nearer
// than any handler takes the press for itself). Told before the frame steps, like a button's click.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown() = 0;
};
