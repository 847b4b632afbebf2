// Reading content/scenes/<sceneName>.json into a LevelScene (the format is described in level_scene.h).
#include <algorithm>
#include <map>
#include <set>

#include "engine/content_json.h"
#include "level/kinds/airplane_kind.h"
#include "level/kinds/airport_kind.h"
#include "level/level_kind.h"
#include "level/level_scene.h"
#include "level/passenger_colors.h"
#include "level/scene_fields.h"
#include "level/templates/airport_template.h"

namespace {
RegionTheme readTheme(const JsonField& field) {
  static const std::map<std::string, RegionTheme> names = {{"meadow", RegionTheme::meadow},
                                                           {"desert", RegionTheme::desert},
                                                           {"winter", RegionTheme::winter},
                                                           {"volcanic", RegionTheme::volcanic},
                                                           {"aqua", RegionTheme::aqua}};
  auto it = names.find(field.asString());
  // Relies on fail throwing: the next line dereferences the iterator, which here is the end of the
  // map.
  if (it == names.end()) field.fail("expected meadow, desert, winter, volcanic or aqua");
  return it->second;
}

// Collects the tiles row by row, then gives wind to tiles already collected, so the rows must be
// read first. With firstColumn 3 and firstRow -2, character 2 of row 1 becomes the point (5, -1).
// Rows may differ in length, since each is walked to its own end.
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
        // This continues the column loop rather than leaving the switch, so a gap adds no tile but
        // still takes up a column.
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
  // Rows made only of spaces get this far; a map without a single tile is refused.
  if (scene.tiles.empty()) map["rows"].fail("holds no tile");
  if (!map.has("wind")) return;
  for (const JsonField& wind : map["wind"].items()) {
    GridPoint at = readGridPoint(wind["tile"]);
    // Wind is matched by grid point, so it cannot create a tile. When two entries name the same
    // tile, the later direction replaces the earlier one.
    auto it = std::find_if(scene.tiles.begin(), scene.tiles.end(), [&](const auto& t) { return t.point == at; });
    if (it == scene.tiles.end()) wind["tile"].fail("is not a tile of the map");
    it->wind = readDirection(wind["direction"]);
  }
}

// Changes only what the block mentions: look arrives filled with the theme's values, and each of
// them serves as the fallback for its own member.
void readLook(const JsonField& field, LevelLook& look) {
  if (!field.json().is_object()) field.fail("expected an object");
  if (field.has("sun")) {
    JsonField sun = field["sun"];
    look.sunColor = sun.getColor("color", look.sunColor);
    look.sunIntensity = sun.getFloat("intensity", look.sunIntensity);
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (!(look.sunIntensity >= 0 && look.sunIntensity <= 4)) sun["intensity"].fail("must lie between 0 and 4");
    look.sunPitch = sun.getFloat("pitch", look.sunPitch);
    if (!(look.sunPitch > 0 && look.sunPitch <= 90)) sun["pitch"].fail("must lie above 0 and at most 90 degrees");
    look.sunYaw = sun.getFloat("yaw", look.sunYaw);
  }
  look.ambient = field.getColor("ambient", look.ambient);
  if (field.has("fog")) {
    JsonField fog = field["fog"];
    look.fog = fog.getBool("enabled", look.fog);
    // A fog colour also becomes the sky colour, so that the horizon matches when no sky is given.
    // The sky member is therefore read last; read earlier, it would be overwritten here.
    if (fog.has("color")) look.fogColor = look.sky = fog["color"].asColor();
  }
  look.sky = field.getColor("sky", look.sky);
}

// What the camera must keep in view: every tile, from the foot of its walls up to the flight height, and the
// airports with their approaches, which reach out past the runway at the flight height.
LevelCameraField fieldOfPlay(const LevelScene& scene) {
  LevelCameraField field;
  Vec3 up{0, scene.flyHeight, 0};
  for (const LevelScene::Tile& tile : scene.tiles) {
    Vec3 center = tile.point.worldPoint();
    field.overTiles.push_back(center + up);
    // The corners lie 60 degrees apart, starting at +Z. For k = 0 the offset is (0, 6.727) in x
    // and z, for k = 1 it is (5.826, 3.364), where 5.826 is half the width across the flats. Each
    // corner is added twice, at the foot of the walls and at flight height.
    for (int k = 0; k < 6; ++k) {
      float a = 60.0f * static_cast<float>(k) * math::deg2rad;
      Vec3 corner = center + Vec3{std::sin(a), 0, std::cos(a)} * hexCornerRadius;
      field.ground.push_back(corner + Vec3{0, -tileDepth, 0});
      field.air.push_back(corner + up);
    }
  }
  // Both ends of the approach are added, so the sign of the runway vector does not matter; at yaw
  // 90 it lies along Z. The third point is the airport itself at ground height.
  for (const AirportEntry* airport : scene.all<AirportEntry>()) {
    Vec3 runway = math::euler(0, airport->yaw, 0) * math::right * approachLength;
    field.landings.push_back(airport->tile.worldPoint() + runway + up);
    field.landings.push_back(airport->tile.worldPoint() - runway + up);
    field.landings.push_back(airport->tile.worldPoint());
  }
  return field;
}

