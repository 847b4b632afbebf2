// Reading content/scenes/<sceneName>.json into a LevelScene (the format is described in level_scene.h).
#include <map>
#include <set>

#include "engine/content_json.h"
#include "level/level_scene.h"
#include "level/passenger_colors.h"
#include "level/templates/airport_template.h"
#include "routes/path_selection.h"

namespace {
GridPoint readPoint(const JsonField& field) {
  if (!field.json().is_array() || field.size() != 2) field.fail("expected [x, y]");
  return GridPoint(field.at(0).asInt(), field.at(1).asInt());
}

const PassengerColor* readColor(const JsonField& field, const PassengerColors& colors) {
  std::string id = field.asString();
  const PassengerColor* color = colors.find(id);
  if (!color) field.fail("names no passenger colour ('" + id + "')");
  return color;
}

Direction readDirection(const JsonField& field) {
  static const std::map<std::string, Direction> names = {
      {"north", Direction::north}, {"northEast", Direction::northEast}, {"southEast", Direction::southEast},
      {"south", Direction::south}, {"southWest", Direction::southWest}, {"northWest", Direction::northWest}};
  auto it = names.find(field.asString());
  if (it == names.end()) field.fail("expected north, northEast, southEast, south, southWest or northWest");
  return it->second;
}

RegionTheme readTheme(const JsonField& field) {
  static const std::map<std::string, RegionTheme> names = {{"meadow", RegionTheme::meadow},
                                                           {"desert", RegionTheme::desert},
                                                           {"winter", RegionTheme::winter},
                                                           {"volcanic", RegionTheme::volcanic},
                                                           {"aqua", RegionTheme::aqua}};
  auto it = names.find(field.asString());
  if (it == names.end()) field.fail("expected meadow, desert, winter, volcanic or aqua");
  return it->second;
}

void readMap(const JsonField& map, LevelScene& scene) {
  int firstRow = map.getInt("firstRow", 0);
  int firstColumn = map.getInt("firstColumn", 0);
  std::vector<JsonField> rows = map["rows"].items();
  if (rows.empty()) map["rows"].fail("needs at least one row");
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string row = rows[r].asString();
    for (size_t c = 0; c < row.size(); ++c) {
      LevelScene::Tile tile;
      tile.point = GridPoint(firstColumn + static_cast<int>(c), firstRow + static_cast<int>(r));
      switch (row[c]) {
        case ' ': continue;
        case '.': break;
        case ',': tile.kind = TileKind::sand; break;
        case '*': tile.kind = TileKind::snow; break;
        case '~': tile.kind = TileKind::water; break;
        case 't': tile.scenery = LevelScene::Tile::Scenery::tree; break;
        case 'T': tile.scenery = LevelScene::Tile::Scenery::grove; break;
        case 'R': tile.scenery = LevelScene::Tile::Scenery::rocks; break;
        default:
          rows[r].fail("column " + std::to_string(c) + ": unknown tile '" + std::string(1, row[c]) +
                       "' (expected ' ', '.', ',', '*', '~', 't', 'T' or 'R')");
      }
      scene.tiles.push_back(tile);
    }
  }
  if (scene.tiles.empty()) map["rows"].fail("holds no tile");
  if (!map.has("wind")) return;
  for (const JsonField& wind : map["wind"].items()) {
    GridPoint at = readPoint(wind["tile"]);
    auto it = std::find_if(scene.tiles.begin(), scene.tiles.end(), [&](const auto& t) { return t.point == at; });
    if (it == scene.tiles.end()) wind["tile"].fail("is not a tile of the map");
    it->wind = readDirection(wind["direction"]);
  }
}

