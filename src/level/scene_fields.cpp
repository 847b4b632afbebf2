/*
 * Turns JSON fields into the level's own types and checks them on the way, so a caller gets either
 * a usable value or a failure at the offending field. The code relies on `fail` not returning:
 * what follows each check uses the value without testing it again.
 */
#include "level/scene_fields.h"

#include <map>

#include "engine/content_json.h"
#include "level/level_scene.h"
#include "level/passenger_colors.h"

// `[3, 4]` gives x 3, y 4; the array test comes first, so the size is asked only of arrays.
GridPoint readGridPoint(const JsonField& field) {
  if (!field.json().is_array() || field.size() != 2) field.fail("expected [x, y]");
  return GridPoint(field.at(0).asInt(), field.at(1).asInt());
}

GridPoint readMapTile(const JsonField& field, const LevelScene& scene) {
  GridPoint point = readGridPoint(field);
  if (!scene.tileAt(point)) field.fail("is not a tile of the map");
  return point;
}

// Never returns null: an unknown id fails here.
const PassengerColor* readPassengerColor(const JsonField& field, const PassengerColors& colors) {
  std::string id = field.asString();
  const PassengerColor* color = colors.find(id);
  if (!color) field.fail("names no passenger colour ('" + id + "')");
  return color;
}

// Names match exactly, case included: "northEast" is found, "northeast" fails.
Direction readDirection(const JsonField& field) {
  static const std::map<std::string, Direction> names = {
      {"north", Direction::north}, {"northEast", Direction::northEast}, {"southEast", Direction::southEast},
      {"south", Direction::south}, {"southWest", Direction::southWest}, {"northWest", Direction::northWest}};
  auto it = names.find(field.asString());
  if (it == names.end()) field.fail("expected north, northEast, southEast, south, southWest or northWest");
  return it->second;
}
