#pragma once
// A spot on the map, coloured like a passenger colour, over which an airplane of that colour drops its
// passengers in flight: it takes up to `acceptsPassengerCount` of them with their coins, puffs, may drop a
// paratrooper who walks off, and turns white. After `respawnDelay` seconds of unpaused game time it takes a new
// colour, at random or in turn from `randomizeColor`. It sits on the trigger layer, where an airplane's probe
// finds it (the planes manager calls triggerWithAirplane). Times in scaled game seconds.
#include <vector>

#include "engine/component.h"
#include "engine/template.h"
#include "level/distribute_colors.h"
#include "play/pauseable.h"

class Airplane;
class ParticleSystem;
class PassengerColor;
class Renderer;
class SceneObject;

class DropPointTrigger : public Component, public Pauseable, public DistributeColors::DropPoint {
 public:
  enum class SpawnMode { random = 0, cycle = 1 };

  const PassengerColor* whiteColor = nullptr;               // the look of a drop point that takes nothing
  const PassengerColor* acceptsPassengerOfColor = nullptr;  // the colour taken now
  SpawnMode spawnMode = SpawnMode::random;
  int startColorIndex = -1;                                 // first index in cycle mode; −1: a random one
  std::vector<const PassengerColor*> randomizeColor;        // the colours to choose from
  float respawnDelay = 0;                                   // after a delivery; 0: it stays white
  int acceptsPassengerCount = 1;                            // most passengers taken a delivery
  Ref<Renderer> colorRenderer;
  int colorsMaterialIndex = 0;                              // slot of colorRenderer showing the colour
  Ref<ParticleSystem> puffSpawner;                          // a puff played on delivery
  Ref<ParticleSystem> smoke;                                // coloured, on while a colour is taken
  Ref<SceneObject> trooperWalkTarget;                       // where a paratrooper walks to
  Template spawnTrooper;                                    // a ParatrooperDrop, dropped on delivery
  double triggerTime = -1;                                  // game time of the last delivery; −1: none pending
  bool paused = false;
  int lastColorIndex = -1;                                  // last index used in cycle mode

  void setColor(const PassengerColor* color);
  void resetColor() { setColor(whiteColor); }
  void setRandomColor();
  // Serves an airplane flying over; `passengersTransported` says how many it left here.
  void triggerWithAirplane(Airplane& airplane, int& passengersTransported);

  // DistributeColors::DropPoint
  void setAcceptsPassengerOfColor(const PassengerColor* color) override { acceptsPassengerOfColor = color; }
  void updateMeshColor() override;
  // Pauseable
  void setPaused(bool paused) override { this->paused = paused; }

  void onStart() override;
  void update() override;

 private:
  bool accepts(const PassengerColor* color) const { return color && color != whiteColor; }
};
