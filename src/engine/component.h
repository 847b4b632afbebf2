#pragma once
// A behaviour attached to a scene object. The engine calls its hooks in this order of its life:
// onCreate (when its object is first active), onEnable, onStart (before its first frame step), update (every frame),
// lateUpdate (every frame, after the routines), onDisable, onDestroy; plus trigger contacts and application focus.
// A disabled component, or one on an inactive object, gets no frame steps.
#include <string>

#include "engine/object.h"
#include "engine/routine.h"

class SceneObject;
class Transform;
class Scene;
class Engine;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this component; its first step runs at once. Refused on an inactive object.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle& handle);  // also clears the handle
  void stopAllRoutines();
  bool isRunning(RoutineHandle handle) const;

  // Destroys this component at the end of the frame.
  void destroy();

  // Hooks. Public so that a subclass may call its base's; the engine calls them, game code rarely should.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onApplicationFocus(bool focused) {}

 private:
  friend class SceneObject;
  friend class Scene;

  SceneObject* object_ = nullptr;  // owner; outlives the component
  bool enabled_ = true;
  bool created_ = false;       // onCreate has run
  bool startPending_ = false;  // waits in the scene's start queue
  bool started_ = false;
  bool destroyQueued_ = false;
  bool destroying_ = false;
  bool hooksEnabled_ = false;  // onEnable ran without a matching onDisable
  bool updates_ = true;        // its kind has an update of its own
  bool lateUpdates_ = true;    // its kind has a lateUpdate of its own
};
