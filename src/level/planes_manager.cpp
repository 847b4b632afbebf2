/*
 * Links the player's strokes to the airplanes' flight, landings and crashes. onStart() registers
 * it with the path selection, followers, airplanes and airports, whose callbacks then drive most
 * of the code. A stroke begins in shouldStartPath(), is checked in pathMoved() and finishes
 * through endSelection(); meanwhile `movingAirplane`, `originAirport`, `highlightedAirport` and
 * `currentPathCrashes` hold its state. In flight, updatedPosition() tests for crashes and applies
 * wind, while onProbeEnter() handles contacts. Both report a crash with crashAirplane() followed
 * by showCrash(), which starts the game over.
 */
#include "level/planes_manager.h"

#include <cmath>
#include <stdexcept>

#include "camera/camera_movement.h"
#include "camera/camera_shake.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "level/airplane.h"
#include "level/airplane_instance.h"
#include "level/airplane_trigger.h"
#include "level/gameplay_objects.h"
#include "level/level_manager.h"
#include "level/level_ui.h"
#include "level/pieces/drop_point_trigger.h"
#include "progress/airplane_info.h"
#include "progress/save_game.h"
#include "progress/save_game_handler.h"
#include "routes/grid_point.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"
#include "routes/list_methods.h"
#include "routes/multistep_path.h"
#include "routes/snap_to.h"

namespace {
// Flying airplanes are tested against colliders on the ground plane, so their height is dropped
// first.
Vec3 flat(Vec3 p) { return {p.x, 0, p.z}; }

std::span<const Vec3> pointsOf(MultistepPath& path) { return *path.worldPoints(); }
}  // namespace

// Null without a level manager or when that has no UI, so callers test the result and go on
// without icons.
LevelUI* PlanesManager::ui() const {
  LevelManager* manager = levelManager.get();
  return manager ? manager->gameUI() : nullptr;
}

SaveGameHandler& PlanesManager::handler() const {
  return saveGameHandler ? *saveGameHandler : engine().shared<SaveGameHandler>();
}

// ---- Level start

Template PlanesManager::modelFor(const AirplaneInfo* info) const {
  // An empty template means there is no model or no factory for it; equip() reports that.
  if (!info || !airplaneModelTemplate) return {};
  return airplaneModelTemplate(*info);
}

const AirplaneInfo* PlanesManager::equippedModel(SaveGameHandler& saves, Airplane::Kind kind) {
  SaveGame& save = saves.getSaveGame();
  // A save game without an equipped model flies the defaults rather than nothing.
  if (kind == Airplane::Kind::Heavy)
    return save.selectedHeavyAirplane ? save.selectedHeavyAirplane : saves.defaultHeavyAirplane;
  return save.selectedLightAirplane ? save.selectedLightAirplane : saves.defaultLightAirplane;
}

void PlanesManager::equip(Airplane& airplane, const AirplaneInfo* model) {
  if (airplane.airplaneInstance) return;  // already given its model (a script or a test did)
  // An airplane's own override goes before the model chosen from the save game.
  Template recipe = airplane.overrideInstance ? airplane.overrideInstance : modelFor(model);
  if (!recipe) {
    Log::error("No airplane model for " + airplane.description(), &airplane.object());
    return;
  }
  airplane.showInstance(recipe);
}

