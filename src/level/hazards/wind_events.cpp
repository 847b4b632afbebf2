/*
 * Reads the "windEvents" entries and builds from each a component that steps through a timed list
 * of wind changes over its own tiles. Parsing rejects unusable lists, building resolves the grid
 * points to tiles and registers the component for pausing, and from then on the per-frame update
 * drives it. The two values that carry over between frames are time, which runs towards the next
 * event, and eventIndex, the event being waited for.
 */
#include "level/hazards/wind_events.h"

#include "engine/content_json.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "level/gameplay_objects.h"
#include "level/level_map.h"
#include "level/scene_fields.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"

namespace {
std::string nameOf(Direction direction) {
  switch (direction) {
    case Direction::north: return "north";
    case Direction::northEast: return "northEast";
    case Direction::southEast: return "southEast";
    case Direction::south: return "south";
    case Direction::southWest: return "southWest";
    case Direction::northWest: return "northWest";
  }
  // Reached when a value matches none of the cases; the text goes only into the log line.
  return "?";
}
}  // namespace

// Applies at most one event per call, so events that fall due together take effect in successive
// frames. While paused, time stands still and the rest of the delay is kept.
void ChangeWinds::update() {
  if (paused) return;
  time += engine().clock().deltaTime();
  // An empty list has no current event to read.
  if (eventIndex < 0 || eventIndex >= static_cast<int>(events.size())) return;
  const WindEvent& event = events[eventIndex];
  if (time < event.afterDelay) return;
  setWinds(event.setWinds, event.changeDirection, event.direction);
  // Subtracting instead of zeroing keeps the rhythm exact: with a delay of 6 and time at 6.02,
  // 0.02 seconds already count towards the next event.
  time -= event.afterDelay;
  if (++eventIndex >= static_cast<int>(events.size())) eventIndex = loopEvents ? 0 : -1;
}

void ChangeWinds::setWinds(bool winds, bool changeDirection, Direction direction) {
  // Tiles that are gone are skipped, and without changeDirection each tile is given no direction
  // at all, so the argument is ignored.
  for (const Ref<HexTile>& tile : tiles)
    if (HexTile* t = tile.get()) t->changeWind(winds, changeDirection ? std::optional(direction) : std::nullopt);
  Log::info(std::string("Wind changed: ") + (winds ? "on" : "off") +
            (changeDirection ? ", " + nameOf(direction) : ""));
}

namespace {
WindEventsEntry parseWindEvents(const JsonField& entry, const LevelParse& context) {
  WindEventsEntry wind;
  for (const JsonField& tile : entry["tiles"].items()) wind.tiles.push_back(readMapTile(tile, context.scene));
  if (wind.tiles.empty()) entry["tiles"].fail("needs at least one tile");
  wind.loopEvents = entry.getBool("loopEvents", false);
  for (const JsonField& e : entry["events"].items()) {
    ChangeWinds::WindEvent event;
    event.afterDelay = e.getFloat("afterDelay", 0);
    if (event.afterDelay < 0) e["afterDelay"].fail("must not be negative");
    event.setWinds = e.getBool("setWinds", true);
    // The presence of "direction" alone decides whether the wind turns.
    event.changeDirection = e.has("direction");
    if (event.changeDirection) event.direction = readDirection(e["direction"]);
    wind.events.push_back(event);
  }
  // A looping list of events all at once would switch the wind without end in a single frame.
  if (wind.loopEvents) {
    // No delay is negative here, so the sum is above 0 as soon as one delay is: 0 and 6 pass, 0
    // and 0 fail, and so does an empty looping list.
    float total = 0;
    for (const auto& event : wind.events) total += event.afterDelay;
    if (!(total > 0)) entry["events"].fail("a looping list needs a delay above 0");
  }
  return wind;
}

void buildWindEvents(const WindEventsEntry& entry, LevelBuild& build) {
  SceneObject& o = build.scene.createObject("Wind events");
  auto& winds = o.addComponent<ChangeWinds>();
  winds.loopEvents = entry.loopEvents;
  winds.events = entry.events;
  for (GridPoint point : entry.tiles) {
    HexTile* tile = build.grid.tileAtPoint(point);
    if (!tile) continue;
    addWindObject(*tile);
    winds.tiles.emplace_back(tile);
  }
  build.objects.pauseables.emplace_back(winds);
}
}  // namespace

LevelKind windEventsKind() { return makeLevelKind<WindEventsEntry>("windEvents", parseWindEvents, buildWindEvents); }
