#pragma once
// A trigger volume that reports colliders of chosen layers entering and leaving it, to its listeners and to two
// authored events. Sits beside a trigger collider; reports nothing while disabled.
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/listeners.h"
#include "engine/physics/collider.h"

class LayerProbe : public Component {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    virtual void onProbeEnter(LayerProbe& probe, Collider& other) = 0;
    virtual void onProbeExit(LayerProbe& probe, Collider& other) = 0;
  };

  LayerMask layerMask = allLayers;     // layers reported
  bool keepListOfObjectsInside = false;
  bool invokeEvents = true;            // also fire the two events
  Event<SceneObject&> probeEnterEvent;
  Event<SceneObject&> probeExitEvent;

  // Appends a listener unless it is already registered; there is no removal.
  void registerCallback(Callback& callback) { callbacks_.addUnique(callback); }
  // The first listener, or nullptr.
  Callback* callback() const { return callbacks_.first(); }
  void setCallback(Callback& callback) { registerCallback(callback); }
  LayerMask getLayerMask() const { return layerMask; }
  // Objects inside, kept only with keepListOfObjectsInside (destroyed ones read as none).
  const std::vector<Ref<SceneObject>>& objectsInside() const { return objectsInside_; }

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  bool reports(const Collider& other) const;
  Listeners<Callback> callbacks_;
  std::vector<Ref<SceneObject>> objectsInside_;
};