void readAirplane(const JsonField& entry, LevelScene::AirplaneEntry& airplane, const LevelScene& scene,
                  const PassengerColors& colors) {
  airplane.name = entry["name"].asString();
  if (airplane.name.empty()) entry["name"].fail("must not be empty");
  std::string kind = entry.has("kind") ? entry["kind"].asString() : "light";
  if (kind == "light")
    airplane.kind = Airplane::Kind::Light;
  else if (kind == "heavy")
    airplane.kind = Airplane::Kind::Heavy;
  else
    entry["kind"].fail("expected light or heavy");
  if (entry.has("dockedAt")) {
    airplane.dockedAt = entry["dockedAt"].asString();
    bool known = std::any_of(scene.airports.begin(), scene.airports.end(),
                             [&](const auto& a) { return a.name == *airplane.dockedAt; });
    if (!known) entry["dockedAt"].fail("names no airport of this scene");
    if (entry.has("position")) entry["position"].fail("an airplane docked at an airport takes the airport's place");
    if (entry.has("initialRoute")) entry["initialRoute"].fail("a docked airplane waits for the player");
  } else {
    airplane.position = entry["position"].asVec3();
  }
  airplane.yaw = entry.getFloat("yaw", 0);
  if (entry.has("color")) airplane.color = readColor(entry["color"], colors);
  airplane.initialPassengers = entry.getInt("initialPassengers", 0);
  if (airplane.initialPassengers < 0) entry["initialPassengers"].fail("must not be negative");
  if (airplane.initialPassengers > 0 && !airplane.color)
    entry["initialPassengers"].fail("passengers on board need a \"color\"");
  airplane.overrideSpeed = entry.getFloat("overrideSpeed", 0);
  if (entry.has("initialRoute")) {
    JsonField route = entry["initialRoute"];
    LevelScene::Route r;
    r.target = readPoint(route["target"]);
    if (!scene.tileAt(r.target)) route["target"].fail("is not a tile of the map");
    r.delay = route.getFloat("delay", 0);
    if (r.delay < 0) route["delay"].fail("must not be negative");
    r.announce = route.getBool("announce", false);
    airplane.initialRoute = r;
  }
}
void readLook(const JsonField& field, LevelLook& look) {
  if (!field.json().is_object()) field.fail("expected an object");
  if (field.has("sun")) {
    JsonField sun = field["sun"];
    look.sunColor = sun.getColor("color", look.sunColor);
    look.sunIntensity = sun.getFloat("intensity", look.sunIntensity);
    if (!(look.sunIntensity >= 0 && look.sunIntensity <= 4)) sun["intensity"].fail("must lie between 0 and 4");
    look.sunPitch = sun.getFloat("pitch", look.sunPitch);
    if (!(look.sunPitch > 0 && look.sunPitch <= 90)) sun["pitch"].fail("must lie above 0 and at most 90 degrees");
    look.sunYaw = sun.getFloat("yaw", look.sunYaw);
  }
  look.ambient = field.getColor("ambient", look.ambient);
  if (field.has("fog")) {
    JsonField fog = field["fog"];
    look.fog = fog.getBool("enabled", look.fog);
    if (fog.has("color")) look.fogColor = look.sky = fog["color"].asColor();
  }
  look.sky = field.getColor("sky", look.sky);
}

// What the camera must keep in view: every tile, from the foot of its walls up to the flight height, and the
// airports' approaches, which reach out past the runway at the flight height.
LevelCameraField fieldOfPlay(const LevelScene& scene) {
  LevelCameraField field;
  Vec3 up{0, PathSelection::flyHeight, 0};
  for (const LevelScene::Tile& tile : scene.tiles) {
    Vec3 center = tile.point.worldPoint();
    for (int k = 0; k < 6; ++k) {
      float a = 60.0f * static_cast<float>(k) * math::deg2rad;
      Vec3 corner = center + Vec3{std::sin(a), 0, std::cos(a)} * hexCornerRadius;
      field.ground.push_back(corner + Vec3{0, -tileDepth, 0});
      field.air.push_back(corner + up);
    }
  }
  for (const LevelScene::AirportEntry& airport : scene.airports) {
    Vec3 runway = math::euler(0, airport.yaw, 0) * math::right * approachLength;
    field.air.push_back(airport.tile.worldPoint() + runway + up);
    field.air.push_back(airport.tile.worldPoint() - runway + up);
  }
  return field;
}
}  // namespace

const LevelScene::Tile* LevelScene::tileAt(GridPoint point) const {
  for (const Tile& t : tiles)
    if (t.point == point) return &t;
  return nullptr;
}

LevelScene LevelScene::load(const std::string& relativeFile, const PassengerColors& colors) {
  return parse(content::readText(relativeFile), relativeFile, colors);
}

