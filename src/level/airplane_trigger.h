#pragma once
// An object that airplanes fly through (a balloon, a portal's mouth): it fires once, stays unavailable for
// `triggerDelay` seconds of unpaused game time, then recovers. Times in scaled game seconds.
#include <memory>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/template.h"
#include "play/pauseable.h"

class Airplane;
class AnimationBehaviour;
class AudioEffect;
class Renderer;

class AirplaneTrigger : public Component, public Pauseable {
 public:
  Event<> triggerEvent;              // fired on each trigger
  bool available = true;             // it can fire now
  bool paused = false;
  float triggerDelay = 2;            // recovery time after firing
  double lastTrigger = -10;          // game time of the last firing
  Ref<AnimationBehaviour> triggerAnimation;  // begun on firing
  Template spawnOnTrigger;           // instantiated on firing
  Ref<AnimationBehaviour> respawnAnimation;  // begun on recovery
  Ref<Renderer> hideRendererOnUnavailable;
  Ref<Renderer> hideRendererOnUnavailable2;
  Ref<AudioEffect> soundOnTrigger;
  bool flashCamera = true;
  Ref<Airplane> triggeredAirplane;   // the airplane that fired it, set only while triggerEvent runs

  // Fires for an airplane; answers whether it fired.
  bool trigger(Airplane& airplane);
  // Fires without an airplane.
  bool trigger();
  void setPaused(bool paused) override { this->paused = paused; }

  void update() override;

 private:
  bool fire();
  void showRenderers(bool shown);
};