void PlanesManager::onStart() {
  if (PathSelection* selection = pathSelection.get()) selection->registerCallback(*this);
  SaveGameHandler& saves = handler();
  SaveGame& save = saves.getSaveGame();
  const AirplaneInfo* light = equippedModel(saves, Airplane::Kind::Light);
  const AirplaneInfo* heavy = equippedModel(saves, Airplane::Kind::Heavy);
  if (PathSelection* selection = pathSelection.get()) selection->difficultyTimescale = save.difficultyTimescale;

  GameplayObjects* registry = objects.get();
  if (!registry) {
    Log::error("PlanesManager without gameplay objects", &object());
    return;
  }
  for (const Ref<Airplane>& ref : registry->airplanes) {
    Airplane* airplane = ref.get();
    if (!airplane) continue;
    if (FollowPath* follower = airplane->followPath.get()) follower->setCallback(this);
    if (FollowFreePath* follower = airplane->followFreePath.get()) follower->addCallback(*this);
    equip(*airplane, airplane->kind == Airplane::Kind::Heavy ? heavy : light);
    airplane->registerCollisionCallback(*this);
  }
  // Freight reports only through its free path and its collisions; no FollowPath callback is set
  // for it.
  for (const Ref<Airplane>& ref : registry->freightAirplanes) {
    Airplane* airplane = ref.get();
    if (!airplane) continue;
    // Freight flies the default models, whatever the player has equipped.
    equip(*airplane, airplane->kind == Airplane::Kind::Heavy ? saves.defaultHeavyAirplane : saves.defaultLightAirplane);
    if (FollowFreePath* follower = airplane->followFreePath.get()) follower->addCallback(*this);
    airplane->registerCollisionCallback(*this);
  }
  for (const Ref<Airport>& airport : registry->airports)
    if (airport) airport->callbacks.addUnique(*this);
}

void PlanesManager::update() {
  // A stroke from a flying airplane stays attached to its nose as it moves on.
  Airplane* airplane = movingAirplane.get();
  PathSelection* selection = pathSelection.get();
  // A stroke from an airport begins with the airport's takeoff path, not the airplane's nose, so
  // it is left alone here.
  if (!airplane || originAirport || !selection) return;
  if (MultistepPath* forward = airplane->forwardPath.get()) {
    forward->recalculateWorldPoints();
    selection->setPathStart(pointsOf(*forward));
    selection->redrawPath();
  }
}

// ---- Geometry

Vec3 PlanesManager::worldPointToGroundPoint(Vec3 point, float height) const {
  // Follows the camera's line of sight through the point to the plane at `height`, so the result
  // appears at the same spot on screen. An eye at (0, 20, 0) and a point at (5, 10, 0) give (10,
  // 0, 0) for height 0. Without a main camera the point is moved straight up or down, and if the
  // line misses the plane it comes back unchanged, at its own height.
  Camera* camera = Camera::main(scene());
  if (!camera) return {point.x, height, point.z};
  Vec3 eye = camera->transform().position();
  Raycast line(eye, point - eye, std::numeric_limits<float>::infinity());
  std::optional<Vec3> hit = line.planeHit(Plane(math::up, Vec3{0, height, 0}));
  return hit ? *hit : point;
}

Airport* PlanesManager::selectedAirportForPoint(Vec3 point) const {
  GameplayObjects* registry = objects.get();
  if (!registry) return nullptr;
  Vec3 ground = worldPointToGroundPoint(point, 0);
  float distance = 0;
  // Only the nearest airport is considered. If it is too far away, inactive or behind a static
  // collider the answer is null, even when another one is within reach.
  Airport* airport = registry->nearestAirport(ground, distance);
  if (!airport || distance > airportDistance || !airport->isActiveAndEnabled()) return nullptr;
  if (registry->lineSegmentIsInsideStaticCollider(point, airport->transform().position(), 1)) return nullptr;
  return airport;
}

