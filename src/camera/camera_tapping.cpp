/*
 * Recognises taps by remembering where each finger went down and dropping it once it strays or is
 * cancelled. A finger still remembered when it lifts goes to tap, which ignores points over the
 * interface, tells the tappable components on the object hit and then the registered callbacks.
 * Several fingers can be pressed at once, matched by fingerId.
 */
#include "camera/camera_tapping.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/raycast.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_system.h"

void CameraTapping::registerCallback(Callback& callback) {
  if (std::find(callbacks_.begin(), callbacks_.end(), &callback) == callbacks_.end()) callbacks_.push_back(&callback);
}

void CameraTapping::unregisterCallback(Callback& callback) { std::erase(callbacks_, &callback); }

std::vector<Touch>::iterator CameraTapping::pressed(int fingerId) {
  return std::find_if(pressedTouches.begin(), pressedTouches.end(),
                      [&](const Touch& t) { return t.fingerId == fingerId; });
}

void CameraTapping::update() {
  if (Component* events = eventSystem.get(); events && !events->enabled()) {
    pressedTouches.clear();  // a touch that began while blocked never taps
    return;
  }
  for (const Touch& touch : engine().input().touches()) {
    auto it = pressed(touch.fingerId);
    switch (touch.phase) {
      case TouchPhase::began:
        // A finger id can begin again without its end having been seen; the old entry goes so that
        // each id has one starting point.
        if (it != pressedTouches.end()) pressedTouches.erase(it);
        pressedTouches.push_back(touch);
        break;
      case TouchPhase::moved:
        // Measured from the press, since the stored touch is not updated. Slow drift therefore
        // adds up, and moving back does not restore the tap.
        if (it != pressedTouches.end() && glm::distance(touch.position, it->position) > tapTolerance)
          pressedTouches.erase(it);
        break;
      case TouchPhase::ended:
        if (it != pressedTouches.end()) {
          pressedTouches.erase(it);
          tap(touch.position);
        }
        break;
      case TouchPhase::cancelled:
        if (it != pressedTouches.end()) pressedTouches.erase(it);
        break;
      case TouchPhase::stationary: break;
    }
  }
}

void CameraTapping::tap(Vec2 point) {
  if (UiSystem* ui = scene().findService<UiSystem>(); ui && ui->isPointerOverInterface(point)) return;
  // With no layers set, the callbacks hear every tap that reaches here. With layers set, a tap
  // that hits no collider tells nobody, while a collider without a Tappable still reaches the
  // callbacks.
  if (tappableLayers != 0) {
    std::optional<Raycast> ray = Raycast::screenRaycast(scene(), point, tappableLayers);
    std::optional<Raycast::Hit> hit = ray ? ray->hit(scene()) : std::nullopt;
    Collider* collider = hit ? hit->collider.get() : nullptr;
    if (!collider) return;
    // Taken first: a tapped object may change its own components.
    std::vector<Ref<Component>> tappables;
    for (const auto& c : collider->object().components())
      if (dynamic_cast<Tappable*>(c.get())) tappables.emplace_back(c.get());
    for (const Ref<Component>& c : tappables)
      if (auto* t = dynamic_cast<Tappable*>(c.get())) t->onTap();
  }
  // Iterates over a copy, so a listener may unregister itself from within onTap.
  for (Callback* c : std::vector<Callback*>(callbacks_)) c->onTap(point);
}
