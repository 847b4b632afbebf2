/*
 * Parses the "airports" block and builds an airport from the airport template for each entry.
 * Parsing enforces unique names, one airport to a clear land tile, and spawn settings that can
 * work. Building sets the object on top of its tile, copies the settings over and registers the
 * airport by name, which is how docked airplanes find it later.
 */
#include "level/kinds/airport_kind.h"

#include "engine/content_json.h"
#include "engine/scene.h"
#include "level/gameplay_objects.h"
#include "level/level_builder.h"
#include "level/scene_fields.h"

namespace {
AirportEntry parseAirport(const JsonField& entry, const LevelParse& context) {
  const LevelScene& scene = context.scene;
  AirportEntry airport;
  airport.name = entry["name"].asString();
  if (airport.name.empty()) entry["name"].fail("must not be empty");
  // Compares with the airports parsed so far, so of two equal names the later entry is the one
  // reported.
  for (const AirportEntry* other : scene.all<AirportEntry>()) {
    if (other->name == airport.name) entry["name"].fail("repeats the airport '" + airport.name + "'");
  }
  airport.tile = readMapTile(entry["tile"], scene);
  // The tile is read directly below, which relies on readMapTile having accepted a tile that the
  // scene holds.
  const LevelScene::Tile* tile = scene.tileAt(airport.tile);
  if (tile->kind == TileKind::water) entry["tile"].fail("is water; airports stand on land");
  if (tile->scenery != LevelScene::Tile::Scenery::none)
    entry["tile"].fail("holds trees or rocks; an airport needs a clear tile");
  for (const AirportEntry* other : scene.all<AirportEntry>())
    if (other->tile == airport.tile) entry["tile"].fail("already holds an airport");
  airport.yaw = entry.getFloat("yaw", 0);
  airport.color = readPassengerColor(entry["color"], context.colors);
  airport.spawnPassengers = entry.getBool("spawnPassengers", true);
  if (entry.has("spawnColors"))
    for (const JsonField& c : entry["spawnColors"].items())
      airport.spawnColors.push_back(readPassengerColor(c, context.colors));
  // The entry's own defaults stand in for missing fields: 4 for the rate and 10 for the limit.
  airport.spawnRate = entry.getFloat("spawnRate", airport.spawnRate);
  airport.spawnLimit = entry.getInt("spawnLimit", airport.spawnLimit);
  airport.initialPassengers = entry.getInt("initialPassengers", 0);
  // These two rules hold only while spawning is on; an airport with spawnPassengers false may have
  // a rate of 0 and no colours. The error is attached to the field if it was written, otherwise to
  // the whole entry, since a missing field has no place of its own to point at.
  if (airport.spawnPassengers) {
    // Timed spawning with no interval would make passengers without end in a single frame.
    if (!(airport.spawnRate > 0))
      (entry.has("spawnRate") ? entry["spawnRate"] : entry).fail("must be above 0 while spawnPassengers is on");
    if (airport.spawnColors.empty())
      (entry.has("spawnColors") ? entry["spawnColors"] : entry)
          .fail("needs at least one colour while spawnPassengers is on");
  }
  // Zero is allowed for both the limit and the initial passengers, and both are checked even when
  // spawning is off.
  if (airport.spawnLimit < 0) entry["spawnLimit"].fail("must not be negative");
  if (airport.initialPassengers < 0) entry["initialPassengers"].fail("must not be negative");
  std::string side = entry.getString("landingSide", "left");
  if (side == "left")
    airport.landingSide = Airport::Side::left;
  else if (side == "right")
    airport.landingSide = Airport::Side::right;
  else
    entry["landingSide"].fail("expected left or right");
  return airport;
}

void buildAirport(const AirportEntry& entry, LevelBuild& build) {
  const LevelScene::Tile* tile = build.description.tileAt(entry.tile);
  // The grid point gives the place on the ground plane; adding the height of the tile's top, which
  // depends on its kind, makes the airport stand on the surface.
  Vec3 at = entry.tile.worldPoint() + Vec3{0, tileTopHeight(tile->kind), 0};
  SceneObject& o = build.scene.instantiate(build.templates.airport, at, math::euler(0, entry.yaw, 0));
  o.setName("Airport " + entry.name);
  auto& airport = *o.getComponent<Airport>();
  airport.color = entry.color;
  airport.spawnsColors = entry.spawnColors;
  airport.spawnPassengers = entry.spawnPassengers;
  airport.spawnRate = entry.spawnRate;
  airport.spawnLimit = entry.spawnLimit;
  airport.initialPassengerCount = entry.initialPassengers;
  // Left is the unflipped side. A docked airplane reads this flag to choose its heading, 90
  // degrees for left and -90 for right.
  airport.flipTakeoffLandingDirection = entry.landingSide == Airport::Side::right;
  // Has to happen before an airplane docked here is built, because that looks the airport up under
  // this name.
  build.built.airports[entry.name] = Ref<Airport>(airport);
  build.objects.airports.emplace_back(&airport);
  build.objects.pauseables.emplace_back(airport);
}
}  // namespace

LevelKind airportKind() { return makeLevelKind<AirportEntry>("airports", parseAirport, buildAirport); }
