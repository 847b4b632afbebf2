/*
 * Looks up the names a tutorial's block gives among the scene's airports and airplanes, so that an
 * unknown name fails while the level is being read, with the name in the message.
 */
#include "level/scripted/lesson_fields.h"

#include <algorithm>
#include <vector>

#include "engine/content_json.h"
#include "level/kinds/airplane_kind.h"
#include "level/kinds/airport_kind.h"

std::string readAirportName(const JsonField& field, const LevelScene& scene) {
  std::string name = field.asString();
  std::vector<const AirportEntry*> airports = scene.all<AirportEntry>();
  if (std::none_of(airports.begin(), airports.end(), [&](const AirportEntry* a) { return a->name == name; }))
    field.fail("names no airport of this scene ('" + name + "')");
  return name;
}

const AirplaneEntry& readAirplaneName(const JsonField& field, const LevelScene& scene, bool freight) {
  std::string name = field.asString();
  std::vector<const AirplaneEntry*> airplanes = scene.all<AirplaneEntry>();
  auto it = std::find_if(airplanes.begin(), airplanes.end(), [&](const AirplaneEntry* a) { return a->name == name; });
  // The name of an airplane of the other sort fails like an unknown one. fail() must not return,
  // since the iterator is dereferenced below.
  if (it == airplanes.end() || (*it)->freight != freight)
    field.fail("names none of the " + std::string(freight ? "freight" : "player's") + " airplanes ('" + name + "')");
  return **it;
}
