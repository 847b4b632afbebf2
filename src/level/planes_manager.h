#pragma once
// Turns the player's finger strokes into flights. As route drawing's listener it picks the airplane a stroke
// belongs to (the nearest within 10 units), where the route starts (the airplane's nose, or the take-off path of
// the airport it stands on), what it ends on (an airport within 15 units on the ground, or a snap point within 10)
// and pushes the stroke's end out of obstacles; the finished stroke becomes the airplane's route. As the listener of
// every airplane's followers and collision probe it docks arrivals, crashes airplanes that meet each other,
// obstacles or (once steered) the edge of the camera's field, fires the triggers they fly through, lets drop points
// take their passengers (paid as at an airport) and applies the wind. It equips every airplane with
// the model the player chose. World units; one per level scene.
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/listeners.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/template.h"
#include "level/airplane.h"
#include "level/airport.h"
#include "level/layer_probe.h"
#include "routes/follow_free_path.h"
#include "routes/follow_path.h"
#include "routes/path_selection.h"

class Airplane;
class AirplaneInfo;
class CameraMovement;
class CameraShake;
class GameplayObjects;
class HexGrid;
class LevelManager;
class LevelUI;
class SaveGameHandler;

class PlanesManager : public Component,
                      public PathSelection::Callback,
                      public FollowFreePath::Callback,
                      public FollowPath::Callback,
                      public LayerProbe::Callback,
                      public Airport::Callback {
 public:
  // Listeners (components): the level controller and the tutorials.
  class Callback {
   public:
    virtual ~Callback() = default;
    // A stroke was accepted for `selectedAirplane()` (already set).
    virtual void pathingStarted(PlanesManager& planesManager) {}
    // The stroke is over, whether taken, refused or cancelled (the selection is already cleared).
    virtual void pathingEnded(PlanesManager& planesManager) {}
    // A stroke began on a freight airplane, which cannot be steered; no stroke starts.
    virtual void freightAirplaneSelected(PlanesManager& planesManager) {}
  };

  static constexpr float selectionDistance = 10;   // a stroke belongs to an airplane at most this far away
  static constexpr float airportDistance = 15;     // on the ground, from the stroke's end
  static constexpr float snapDistance = 10;
  static constexpr float boundsMargin = 5;         // edge of the cube that must stay in the camera's field
  static constexpr int crashFocusPriority = 100;
  static constexpr int maxInsertedMidpoints = 3;   // a stroke's end bends around obstacles at most this often

  Ref<CameraMovement> cameraMovement;
  Ref<CameraShake> cameraShake;
  Ref<PathSelection> pathSelection;
  Ref<HexGrid> hexGrid;
  Ref<GameplayObjects> objects;
  Ref<LevelManager> levelManager;
  SaveGameHandler* saveGameHandler = nullptr;  // none: the engine's shared one
  Template explosionPrefab;
  // The model template of an airplane record (the level's templates know the meshes).
  std::function<Template(const AirplaneInfo&)> airplaneModelTemplate;
  Listeners<Callback> callbacks;
  bool currentPathCrashes = false;  // the stroke being drawn ends in an obstacle
  Ref<Airplane> movingAirplane;     // the airplane whose route is being drawn
  Ref<Airport> highlightedAirport;  // the airport the stroke ends on
  Ref<Airport> originAirport;       // the airport the selected airplane stands on, when the stroke starts there

  Airplane* selectedAirplane() const { return movingAirplane.get(); }
  // Stops the current stroke as cancelled.
  void cancelPathing();
  // Cuts an airplane's route short where it is (hazards): it flies straight on at route height, vulnerable.
  void endRoute(Airplane& airplane);
  // The airport a route end at `point` lands on, or none.
  Airport* selectedAirportForPoint(Vec3 point) const;
  // Where the line from the main camera through `point` meets the horizontal plane at `height`.
  Vec3 worldPointToGroundPoint(Vec3 point, float height) const;
  // Pushes points[index] (negative: from the end) out of obstacles as seen from the camera, bending the end of the
  // stroke around them with at most three inserted midpoints; sets `hasCollision` when that fails.
  void adjustLastPointToAvoidCollisions(PointList& points, int index, float radius, bool& hasCollision, int count);
  // The airplane a route follower belongs to; throws std::logic_error("No airplane found for path …").
  Airplane& airplaneFor(const FollowFreePath& follower) const;
  // The model an airplane of that kind flies: the one the player equipped, else the default.
  static const AirplaneInfo* equippedModel(SaveGameHandler& saves, Airplane::Kind kind);
  // The speed factor of the wind for a heading (degrees, yaw) over a tile whose wind blows at `windRotation`.
  static float windSpeedFactor(float headingDegrees, float windRotation);

  // PathSelection::Callback
  bool shouldStartPath(PathSelection& selection, Vec3 point) override;
  void pathMoved(PathSelection& selection, Vec3 endPoint, bool& hasCollision) override;
  bool shouldAcceptPath(PathSelection& selection) override;
  void pathEnded(PathSelection& selection) override;
  void pathCancelled(PathSelection& selection) override;
  // FollowFreePath::Callback
  void pathStarted(FollowFreePath& path) override;
  void updatedPosition(FollowFreePath& path) override;
  void pathEnded(FollowFreePath& path) override;
  // FollowPath::Callback
  void didEndPath(FollowPath& follower) override;
  // LayerProbe::Callback
  void onProbeEnter(LayerProbe& probe, Collider& other) override;
  void onProbeExit(LayerProbe& probe, Collider& other) override {}
  // Airport::Callback
  void readyForTakeoff(Airport& airport) override;

  // `cause` completes the log line "Crash: <airplane> <cause>".
  void crashAirplane(Airplane& airplane, const std::string& cause);
  void showCrash(Vec3 position);

  void onStart() override;
  void update() override;

 private:
  LevelUI* ui() const;
  SaveGameHandler& handler() const;
  Template modelFor(const AirplaneInfo* info) const;
  void equip(Airplane& airplane, const AirplaneInfo* model);
  Airplane* nearestSteerable(Vec3 point, float& distance) const;
  bool isOverCancelButton(Vec3 worldPoint) const;
  void endSelection();
  void dockAtAirportUnder(Airplane& airplane);
  void applyWind(Airplane& airplane, FollowFreePath& follower, Vec3 position);
  // Where airplaneFor last found each follower's airplane: which list, at which index.
  struct AirplaneEntry {
    size_t list = 0;
    size_t index = 0;
  };
  mutable std::unordered_map<const FollowFreePath*, AirplaneEntry> airplaneEntries_;
};
