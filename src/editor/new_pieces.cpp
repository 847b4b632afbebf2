/*
 * Composes the JSON entry for a piece about to be placed on a tile. newPiece picks the recipe by
 * block name; most recipes are fixed values around the tile, while airports, airplanes, drop
 * points and portals first read the document to choose free names, colours or a dock. The document
 * is only read, so adding the returned entry is up to the caller. A block offered by
 * placeableBlocks() needs a branch in newPiece too, or asking for it throws.
 */
#include "editor/new_pieces.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "editor/level_editor.h"

namespace {
using Json = LevelDocument::Json;

const std::vector<std::string> airportColors = {"red", "blue", "green", "yellow", "purple", "orange"};
const std::vector<std::string> airplaneNames = {"Sparrow", "Swift", "Pelican", "Gull", "Tern", "Puffin", "Heron"};

// Returns copies, and an empty list when the block is absent or no array, so callers can loop
// without checking.
std::vector<Json> entries(const LevelDocument& document, const std::string& block) {
  auto it = document.scene.find(block);
  if (it == document.scene.end() || !it->is_array()) return {};
  return std::vector<Json>(it->begin(), it->end());
}

std::set<std::string> namesIn(const LevelDocument& document, const std::vector<std::string>& blocks) {
  std::set<std::string> names;
  for (const std::string& block : blocks)
    for (const Json& entry : entries(document, block)) {
      if (!entry.is_object()) continue;
      // "" stands for the entry itself, "a" and "b" for the ends of a pair, whose names count as
      // taken too.
      for (const char* member : {"", "a", "b"}) {
        // Both branches give a temporary copy, which the const reference keeps alive for the rest
        // of the pass.
        const Json& object = *member ? entry.value(member, Json::object()) : entry;
        if (object.is_object() && object.contains("name") && object["name"].is_string())
          names.insert(object["name"].get<std::string>());
      }
    }
  return names;
}

// The first free wish wins; after that come numbered names from 1. With "Red" taken, the wish
// "Red" and the stem "Airport" give "Airport 1".
std::string uniqueName(const std::set<std::string>& taken, const std::vector<std::string>& wishes,
                   const std::string& stem) {
  for (const std::string& wish : wishes)
    if (!taken.count(wish)) return wish;
  for (int n = 1;; ++n)
    if (!taken.count(stem + " " + std::to_string(n))) return stem + " " + std::to_string(n);
}

std::string capitalised(std::string word) {
  if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  return word;
}

Json tile(GridPoint at) { return Json::array({at.x, at.y}); }

Json airport(GridPoint at, const LevelDocument& document) {
  std::vector<std::string> used;
  for (const Json& entry : entries(document, "airports"))
    if (entry.is_object() && entry.contains("color") && entry["color"].is_string())
      used.push_back(entry["color"].get<std::string>());
  // Stays the last colour, orange, when the level already uses all six.
  std::string color = airportColors.back();
  for (const std::string& c : airportColors)
    if (std::find(used.begin(), used.end(), c) == used.end()) {
      color = c;
      break;
    }
  // Passengers are drawn from the other airports' colours, each listed once: with red, blue and
  // red in use the new airport is green and spawns red and blue.
  Json spawn = Json::array();
  for (const std::string& c : used)
    if (c != color && std::find(spawn.begin(), spawn.end(), Json(c)) == spawn.end()) spawn.push_back(c);
  // The first airport of a level has no others to draw from: it is red and spawns blue.
  if (spawn.empty()) spawn.push_back(color == "blue" ? "red" : "blue");
  Json entry = Json::object();
  entry["name"] = uniqueName(namesIn(document, {"airports"}), {capitalised(color)}, "Airport");
  entry["tile"] = tile(at);
  entry["yaw"] = 90;
  entry["color"] = color;
  entry["spawnColors"] = spawn;
  entry["spawnRate"] = 3;
  entry["spawnLimit"] = 8;
  entry["initialPassengers"] = 2;
  return entry;
}

Json airplane(GridPoint at, const LevelDocument& document) {
  Json entry = Json::object();
  // Both airplane blocks are searched, so a light airplane does not take a freight airplane's
  // name.
  entry["name"] = uniqueName(namesIn(document, {"airplanes", "freightAirplanes"}), airplaneNames, "Airplane");
  entry["kind"] = "light";
  for (const Json& airport : entries(document, "airports"))
    if (airport.is_object() && airport.value("tile", Json()) == tile(at) && airport.contains("name")) {
      // A docked airplane gets its place from the airport, so it returns here without a position
      // or yaw.
      entry["dockedAt"] = airport["name"];
      return entry;
    }
  Vec3 world = at.worldPoint();
  // With no named airport on the tile it starts in the air, at height 5 over the tile's world
  // point, with the ground coordinates rounded to thousandths.
  entry["position"] = Json::array({std::round(world.x * 1000) / 1000, 5, std::round(world.z * 1000) / 1000});
  entry["yaw"] = 0;
  return entry;
}

Json at(GridPoint point, std::initializer_list<std::pair<const char*, Json>> members) {
  Json entry = Json::object();
  entry["tile"] = tile(point);
  for (const auto& [key, value] : members) entry[key] = value;
  return entry;
}
}  // namespace