void PlanesManager::adjustLastPointToAvoidCollisions(PointList& points, int index, float radius, bool& hasCollision,
                                                     int count) {
  // Pushes the point at `index` out of colliders, then tests the midpoint between it and the point
  // before. A midpoint inside a collider is inserted and pushed in the next round, so the route
  // bends round the obstacle in shorter and shorter steps. The work ends when a midpoint is free,
  // a push reports a collision, no earlier point is left or a limit is reached. Negative indexes
  // count from the end, -1 being the last point.
  GameplayObjects* registry = objects.get();
  if (!registry) return;
  while (ListMethods::isInRange(points, index)) {
    Vec3 p = ListMethods::at(points, index);
    float h = p.y;
    Vec3 ground = worldPointToGroundPoint(p, 5);
    // The push uses twice the radius while the midpoint test below uses it once, which leaves some
    // room between route and obstacle. Only x and z are taken over; the point keeps its height
    // `h`.
    Vec3 pushed = registry->tryToPushPointOutOfCollider(ground, 2 * radius, hasCollision, 0);
    Vec3 moved{pushed.x, h, pushed.z};
    ListMethods::at(points, index, moved);
    index -= 1;
    if (ListMethods::isInRange(points, index) && math::distance(ListMethods::at(points, index), moved) < 0.1f &&
        points.size() >= 2)
      points.erase(points.end() - 2);
    if (hasCollision || !ListMethods::isInRange(points, index)) return;
    Vec3 before = ListMethods::at(points, index);
    Vec3 middle{(before.x + moved.x) / 2, h, (before.z + moved.z) / 2};
    if (!registry->pointIsInsideCollider(middle, radius)) return;
    // The drawn list is bounded: a full one cannot bend further.
    if (count >= maxInsertedMidpoints || static_cast<int>(points.size()) >= PathSelection::maxDrawnPoints) {
      hasCollision = true;
      return;
    }
    // From index -2, [A, B] becomes [A, M, B]: -2 named A before and now names M, which is the
    // point to push next.
    ListMethods::at(points, index, middle, index < 0);
    if (index >= 0) index += 1;  // a non-negative index moves with the insertion onto the midpoint
    count += 1;
  }
}

float PlanesManager::windSpeedFactor(float headingDegrees, float windRotation) {
  // The factor falls evenly from 2 with the wind to 0.5 against it: 90 degrees off gives 1.25 and
  // 120 degrees gives about 1. The heading is turned by 90 degrees to compare it with the wind's
  // rotation, and fmod keeps the sign, so a heading of -120 gives -30 and then 330.
  float with = std::fmod(headingDegrees + 90.0f, 360.0f);
  if (with < 0) with += 360.0f;
  return 2.0f - std::fabs(math::deltaAngle(windRotation, with)) * 0.00833333f;
}

Airplane& PlanesManager::airplaneFor(const FollowFreePath& follower) const {
  GameplayObjects* registry = objects.get();
  // Throws rather than returning null, as the result is a reference; this covers a missing
  // registry and a follower that neither list knows.
  if (!registry) throw std::logic_error("No airplane found for path " + follower.object().name());
  const std::vector<Ref<Airplane>>* lists[] = {&registry->airplanes, &registry->freightAirplanes};
  // Where the airplane was found last time, if it is still there, saves a search of both lists every frame.
  if (auto it = airplaneEntries_.find(&follower); it != airplaneEntries_.end()) {
    // The remembered place is only a hint. The index is checked against the list and the follower
    // compared again, so entries may move or vanish between calls, and a miss falls through to the
    // search.
    const std::vector<Ref<Airplane>>& list = *lists[it->second.list];
    if (it->second.index < list.size())
      if (Airplane* a = list[it->second.index].get(); a && a->followFreePath.get() == &follower) return *a;
  }
  for (size_t l = 0; l < 2; ++l)
    for (size_t i = 0; i < lists[l]->size(); ++i)
      if (Airplane* a = (*lists[l])[i].get(); a && a->followFreePath.get() == &follower) {
        airplaneEntries_[&follower] = {l, i};
        return *a;
      }
  throw std::logic_error("No airplane found for path " + follower.object().name());
}

// ---- Strokes

Airplane* PlanesManager::nearestSteerable(Vec3 point, float& distance) const {
  // An airplane that is not in play (crashed, or waiting for its scripted entry) cannot be picked up.
  Airplane* best = nullptr;
  // Stays 0 when no airplane is found, so the caller has to test the pointer before it trusts the
  // distance.
  distance = 0;
  // Needs the registry; shouldStartPath() has tested it before calling.
  for (const Ref<Airplane>& ref : objects->airplanes) {
    Airplane* a = ref.get();
    if (!a || !a->object().activeInHierarchy()) continue;
    float d = math::distance(a->transform().position(), point);
    if (!best || d < distance) {
      best = a;
      distance = d;
    }
  }
  return best;
}

bool PlanesManager::isOverCancelButton(Vec3 worldPoint) const {
  LevelUI* interface = ui();
  Camera* camera = Camera::main(scene());
  if (!interface || !camera) return false;
  Vec3 screen = camera->worldToScreenPoint(worldPoint);
  return interface->isPointOverCancelRouteButton({screen.x, screen.y});
}

