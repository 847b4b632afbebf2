/*
 * Parses and builds both player and freight airplanes through one shared path, told apart by a
 * freight flag. Parsing checks each entry against the airplanes and airports already in the scene
 * description. Building then places the airplane at its airport or at a free position, copies the
 * authored values onto its Airplane component, and registers it by name, in the list for its group
 * and for pausing. An initial route is handed to the level manager and not started here. Airports
 * have to come before the airplanes docked at them, both in parsing and in building.
 */
#include "level/kinds/airplane_kind.h"

#include <algorithm>

#include "engine/content_json.h"
#include "engine/scene.h"
#include "level/gameplay_objects.h"
#include "level/kinds/airport_kind.h"
#include "level/level_builder.h"
#include "level/level_manager.h"
#include "level/scene_fields.h"
#include "level/start_docked.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"
#include "routes/multistep_path.h"

namespace {
AirplaneEntry parseAirplane(const JsonField& entry, const LevelParse& context, bool freight) {
  const LevelScene& scene = context.scene;
  AirplaneEntry airplane;
  airplane.freight = freight;
  airplane.name = entry["name"].asString();
  if (airplane.name.empty()) entry["name"].fail("must not be empty");
  // Both blocks parse into AirplaneEntry, so this list mixes player and freight airplanes; the
  // name and docking checks below therefore reach across the two.
  std::vector<const AirplaneEntry*> others = scene.all<AirplaneEntry>();
  for (const AirplaneEntry* other : others)
    if (other->name == airplane.name) entry["name"].fail("repeats the airplane '" + airplane.name + "'");
  std::string kind = entry.getString("kind", "light");
  if (kind == "light")
    airplane.kind = Airplane::Kind::Light;
  else if (kind == "heavy")
    airplane.kind = Airplane::Kind::Heavy;
  else
    entry["kind"].fail("expected light or heavy");
  if (entry.has("dockedAt")) {
    airplane.dockedAt = entry["dockedAt"].asString();
    // Only airports parsed before this entry can be found here.
    std::vector<const AirportEntry*> airports = scene.all<AirportEntry>();
    if (std::none_of(airports.begin(), airports.end(), [&](const auto* a) { return a->name == *airplane.dockedAt; }))
      entry["dockedAt"].fail("names no airport of this scene");
    // An airplane in free flight has an empty dockedAt, which never equals a name, so only docked
    // ones can clash.
    for (const AirplaneEntry* other : others)
      if (other->dockedAt == airplane.dockedAt) entry["dockedAt"].fail("another airplane is already docked there");
    if (entry.has("position")) entry["position"].fail("an airplane docked at an airport takes the airport's place");
    if (entry.has("initialRoute")) entry["initialRoute"].fail("a docked airplane waits for the player");
  } else {
    airplane.position = entry["position"].asVec3();
  }
  airplane.yaw = entry.getFloat("yaw", 0);
  if (entry.has("color")) airplane.color = readPassengerColor(entry["color"], context.colors);
  airplane.initialPassengers = entry.getInt("initialPassengers", 0);
  if (airplane.initialPassengers < 0) entry["initialPassengers"].fail("must not be negative");
  // This looks at the authored colour only: a freight airplane with passengers has to name one,
  // even though it would otherwise get the uncontrollable colour when built.
  if (airplane.initialPassengers > 0 && !airplane.color)
    entry["initialPassengers"].fail("passengers on board need a \"color\"");
  airplane.overrideSpeed = entry.getFloat("overrideSpeed", 0);
  if (entry.has("initialRoute")) {
    JsonField route = entry["initialRoute"];
    AirplaneEntry::Route r;
    r.target = readMapTile(route["target"], scene);
    r.delay = route.getFloat("delay", 0);
    if (r.delay < 0) route["delay"].fail("must not be negative");
    r.announce = route.getBool("announce", false);
    airplane.initialRoute = r;
  }
  return airplane;
}

Quat yaw(float degrees) { return math::euler(0, degrees, 0); }

// Creates the airplane's object in one of two ways. A docked airplane takes its place and heading
// from the airport, and its own yaw is not used; a free one uses the entry's position and yaw as
// they are.
SceneObject& placeAirplane(LevelBuild& build, const AirplaneEntry& entry) {
  if (entry.dockedAt) {
    // The lookup throws if the airport has not been built yet, so airports must precede their
    // docked airplanes in the build order.
    Airport& airport = *build.built.airports.at(*entry.dockedAt);
    const Transform& at = airport.transform();
    // On the runway, facing the way it will take off.
    float heading = airport.flipTakeoffLandingDirection ? -90.0f : 90.0f;
    // The start of the takeoff path's object is the preferred spot; an airport without such a path
    // puts the airplane at its own origin.
    MultistepPath* takeoff = airport.takeoffPath();
    Vec3 dock = takeoff ? takeoff->transform().position() : at.position();
    // The heading is applied within the airport's own rotation: an airport at yaw 30 gives 30 + 90
    // = 120 degrees, or 30 - 90 = -60 with the direction flipped.
    SceneObject& o = build.scene.instantiate(build.templates.airplane, dock, at.rotation() * yaw(heading));
    o.addComponent<StartDocked>().airport = Ref<Airport>(airport);
    return o;
  }
  return build.scene.instantiate(build.templates.airplane, entry.position, yaw(entry.yaw));
}

void buildAirplane(const AirplaneEntry& entry, LevelBuild& build) {
  SceneObject& o = placeAirplane(build, entry);
  o.setName(entry.name);
  auto& airplane = *o.getComponent<Airplane>();
  airplane.kind = entry.kind;
  // An authored colour wins, then freight falls back to the uncontrollable colour, and a player
  // airplane without a colour keeps null.
  airplane.color = entry.color ? entry.color : entry.freight ? build.description.uncontrollableColor : nullptr;
  // Set just for airplanes that have no colour after the fallback, so an authored or freight
  // colour is not marked for resetting.
  airplane.resetColorOnStart = airplane.color == nullptr;
  airplane.initialPassengerCount = entry.initialPassengers;
  airplane.overrideSpeed = entry.overrideSpeed;
  airplane.emptyColor = build.description.emptyColor;
  build.built.airplanes[entry.name] = Ref<Airplane>(airplane);
  (entry.freight ? build.objects.freightAirplanes : build.objects.airplanes).emplace_back(&airplane);
  build.objects.pauseables.emplace_back(airplane);
  // The target is looked up in the grid, so the map's tiles must exist by now. The manager
  // receives the route with its delay and announcement.
  if (entry.initialRoute) {
    LevelManager::AirplaneRoute route;
    route.airplane = Ref<Airplane>(airplane);
    route.target = Ref<HexTile>(build.grid.tileAtPoint(entry.initialRoute->target));
    route.delay = entry.initialRoute->delay;
    route.announceRoute = entry.initialRoute->announce;
    build.manager.initialFlightTargets.push_back(route);
  }
}

AirplaneEntry parsePlayerAirplane(const JsonField& entry, const LevelParse& context) {
  return parseAirplane(entry, context, false);
}
AirplaneEntry parseFreightAirplane(const JsonField& entry, const LevelParse& context) {
  return parseAirplane(entry, context, true);
}
}  // namespace

LevelKind airplaneKind() { return makeLevelKind<AirplaneEntry>("airplanes", parsePlayerAirplane, buildAirplane); }
// Differs from airplaneKind() in the block name and the freight flag set while parsing; the build
// step is the same.
LevelKind freightAirplaneKind() {
  return makeLevelKind<AirplaneEntry>("freightAirplanes", parseFreightAirplane, buildAirplane);
}
