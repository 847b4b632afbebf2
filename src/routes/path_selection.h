#pragma once
// Route drawing: one finger's movement over the level becomes a route. A touch that every listener accepts starts
// a route (a touch that begins on the interface is left to it); each finger move of at least one world unit adds a
// point at the flight height (at most 399 points; past that the last three follow the finger); when the finger
// lifts the listeners take or cancel it. The drawn points, with an optional take-off path in front and landing path
// behind, form the final path (a Multilist with seams blended over six points), shown by the ribbon and the tube.
// While a level runs this component owns the engine's global time scale: slow motion while drawing, scaled by the
// adaptive difficulty base (0.6 … 1).
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/listeners.h"
#include "engine/math.h"
#include "engine/object.h"
#include "play/pauseable.h"
#include "routes/multilist.h"

class CylinderLineRenderer;
class FreePathRenderer;

class PathSelection : public Component, public Pauseable {
 public:
  enum class TimeControl { fast = 0, normal = 1, aBitSlow = 2, slow = 3, verySlow = 4 };
  enum class PathAction { none = 0, add = 1, remove = 2 };

  // Listeners (components): the planes manager and the tutorials. A destroyed listener is no longer asked.
  class Callback {
   public:
    virtual ~Callback() = default;
    // A finger touched down at `point` (at flight height); the route starts only if no listener answers false.
    virtual bool shouldStartPath(PathSelection& selection, Vec3 point) { return true; }
    // A point was added at the finger's `endPoint`. `hasCollision` is one flag handed from listener to listener
    // (false before the first); set it when the route runs into an obstacle. `path`, `pathStart` and `pathEnd` may
    // be edited here; the final path is rebuilt after every listener has run.
    virtual void pathMoved(PathSelection& selection, Vec3 endPoint, bool& hasCollision) {}
    // The finger lifted; the route is cancelled if any listener answers false.
    virtual bool shouldAcceptPath(PathSelection& selection) { return true; }
    // The route was taken; `finalPath` still holds it.
    virtual void pathEnded(PathSelection& selection) {}
    virtual void pathCancelled(PathSelection& selection) {}
  };

  static constexpr int pathMaxLength = 400;  // capacity of the drawn list; it holds at most 399 points
  static constexpr int maxDrawnPoints = pathMaxLength - 1;
  static constexpr int blendIndicies = 6;
  static constexpr float defaultFlyHeight = 5;

  float flyHeight = defaultFlyHeight;  // height of the drawn points (world units), the level's own

  bool clearPathOnTapEnd = true;
  Ref<FreePathRenderer> freePathRenderer;
  Ref<CylinderLineRenderer> cylinderLineRenderer;
  float difficultyTimescale = 1;  // the base time scale; the planes manager copies it from the save game
  bool pathStarted = false;
  std::optional<int> firstPathWarningIndex;
  TimeControl timeControl = TimeControl::normal;
  std::optional<int> currentFingerId;

  PathSelection();

  // The drawn points (capacity 400).
  PointList& path() { return *path_; }
  const PointList& path() const { return *path_; }
  // The route as flown: take-off path, drawn points, landing path.
  const Multilist& finalPath() const { return finalPath_; }
  // The route as the ribbon and the tube show it: the final path, its drawn part smoothed while it shows the
  // warning (the points pushed off the scenery would otherwise zigzag).
  const Multilist& shownPath() const { return firstPathWarningIndex ? shownPath_ : finalPath_; }
  // The take-off path put in front of the drawn points, or none. Setting copies the points; an empty list is none.
  PointList* pathStart() { return hasPathStart_ ? pathStart_.get() : nullptr; }
  void setPathStart(std::span<const Vec3> points);
  void clearPathStart() { hasPathStart_ = false; }
  // The landing or snap path put behind the drawn points, or none.
  PointList* pathEnd() { return hasPathEnd_ ? pathEnd_.get() : nullptr; }
  void setPathEnd(std::span<const Vec3> points);
  void clearPathEnd() { hasPathEnd_ = false; }

  // Listeners are asked and told in registration order; a second registration is ignored.
  void registerCallback(Callback& callback) { callbacks_.addUnique(callback); }
  void removeCallback(Callback& callback) { callbacks_.remove(callback); }

  void setTimeControl(TimeControl control);
  // Sets the engine's global time scale from the base and the slow-motion mode of the moment.
  void updateTimeScale();
  // The time scale the table gives for the current state.
  float timeScaleNow() const;
  // Tells every listener pathCancelled (when `cancelled`) or pathEnded, then clears the route.
  void stopPath(bool cancelled);
  // Rebuilds the final path and shows it (after pathStart or pathEnd changed outside a move).
  void redrawPath();
  // Pausing stops input and time-scale updates, cancels the stroke being drawn and runs the world at the base time
  // scale.
  void setPaused(bool paused) override;

  // Where the camera ray through a screen point meets the flight-height plane, or none.
  std::optional<Vec3> flightPointForScreen(Vec2 screen) const;

  void update() override;
  void onDestroy() override;

 private:
  void handleTouches();
  bool isOverInterface(Vec2 screen) const;
  void tapStart(Vec3 point);
  void tapMove(Vec3 point);
  void tapEnd();
  PathAction newPoint(Vec3 point);
  void clearRoute();
  void rebuildFinalPath();
  void showFinalPath();
  void setWarningColor(bool warning);
  bool ribbonIsShown() const;

  Listeners<Callback> callbacks_;
  std::vector<int> interfaceFingers_;  // fingers that came down on the interface and are still down
  // A buffer of the pair that the final path does not hold, so a new take-off or landing path set during a move
  // leaves the route as built after the previous point intact until it is rebuilt.
  std::shared_ptr<PointList>& spareBuffer(std::shared_ptr<PointList> (&pair)[2]);

  // The parts of the final path, shared with it (and with the ribbon's copy of it); made once, refilled in place.
  std::shared_ptr<PointList> path_ = std::make_shared<PointList>();
  std::shared_ptr<PointList> pathStartBuffers_[2] = {std::make_shared<PointList>(), std::make_shared<PointList>()};
  std::shared_ptr<PointList> pathEndBuffers_[2] = {std::make_shared<PointList>(), std::make_shared<PointList>()};
  std::shared_ptr<PointList> pathStart_ = pathStartBuffers_[0];
  std::shared_ptr<PointList> pathEnd_ = pathEndBuffers_[0];
  std::shared_ptr<PointList> flownPart_ = std::make_shared<PointList>();  // the drawn points cut to meet the others
  bool hasPathStart_ = false, hasPathEnd_ = false;
  std::vector<Vec3> finalPoints_;  // the shown path as one array, for the tube
  Multilist finalPath_;
  std::shared_ptr<PointList> smoothedPart_ = std::make_shared<PointList>();  // the drawn part, smoothed for showing
  Multilist shownPath_;
  void smoothShownPath();
};