bool PlanesManager::shouldStartPath(PathSelection& selection, Vec3 point) {
  GameplayObjects* registry = objects.get();
  if (!registry) return false;
  float distance = 0;
  Airplane* airplane = nearestSteerable(point, distance);
  // Freight is looked at only when no steerable airplane is within reach. It is reported to the
  // callbacks, but the stroke is still refused.
  if (!airplane || distance > selectionDistance) {
    float freightDistance = 0;
    Airplane* freight = registry->nearestFreightAirplane(point, freightDistance);
    if (freight && freightDistance < selectionDistance)
      callbacks.forEach([&](Callback& c) { c.freightAirplaneSelected(*this); });
    return false;
  }
  // The outline follows `movingAirplane`, so the one set before loses it first.
  if (Airplane* previous = movingAirplane.get()) previous->setOutlined(false);
  movingAirplane = airplane;
  airplane->setOutlined(true);

  Airport* airport = registry->airportAtPoint(GridPoint(airplane->transform().position()));
  MultistepPath* takeoff = airport ? airport->takeoffPath() : nullptr;
  // Standing over an airport is not enough: the airplane must be the one docked there, or else it
  // starts from its forward path like any other in flight.
  if (airport && airport->dockedPlane() == airplane && takeoff) {
    selection.setPathStart(pointsOf(*takeoff));
    // Marks the stroke as a takeoff: update() then leaves its start alone, and pathMoved()
    // refreshes it from the airport.
    originAirport = airport;
  } else if (MultistepPath* forward = airplane->forwardPath.get()) {
    // The airplane has moved since these points were last worked out, so they are renewed before
    // use.
    forward->recalculateWorldPoints();
    selection.setPathStart(pointsOf(*forward));
  } else {
    selection.clearPathStart();
  }
  selection.clearPathEnd();
  currentPathCrashes = false;
  callbacks.forEach([&](Callback& c) { c.pathingStarted(*this); });
  return true;
}

void PlanesManager::pathMoved(PathSelection& selection, Vec3 endPoint, bool& hasCollision) {
  GameplayObjects* registry = objects.get();
  Airplane* airplane = movingAirplane.get();
  if (!registry || !airplane) return;

  Airport* airport = selectedAirportForPoint(endPoint);
  float snapAt = 0;
  SnapTo* snap = registry->nearestSnapObject(endPoint, snapAt);
  // The former airport loses its outline before the new one gets it, so the highlight does not
  // stay behind when the stroke moves on.
  if (Airport* previous = highlightedAirport.get(); previous && previous != airport)
    previous->setOutlined(false, false, Airport::Side::left);

  MultistepPath* landing = airport ? airport->landingPath() : nullptr;
  MultistepPath* entry = snap ? snap->enterPath.get() : nullptr;
  // An airport with a landing path goes before a snap object, which counts only within
  // `snapDistance`. With neither, the end is cleared so that an earlier target does not stay
  // attached.
  if (airport && landing) {
    selection.setPathEnd(pointsOf(*landing));
    airport->setOutlined(true, true, airport->sideForLandingPath(landing));
  } else if (entry && snapAt < snapDistance) {
    selection.setPathEnd(pointsOf(*entry));
  } else {
    selection.clearPathEnd();
  }
  // While the stroke has at most nine points the airport is asked for its takeoff path at each
  // move, so the start follows if the answer changes. After that the start stays fixed.
  if (static_cast<int>(selection.path().size()) <= 9)
    if (Airport* origin = originAirport.get())
      if (MultistepPath* takeoff = origin->takeoffPath()) selection.setPathStart(pointsOf(*takeoff));
  // An airport without a landing path is not kept, because pathEnded() takes this as the place
  // where the route stops.
  highlightedAirport = airport && landing ? airport : nullptr;

  float radius = airplane->collisionRadius();
  adjustLastPointToAvoidCollisions(selection.path(), -1, radius, hasCollision, 0);

  const Multilist& route = selection.finalPath();
  int n = route.count();
  if (!hasCollision && n > 2) {
    // The route as built after the previous point: its last four segments, from the end backwards.
    for (int i = n - 1; i >= std::max(0, n - 5) + 1 && !hasCollision; --i)
      if (registry->lineSegmentIsInsideStaticCollider(route[i - 1], route[i], radius)) hasCollision = true;
  }
  // Once set, the flag holds until the stroke ends, even if later points are free, so the danger
  // icon is asked for only once.
  if (hasCollision && !currentPathCrashes) {
    currentPathCrashes = true;
    if (LevelUI* interface = ui()) interface->showIcon(LevelUI::AirplaneIcon::danger, airplane->object());
  }
  if (LevelUI* interface = ui())
    interface->setCancelRouteButtonHighlighted(!selection.path().empty() && isOverCancelButton(selection.path().back()));
}

