#pragma once
// One end of a portal pair. What flies into its mouth shrinks away in a flash, an orb carries it over to the
// partner (`moveTo`), and it comes out there facing back the way the partner's mouth looks, growing to its own
// size again: an airplane (its trigger fired) with its route ended, flying on straight and vulnerable; any other
// object (sent through `transferObject`) turned round at its own height. Airplanes light the portals blue, other
// objects orange. An object that has just come out of a portal is not sent straight back by it. Seconds.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "play/pauseable.h"

class Airplane;
class AirplaneTrigger;
class AudioEffect;
class ParticleSystem;
class PlanesManager;
class PositionAnimation;
class Renderer;
class SceneObject;
class ShaderKeywordAnimation;

class MoveAirplaneOnTrigger : public Component, public Pauseable {
 public:
  static constexpr int shrinkFrames = 15;
  static constexpr float projectileHeight = 5;  // the orb flies this far above the portals' feet

  Ref<AirplaneTrigger> trigger;                           // its mouth, fired by airplanes
  Ref<MoveAirplaneOnTrigger> moveTo;                      // the partner
  Ref<PlanesManager> planesManager;                       // none: the level's
  float delay = 1;                                        // the glow of both ends, half each
  Ref<ParticleSystem> particles;                          // a burst as something goes in or comes out
  Ref<ParticleSystem> portalParticles;                    // sparkles in the partner's colour, always on
  Ref<Renderer> curveRenderer;                            // the swirl in the mouth while something passes
  Ref<PositionAnimation> projectile;                      // the orb, inactive between journeys
  Ref<ShaderKeywordAnimation> portalRendererAnimation;    // the ring's glow
  Ref<Renderer> portalRenderer;                           // the ring; slot 1 holds the portal's own colour
  bool flashCamera = true;
  bool minimizeBeforeTransporting = true;
  Ref<AudioEffect> inSound, outSound;
  Color blueColor = Color::hex(0x3fa9ff);    // an airplane passes
  Color orangeColor = Color::hex(0xff8a2a);  // anything else
  bool paused = false;
  std::vector<Ref<SceneObject>> triggeredObjects;  // on their way through this portal
  Ref<SceneObject> incomingAirplane;               // has just come out here (an airplane or another object)

  // Sends an object that is not an airplane through (bound to a probe's enter event).
  void transferObject(SceneObject& object);
  void setPaused(bool paused) override;

  void onStart() override;

 private:
  void onTrigger();
  bool isUnderway(const SceneObject& object) const;
  Routine transport(Ref<SceneObject> traveller, Ref<Airplane> airplane);
  // One frame of a step that waits out pauses.
  Routine frame();
  void showCurve(Color color);
  void hideCurve();
  Routine glow(Color color);
  void endGlow();
  void playParticles();
  void flash();
};