// A misspelt block would otherwise leave its pieces out without a word.
void checkMembers(const JsonField& root) {
  // The members that parse reads itself. One that is added there must be added here too, or scenes
  // using it are refused; the blocks of placed things are recognised through levelKinds instead.
  static const std::set<std::string> own = {"theme", "look", "map", "camera", "uncontrollableColor", "emptyColor",
                                            "hideUI", "stopTimeCountdown", "canNotPauseWithEscape",
                                            "initialCameraFocus", "focusDuration"};
  for (const std::string& key : root.keys()) {
    if (own.count(key)) continue;
    const std::vector<LevelKind>& kinds = levelKinds();
    if (std::any_of(kinds.begin(), kinds.end(), [&](const LevelKind& k) { return k.block == key; })) continue;
    std::string known;
    for (const LevelKind& k : kinds) known += (known.empty() ? "" : ", ") + k.block;
    root[key].fail("is no member of a level scene (the placed things are " + known + ")");
  }
}
}  // namespace

// Searches the tiles one by one and answers null for a gap. The pointer leads into the tiles
// vector, so it holds only while that vector is left unchanged.
const LevelScene::Tile* LevelScene::tileAt(GridPoint point) const {
  for (const Tile& t : tiles)
    if (t.point == point) return &t;
  return nullptr;
}

bool LevelScene::isScripted() const {
  return std::any_of(pieces.begin(), pieces.end(), [](const Placed& p) { return p.kind && p.kind->scripted; });
}

LevelScene LevelScene::load(const std::string& relativeFile, const PassengerColors& colors) {
  return parse(content::readText(relativeFile), relativeFile, colors);
}

// The steps build on each other: the theme gives the look its defaults, the map and the two
// special colours are in place before any piece is parsed, and the camera and the initial focus
// need the finished pieces.
LevelScene LevelScene::parse(const std::string& text, const std::string& relativeFile, const PassengerColors& colors) {
  nlohmann::json json = JsonField::parseText(text, relativeFile);
  JsonField root(json, relativeFile, "");
  if (!json.is_object()) root.fail("expected an object");
  // Runs before anything is read, so an unknown member is reported ahead of faults inside the
  // known ones.
  checkMembers(root);
  LevelScene scene;
  scene.file = relativeFile;
  if (root.has("theme")) scene.theme = readTheme(root["theme"]);
  scene.look = LevelLook::forTheme(scene.theme);
  if (root.has("look")) readLook(root["look"], scene.look);
  readMap(root["map"], scene);

  scene.uncontrollableColor =
      root.has("uncontrollableColor") ? readPassengerColor(root["uncontrollableColor"], colors) : colors.find("freight");
  scene.emptyColor = root.has("emptyColor") ? readPassengerColor(root["emptyColor"], colors) : colors.find("empty");
  LevelParse context{scene, colors};
  // Goes through the kinds rather than the file's keys, so the order of blocks in the file does
  // not affect the order of pieces. A kind without a block is simply skipped.
  for (const LevelKind& kind : levelKinds()) {
    if (!root.has(kind.block)) continue;
    for (const JsonField& entry : root[kind.block].items()) scene.pieces.push_back({&kind, kind.parse(entry, context)});
  }

  // Must follow the pieces: the airports are looked up among them, and earlier their approaches
  // would be missing from the view.
  LevelCameraField field = fieldOfPlay(scene);
  if (root.has("camera")) {
    scene.camera = readLevelCameraFrame(root["camera"], field);
  } else {
    // An empty object goes through the same reader as an authored camera, so a missing block and
    // an empty one give the same frame.
    nlohmann::json none = nlohmann::json::object();
    scene.camera = readLevelCameraFrame(JsonField(none, relativeFile, "camera"), field);
  }
  scene.hideUI = root.getBool("hideUI", false);
  scene.stopTimeCountdown = root.getBool("stopTimeCountdown", false);
  scene.canNotPauseWithEscape = root.getBool("canNotPauseWithEscape", false);
  if (root.has("initialCameraFocus")) {
    std::string focus = root["initialCameraFocus"].asString();
    std::vector<const AirplaneEntry*> airplanes = scene.all<AirplaneEntry>();
    // The name must match an airplane's exactly, so a misspelt focus is reported at loading.
    if (std::none_of(airplanes.begin(), airplanes.end(), [&](const auto* a) { return a->name == focus; }))
      root["initialCameraFocus"].fail("names no airplane of this scene");
    scene.initialCameraFocus = focus;
  }
  scene.focusDuration = root.getFloat("focusDuration", 2);
  return scene;
}