bool PlanesManager::shouldAcceptPath(PathSelection& selection) {
  // A stroke dropped on the cancel-route button is refused: the airplane keeps the route it had.
  return !(ui() && !selection.path().empty() && isOverCancelButton(selection.path().back()));
}

void PlanesManager::pathEnded(PathSelection& selection) {
  Airplane* airplane = movingAirplane.get();
  // A route needs at least two points; with fewer, the airplane keeps what it had and only the
  // selection is ended.
  if (airplane && selection.finalPath().count() > 1) {
    FollowFreePath::Mode mode =
        highlightedAirport ? FollowFreePath::Mode::stopAtEnd : FollowFreePath::Mode::continueAfterEnd;
    Airport* target = highlightedAirport.get();
    Log::info("Route: " + airplane->description() + ", " + std::to_string(selection.finalPath().count()) + " points, " +
              (target ? "to " + target->object().name() : std::string("open end")) +
              (currentPathCrashes ? ", into an obstacle" : ""));
    airplane->hasBeenPlayerControlled = true;
    // A route known to hit something turns crashing into scenery on, any other turns it off until
    // an open end or endRoute() brings it back. It is set before setPath() because pathStarted()
    // reads it to decide whether the icon goes.
    airplane->environmentCrashingEnabled = currentPathCrashes;
    if (FollowFreePath* follower = airplane->followFreePath.get()) follower->setPath(selection.finalPath(), mode);
    // Switched off so that the old grid path does not go on steering beside the new route.
    if (FollowPath* grid = airplane->followPath.get()) grid->setEnabled(false);
  }
  endSelection();
}

void PlanesManager::pathCancelled(PathSelection&) {
  // The follower is not touched, so the airplane goes on along its earlier route; only its icon is
  // removed.
  if (Airplane* airplane = movingAirplane.get()) {
    Log::info("Route cancelled: " + airplane->description());
    if (LevelUI* interface = ui()) interface->hideIcon(airplane->object());
  }
  endSelection();
}

void PlanesManager::endSelection() {
  // Outlines come off before the Refs are reset, as afterwards nothing here would tell which
  // objects had them.
  if (Airplane* airplane = movingAirplane.get()) airplane->setOutlined(false);
  movingAirplane.reset();
  if (Airport* airport = highlightedAirport.get()) airport->setOutlined(false, false, Airport::Side::left);
  highlightedAirport.reset();
  originAirport.reset();
  currentPathCrashes = false;
  if (LevelUI* interface = ui()) interface->setCancelRouteButtonHighlighted(false);
  // Called last, so that listeners find the selection already cleared.
  callbacks.forEach([&](Callback& c) { c.pathingEnded(*this); });
}

void PlanesManager::cancelPathing() {
  if (PathSelection* selection = pathSelection.get()) selection->stopPath(true);
}

void PlanesManager::endRoute(Airplane& airplane) {
  FollowFreePath* follower = airplane.followFreePath.get();
  // A path that has already ended is left as it is, so calling this again brings no second
  // distress icon.
  if (!follower || follower->pathEnded()) return;
  airplane.environmentCrashingEnabled = true;
  PathSelection* selection = pathSelection.get();
  follower->endPathAtCurrentPoint(true, selection ? selection->flyHeight : PathSelection::defaultFlyHeight);
  // An airplane that was bound for an airport had stopAtEnd; without this change it would stop at
  // the cut instead of flying on.
  follower->mode = FollowFreePath::Mode::continueAfterEnd;
  if (LevelUI* interface = ui()) interface->showIcon(LevelUI::AirplaneIcon::distress, airplane.object());
}

