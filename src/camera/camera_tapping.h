#pragma once
// Short touches on a 3-D scene become taps: a touch that ends within 5 pixels of where it began, not over the
// interface, taps the object under it (its Tappable components, when tappable layers are set) and then the
// listeners. Screen points in pixels, origin bottom-left.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/physics/collider.h"

// A scene object that reacts to being tapped.
class Tappable {
 public:
  virtual ~Tappable() = default;
  virtual void onTap() = 0;
};

class CameraTapping : public Component {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    virtual void onTap(Vec2 point) = 0;
  };

  static constexpr float tapTolerance = 5;  // pixels a tap may move

  // Objects that can be tapped; none: taps go straight to the listeners.
  LayerMask tappableLayers = 0;
  Ref<Component> eventSystem;  // optional: while it is set and disabled, touches do not tap
  std::vector<Touch> pressedTouches;  // as they were when they began

  // Listeners are told in registration order; a listener registers once.
  void registerCallback(Callback& callback);
  void unregisterCallback(Callback& callback);
  // Taps at a screen point now (the interface check included).
  void tap(Vec2 point);

  void update() override;

 private:
  std::vector<Touch>::iterator pressed(int fingerId);
  std::vector<Callback*> callbacks_;  // listeners outlive the component or unregister themselves
};