LevelScene LevelScene::parse(const std::string& text, const std::string& relativeFile, const PassengerColors& colors) {
  nlohmann::json json = JsonField::parseText(text, relativeFile);
  JsonField root(json, relativeFile, "");
  if (!json.is_object()) root.fail("expected an object");
  LevelScene scene;
  scene.file = relativeFile;
  if (root.has("theme")) scene.theme = readTheme(root["theme"]);
  scene.look = LevelLook::forTheme(scene.theme);
  if (root.has("look")) readLook(root["look"], scene.look);
  readMap(root["map"], scene);

  std::set<GridPoint, bool (*)(const GridPoint&, const GridPoint&)> airportTiles(
      [](const GridPoint& a, const GridPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  if (root.has("airports")) {
    for (const JsonField& entry : root["airports"].items()) {
      AirportEntry airport;
      airport.name = entry["name"].asString();
      if (airport.name.empty()) entry["name"].fail("must not be empty");
      for (const AirportEntry& other : scene.airports)
        if (other.name == airport.name) entry["name"].fail("repeats the airport '" + airport.name + "'");
      airport.tile = readPoint(entry["tile"]);
      const Tile* tile = scene.tileAt(airport.tile);
      if (!tile) entry["tile"].fail("is not a tile of the map");
      if (tile->kind == TileKind::water) entry["tile"].fail("is water; airports stand on land");
      if (tile->scenery != Tile::Scenery::none) entry["tile"].fail("holds trees or rocks; an airport needs a clear tile");
      if (!airportTiles.insert(airport.tile).second) entry["tile"].fail("already holds an airport");
      airport.yaw = entry.getFloat("yaw", 0);
      airport.color = readColor(entry["color"], colors);
      airport.spawnPassengers = entry.getBool("spawnPassengers", true);
      if (entry.has("spawnColors"))
        for (const JsonField& c : entry["spawnColors"].items()) airport.spawnColors.push_back(readColor(c, colors));
      airport.spawnRate = entry.getFloat("spawnRate", airport.spawnRate);
      airport.spawnLimit = entry.getInt("spawnLimit", airport.spawnLimit);
      airport.initialPassengers = entry.getInt("initialPassengers", 0);
      if (airport.spawnPassengers) {
        // Timed spawning with no interval would make passengers without end in a single frame.
        if (!(airport.spawnRate > 0))
          (entry.has("spawnRate") ? entry["spawnRate"] : entry).fail("must be above 0 while spawnPassengers is on");
        if (airport.spawnColors.empty())
          (entry.has("spawnColors") ? entry["spawnColors"] : entry)
              .fail("needs at least one colour while spawnPassengers is on");
      }
      if (airport.spawnLimit < 0) entry["spawnLimit"].fail("must not be negative");
      if (airport.initialPassengers < 0) entry["initialPassengers"].fail("must not be negative");
      std::string side = entry.has("landingSide") ? entry["landingSide"].asString() : "left";
      if (side == "left")
        airport.landingSide = Airport::Side::left;
      else if (side == "right")
        airport.landingSide = Airport::Side::right;
      else
        entry["landingSide"].fail("expected left or right");
      scene.airports.push_back(airport);
    }
  }

  std::set<std::string> names;
  std::set<std::string> dockedAirports;
  for (const char* list : {"airplanes", "freightAirplanes"}) {
    if (!root.has(list)) continue;
    bool freight = std::string(list) == "freightAirplanes";
    for (const JsonField& entry : root[list].items()) {
      AirplaneEntry airplane;
      readAirplane(entry, airplane, scene, colors);
      if (!names.insert(airplane.name).second) entry["name"].fail("repeats the airplane '" + airplane.name + "'");
      if (airplane.dockedAt && !dockedAirports.insert(*airplane.dockedAt).second)
        entry["dockedAt"].fail("another airplane is already docked there");
      (freight ? scene.freightAirplanes : scene.airplanes).push_back(airplane);
    }
  }

  if (root.has("obstacles")) {
    for (const JsonField& entry : root["obstacles"].items()) {
      Obstacle obstacle;
      if (entry.has("tile")) {
        GridPoint at = readPoint(entry["tile"]);
        if (!scene.tileAt(at)) entry["tile"].fail("is not a tile of the map");
        obstacle.position = at.worldPoint();
      } else {
        Vec2 xz = entry["position"].asVec2();
        obstacle.position = {xz.x, 0, xz.y};
      }
      obstacle.radius = entry.getFloat("radius", obstacle.radius);
      if (!(obstacle.radius > 0)) entry["radius"].fail("must be above 0");
      std::string model = entry.getString("model", "mountain");
      if (model == "mountain")
        obstacle.model = Obstacle::Model::mountain;
      else if (model == "rocks")
        obstacle.model = Obstacle::Model::rocks;
      else if (model == "none")
        obstacle.model = Obstacle::Model::none;
      else
        entry["model"].fail("expected mountain, rocks or none");
      scene.obstacles.push_back(obstacle);
    }
  }

  if (root.has("snapPoints")) {
    for (const JsonField& entry : root["snapPoints"].items()) {
      SnapPoint snap;
      snap.position = entry["position"].asVec3();
      snap.yaw = entry.getFloat("yaw", 0);
      for (const JsonField& p : entry["enterPath"].items()) snap.enterPath.push_back(p.asVec3());
      if (snap.enterPath.empty()) entry["enterPath"].fail("needs at least one point");
      scene.snapPoints.push_back(snap);
    }
  }

  LevelCameraField field = fieldOfPlay(scene);
  if (root.has("camera")) {
    scene.camera = readLevelCameraFrame(root["camera"], field);
  } else {
    nlohmann::json none = nlohmann::json::object();
    scene.camera = readLevelCameraFrame(JsonField(none, relativeFile, "camera"), field);
  }
  scene.uncontrollableColor =
      root.has("uncontrollableColor") ? readColor(root["uncontrollableColor"], colors) : colors.find("freight");
  scene.emptyColor = root.has("emptyColor") ? readColor(root["emptyColor"], colors) : colors.find("empty");
  for (AirplaneEntry& freight : scene.freightAirplanes)
    if (!freight.color) freight.color = scene.uncontrollableColor;
  scene.hideUI = root.getBool("hideUI", false);
  scene.stopTimeCountdown = root.getBool("stopTimeCountdown", false);
  scene.canNotPauseWithEscape = root.getBool("canNotPauseWithEscape", false);
  if (root.has("initialCameraFocus")) {
    std::string focus = root["initialCameraFocus"].asString();
    if (!names.count(focus)) root["initialCameraFocus"].fail("names no airplane of this scene");
    scene.initialCameraFocus = focus;
  }
  scene.focusDuration = root.getFloat("focusDuration", 2);
  return scene;
}