// ---- Flight

void PlanesManager::pathStarted(FollowFreePath& path) {
  Airplane& airplane = airplaneFor(path);
  // A route into an obstacle keeps the danger icon that pathMoved() put up; other routes clear
  // whatever icon was left.
  if (!airplane.environmentCrashingEnabled)
    if (LevelUI* interface = ui()) interface->hideIcon(airplane.object());
  // The airport is freed as the path starts, not when the airplane has left its tile.
  if (GameplayObjects* registry = objects.get()) registry->undockAirplane(airplane);
}

void PlanesManager::dockAtAirportUnder(Airplane& airplane) {
  GameplayObjects* registry = objects.get();
  if (!registry) return;
  if (Airport* airport = registry->airportAtPoint(GridPoint(airplane.transform().position())))
    airport->dockAirplane(&airplane);
}

void PlanesManager::pathEnded(FollowFreePath& path) {
  Airplane& airplane = airplaneFor(path);
  // Freight neither docks nor calls for help when its path runs out.
  if (airplane.isFreight()) return;
  if (path.mode == FollowFreePath::Mode::continueAfterEnd) {
    // An open end leaves the airplane without a route: from here the scenery can crash it until it
    // gets a new one.
    airplane.environmentCrashingEnabled = true;
    if (LevelUI* interface = ui()) interface->showIcon(LevelUI::AirplaneIcon::distress, airplane.object());
  } else {
    dockAtAirportUnder(airplane);
  }
}

void PlanesManager::updatedPosition(FollowFreePath& path) {
  Airplane* found = nullptr;
  try {
    found = &airplaneFor(path);
  } catch (const std::logic_error& e) {
    // A follower of no registered airplane: this frame's update of it is abandoned, the level goes on.
    Log::error(e.what(), &path.object());
    return;
  }
  Airplane& airplane = *found;
  Vec3 p = airplane.transform().position();
  CameraMovement* camera = cameraMovement.get();
  if (airplane.isFreight()) {
    // Asked for at each update while the freight is within the bounds, not only on the first.
    // Freight then returns, so neither the crash tests below nor the wind apply to it.
    if (camera && camera->pointInsideBounds(p, boundsMargin)) airplane.playFreightPlaneAnnouncementSound();
    return;
  }
  GameplayObjects* registry = objects.get();
  float radius = airplane.collisionRadius();
  const char* cause = nullptr;
  // The first cause that fits wins. Scenery counts only while environment crashing is on, but
  // hazards count at any time. Leaving the field counts only once the airplane has been
  // controlled, so one that has yet to be steered may be outside.
  if (registry && airplane.environmentCrashingEnabled && registry->pointIsInsideStaticCollider(flat(p), radius))
    cause = "flew into the scenery";
  else if (registry && registry->pointIsInsideDynamicCollider(flat(p), radius))
    cause = "flew into a hazard";
  else if (camera && airplane.hasBeenPlayerControlled && !camera->pointInsideBounds(p, boundsMargin))
    cause = "left the field";
  if (cause) {
    // One crash ends the update, so no wind is applied to an airplane that is already down.
    crashAirplane(airplane, cause);
    showCrash(p);
    return;
  }
  applyWind(airplane, path, p);
}

void PlanesManager::applyWind(Airplane& airplane, FollowFreePath& follower, Vec3 p) {
  HexGrid* grid = hexGrid.get();
  HexTile* tile = grid ? grid->tileAtPoint(GridPoint(flat(p))) : nullptr;
  if (tile && tile->hasWind) {
    float heading = math::yawOf(follower.transform().forward());
    follower.speedModifier = windSpeedFactor(heading, DirectionMethods::rotation(tile->windDirection));
  } else {
    // Set back on each update off a windy tile; otherwise the last wind would keep acting after
    // the airplane had left it.
    follower.speedModifier = 1;
  }
}

