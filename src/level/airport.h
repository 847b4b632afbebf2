#pragma once
// An airport of a level: it accepts passengers of its own colour, makes waiting passengers of other colours
// over time, and runs the docking procedure for the airplane that lands on it (unload its colour one by one,
// a clean-up pause, then load waiting passengers of one colour until full). Times in scaled game seconds.
#include <vector>

#include "art/passenger_marks.h"
#include "engine/component.h"
#include "engine/listeners.h"
#include "engine/math.h"
#include "engine/template.h"
#include "play/pauseable.h"

class Airplane;
class AirportPassenger;
class AudioEffect;
class MultistepPath;
class PassengerColor;
class MeshRenderer;
class Renderer;
class SceneObject;

class Airport : public Component, public Pauseable {
 public:
  enum class AirplaneProcedure { none = 0, dock = 1, unload = 2, cleanup = 3, reload = 4, ready = 5 };
  enum class Side { left = 0, right = 1 };

  class Callback {
   public:
    virtual ~Callback() = default;
    // An airplane has docked (after its landing sound started).
    virtual void didDockAirplane(Airport& airport, Airplane& airplane) {}
    // The docked airplane leaves (after its take-off sound started).
    virtual void didUndockAirplane(Airport& airport, Airplane& airplane) {}
    // Passengers were delivered here; always one at a time.
    virtual void didReceivePassengers(Airport& airport, int count) {}
    // The docked airplane is full.
    virtual void readyForTakeoff(Airport& airport) {}
  };

  // Step lengths of the docking procedure, seconds.
  static constexpr float dockSeconds = 0.1f;
  static constexpr float unloadSeconds = 0.1f;
  static constexpr float cleanupSeconds = 0.5f;
  static constexpr float reloadSeconds = 0.03f;

  const PassengerColor* color = nullptr;      // the colour this airport accepts
  bool applyColorOnStart = true;
  Template passengerPrefab;                   // the waiting passenger (an AirportPassenger at its root)
  std::vector<Ref<SceneObject>> passengerPositions;  // ordered slots for waiting passengers
  Ref<SceneObject> spawnArea;                 // a unit box (local −0.5 … 0.5) for passengers that find no slot
  Ref<Renderer> meshRenderer;
  Ref<Renderer> outlineRenderer;
  Ref<SceneObject> outline;                   // highlight while a route ends here; its arrow points to the landing side
  Ref<MeshRenderer> markRenderer;             // over the tower in colour-blind mode: its colour's mark
  std::shared_ptr<const PassengerMarkMeshes> marks;
  Ref<SceneObject> landingPointTransform;
  Ref<AudioEffect> snapSound;
  Ref<MultistepPath> landingPathLeft, landingPathRight, takeoffPathLeft, takeoffPathRight;
  int colorMaterialIndex = 0;
  int landingStripMaterialIndex = 1;
  bool flipTakeoffLandingDirection = false;   // swap landing and take-off sides
  bool spawnPassengers = true;
  float spawnRate = 1;                        // seconds between two passengers; negative switches timed spawning off
  int spawnLimit = 15;                        // most passengers waiting at once
  int initialPassengerCount = 0;
  std::vector<const PassengerColor*> spawnsColors;  // dealt out in turn
  Listeners<Callback> callbacks;
  float spawnTimeCounter = 0;
  int lastSpawnIndex = -1;
  std::vector<Ref<AirportPassenger>> passengers;    // waiting, oldest first
  float airplaneTimeCounter = 0;
  AirplaneProcedure airplaneState = AirplaneProcedure::none;

  Airplane* dockedPlane() const;
  MultistepPath* landingPath() const;
  MultistepPath* takeoffPath() const;
  MultistepPath* closestLandingPath(Vec3 toPoint) const { return landingPath(); }
  MultistepPath* closestTakeoffPath(Vec3 toPoint) const { return takeoffPath(); }
  // Throws std::logic_error for a path that is not one of the airport's of that kind.
  Side sideForLandingPath(const MultistepPath* path) const;
  Side sideForTakeoffPath(const MultistepPath* path) const;

  void setOutlined(bool outlined, bool playFeedback, Side landingArrowSide);
  void dockAirplane(Airplane* airplane);
  void undockAirplane();
  void spawnRandomPassenger();
  void clearPassengers();
  // Disabled while paused, which stops spawning and the docking procedure.
  void setPaused(bool paused) override { setEnabled(!paused); }

  void onStart() override;
  void update() override;

 private:
  void spawnOnTimer();
  void runDockingProcedure();
  // Takes one step when the counter has reached `seconds`.
  bool stepDue(float seconds);
  void reloadStep(Airplane& airplane);
  // Logs the passengers set down since the docked airplane landed, once they are all off (or it leaves early).
  void logDeliveries();
  Ref<Airplane> dockedPlane_;
  int deliveredThisDocking_ = 0;
};