const std::vector<std::string>& placeableBlocks() {
  static const std::vector<std::string> blocks = {"airports",   "airplanes",   "obstacles", "tornadoes",
                                                  "teslaCoils", "volcanoes",   "airGates",  "stormClouds",
                                                  "dropPoints", "portals",     "balloons"};
  return blocks;
}

Json newPiece(const std::string& block, GridPoint point, const LevelDocument& document) {
  // The neighbour one step along x: the second stop of a tornado's path and the trigger tile of an
  // air gate.
  GridPoint next{point.x + 1, point.y};
  if (block == "airports") return airport(point, document);
  if (block == "airplanes") return airplane(point, document);
  if (block == "obstacles") return at(point, {{"radius", 5}, {"model", "mountain"}});
  // A tornado has no "tile"; the first tile of its path is where it stands.
  if (block == "tornadoes") return Json::object({{"path", Json::array({tile(point), tile(next)})}, {"speed", 2}});
  if (block == "teslaCoils")
    return at(point, {{"fireIntervalMin", 30}, {"fireIntervalMax", 30}, {"timeOffset", 5}, {"chargeTime", 2}});
  if (block == "volcanoes") return at(point, {{"yaw", 0}, {"spawnInterval", 9}, {"moveSpeed", 1.5}});
  if (block == "airGates")
    return at(point, {{"openOnStart", true},
                      {"triggers", Json::array({Json::object({{"tile", tile(next)}, {"action", "toggle"}})})}});
  if (block == "stormClouds")
    return at(point, {{"triggerInterval", 10}, {"triggerIntervalRandomDelta", 3}, {"duration", 4}});
  if (block == "dropPoints") {
    Json entry = Json::object();
    // No wishes, so the names are numbered from the start: "Drop point 1", "Drop point 2".
    entry["name"] = uniqueName(namesIn(document, {"dropPoints"}), {}, "Drop point");
    entry["tile"] = tile(point);
    entry["color"] = "red";
    entry["randomizeColor"] = Json::array({"red"});
    entry["respawnDelay"] = 4;
    entry["acceptsPassengerCount"] = 2;
    return entry;
  }
  if (block == "portals") {
    std::set<std::string> taken = namesIn(document, {"portals"});
    std::string a = uniqueName(taken, {}, "Portal");
    // The first end's name must count as taken before the second is chosen, or both would be the
    // same. With "Portal 1" in the level the pair becomes "Portal 2" and "Portal 3".
    taken.insert(a);
    std::string b = uniqueName(taken, {}, "Portal");
    Json entry = Json::object();
    entry["a"] = Json::object({{"name", a}, {"tile", tile(point)}, {"exitYaw", 90}});
    // The other end lies two steps along y: a portal placed at (3, 4) gets its second end at (3,
    // 6).
    entry["b"] = Json::object({{"name", b}, {"tile", tile({point.x, point.y + 2})}, {"exitYaw", 90}});
    entry["delay"] = 1;
    return entry;
  }
  if (block == "balloons") return at(point, {{"height", 6}, {"yaw", 90}, {"speed", 2}});
  throw EditError("no piece is placed in " + block);
}