void PlanesManager::didEndPath(FollowPath& follower) {
  // For airplanes on a grid path, where the end always means docking if an airport lies below;
  // there is no mode to ask as in pathEnded().
  if (Airplane* airplane = follower.object().getComponentInParent<Airplane>()) dockAtAirportUnder(*airplane);
}

void PlanesManager::readyForTakeoff(Airport& airport) {
  if (Airplane* docked = airport.dockedPlane())
    if (LevelUI* interface = ui()) interface->showIcon(LevelUI::AirplaneIcon::check, docked->object());
}

// ---- Contacts and crashes

void PlanesManager::onProbeEnter(LayerProbe& probe, Collider& other) {
  // Either side of the contact may belong to an airplane, as the probe's owner or as the collider
  // it met.
  Airplane* a = probe.object().getComponentInParent<Airplane>();
  Airplane* b = other.object().getComponentInParent<Airplane>();
  if (b == a) b = nullptr;  // an airplane's own colliders are no contact
  if (!a && !b) return;
  if (a && b) {
    // If either airplane has crashing switched off they do not bring each other down here, and the
    // contact goes on to the layer tests below.
    if (a->airplaneCrashingEnabled && b->airplaneCrashingEnabled) {
      // Both probes report the meeting; the second finds the airplanes already down.
      if (!a->object().activeInHierarchy() || !b->object().activeInHierarchy()) return;
      Vec3 middle = (probe.transform().position() + other.transform().position()) * 0.5f;
      crashAirplane(*a, "collided with " + b->description());
      crashAirplane(*b, "collided with " + a->description());
      showCrash(middle);
      return;
    }
  }
  // With two airplanes the probe's owner is the one handled, and the other's collider is judged by
  // its layer like any object.
  Airplane& airplane = a ? *a : *b;
  SceneObject& touched = a ? other.object() : probe.object();
  if (!airplane.object().activeInHierarchy()) return;
  if (touched.layer() == layers::obstacles) {
    // Read before the crash, so that the explosion and the camera go to where the airplane was
    // hit.
    Vec3 at = airplane.transform().position();
    crashAirplane(airplane, "flew into " + touched.name());
    showCrash(at);
  } else if (touched.layer() == layers::triggers) {
    if (AirplaneTrigger* trigger = touched.getComponent<AirplaneTrigger>()) trigger->trigger(airplane);
    if (DropPointTrigger* dropPoint = touched.getComponent<DropPointTrigger>()) {
      // Filled in by the drop point. At zero nothing is credited, and an airplane without model
      // data brings its passengers in at a revenue of 0.
      int passengers = 0;
      dropPoint->triggerWithAirplane(airplane, passengers);
      const AirplaneInfo* model = airplane.instanceInfo();
      if (passengers > 0)
        if (LevelManager* manager = levelManager.get())
          manager->receivePassengers(passengers, model ? model->revenue : 0, airplane.transform().position());
    }
  }
}

void PlanesManager::crashAirplane(Airplane& airplane, const std::string& cause) {
  if (!airplane.object().activeInHierarchy()) return;  // already down: one wreck per airplane
  Log::info("Crash: " + airplane.description() + " " + cause);
  if (LevelUI* interface = ui()) interface->hideIcon(airplane.object());
  airplane.spawnCrashedAirplane();
  // Being inactive is what marks an airplane as down: the test above, nearestSteerable() and
  // onProbeEnter() all read it. It comes after the wreck is spawned, while the airplane is still
  // active.
  airplane.object().setActive(false);
}

void PlanesManager::showCrash(Vec3 position) {
  // Kept apart from crashAirplane() so that a collision of two airplanes leaves two wrecks but
  // calls for one explosion, one camera move and one game over.
  if (explosionPrefab) scene().instantiate(explosionPrefab, position, math::identity(), &transform());
  if (CameraMovement* camera = cameraMovement.get()) camera->requestFocus(position, *this, crashFocusPriority);
  if (CameraShake* shake = cameraShake.get()) shake->beginAnimation();
  if (LevelManager* manager = levelManager.get()) manager->startGameOverRoutine();
}
