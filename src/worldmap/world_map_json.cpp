// Reading content/worldmap.json into a WorldMapDescription (the format is described in world_map_description.h).
#include <algorithm>
#include <set>

#include "engine/content_json.h"
#include "level/scene_fields.h"
#include "progress/content_catalogue.h"
#include "progress/level_info.h"
#include "progress/world_info.h"
#include "worldmap/world_map_description.h"

namespace {
using Description = WorldMapDescription;

// The size is checked before the elements are read. Here and below, fail() throws, so the lines
// after a check may rely on it.
GridPoint readPoint(const JsonField& field) {
  if (!field.json().is_array() || field.size() != 2) field.fail("expected [x, y]");
  return GridPoint(field.at(0).asInt(), field.at(1).asInt());
}

// What each map character makes: a kind of tile and what stands on it.
struct TileCharacter {
  char symbol;
  TileKind kind;
  Description::Scenery scenery;
};
// readTiles looks characters up here by symbol, so the order is free but symbols must stay unique.
// The space is missing because readTiles skips it first. A new character also belongs in the
// message of readTiles.
constexpr TileCharacter tileCharacters[] = {
    {'.', TileKind::land, Description::Scenery::none},     {',', TileKind::sand, Description::Scenery::none},
    {'*', TileKind::snow, Description::Scenery::none},     {'~', TileKind::water, Description::Scenery::none},
    {'t', TileKind::land, Description::Scenery::tree},     {'T', TileKind::land, Description::Scenery::grove},
    {'R', TileKind::land, Description::Scenery::rocks},    {'M', TileKind::land, Description::Scenery::mountain},
};

// Turns the rows of text into tiles, skipping spaces; rows may differ in length. With firstColumn
// 1 and firstRow 0, a first row of ".. t" gives (1, 0), (2, 0) and, with a tree, (4, 0). `taken`
// collects the points across calls, so tiles of different regions or of the islets cannot overlap
// either.
std::vector<Description::Tile> readTiles(const JsonField& map, std::set<std::pair<int, int>>& taken) {
  int firstRow = map.getInt("firstRow", 0), firstColumn = map.getInt("firstColumn", 0);
  std::vector<Description::Tile> tiles;
  std::vector<JsonField> rows = map["rows"].items();
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string row = rows[r].asString();
    for (size_t c = 0; c < row.size(); ++c) {
      if (row[c] == ' ') continue;
      const TileCharacter* found = nullptr;
      for (const TileCharacter& t : tileCharacters)
        if (t.symbol == row[c]) found = &t;
      if (!found)
        rows[r].fail("column " + std::to_string(c) + ": unknown tile '" + std::string(1, row[c]) +
                     "' (expected ' ', '.', ',', '*', '~', 't', 'T', 'R' or 'M')");
      GridPoint point(firstColumn + static_cast<int>(c), firstRow + static_cast<int>(r));
      // insert() both records the point and tells whether it was new, so a repeated point is
      // caught at the character that repeats it.
      if (!taken.insert({point.x, point.y}).second)
        rows[r].fail("column " + std::to_string(c) + ": " + point.toString() + " is already a tile of the map");
      tiles.push_back({point, found->kind, found->scenery});
    }
  }
  return tiles;
}

// Returns a pointer into `tiles`, valid only while that vector is unchanged, or null where there
// is no tile. Callers use null to reject points outside the region.
const Description::Tile* tileAt(const std::vector<Description::Tile>& tiles, GridPoint point) {
  for (const Description::Tile& t : tiles)
    if (t.point == point) return &t;
  return nullptr;
}

// A missing optional framing comes back with its zero position, which is the mark for "not set".
Description::Framing readFraming(const JsonField& zoom, const std::string& key, bool required) {
  Description::Framing framing;
  if (!zoom.has(key)) {
    if (required) zoom[key];  // fails: the member is missing
    return framing;
  }
  JsonField f = zoom[key];
  framing.position = f["position"].asVec3();
  framing.rotation = f["rotation"].asVec3();
  // A position at the origin would pass for a framing that was not set. Anything within 0.01
  // counts: (0, 0, 0.005) is refused, (0, 0, 0.02) accepted.
  if (glm::length(framing.position) <= 0.01f) f["position"].fail("must not be the origin");
  return framing;
}

Description::ZoomLevel readZoomLevel(const JsonField& zoom) {
  Description::ZoomLevel level;
  JsonField bounds = zoom["bounds"];
  if (!bounds.json().is_array() || bounds.size() != 4) bounds.fail("expected [minX, maxX, minZ, maxZ]");
  level.minX = bounds.at(0).asFloat();
  level.maxX = bounds.at(1).asFloat();
  level.minZ = bounds.at(2).asFloat();
  level.maxZ = bounds.at(3).asFloat();
  // Equal values are allowed and hold the view centre at one coordinate on that axis.
  if (level.minX > level.maxX || level.minZ > level.maxZ) bounds.fail("each minimum must not exceed its maximum");
  // These two must be given; the four for particular screen shapes may be left out and then stay
  // unset.
  level.landscape = readFraming(zoom, "landscape", true);
  level.portrait = readFraming(zoom, "portrait", true);
  level.landscape4x3 = readFraming(zoom, "landscape4x3", false);
  level.landscape2x1 = readFraming(zoom, "landscape2x1", false);
  level.portrait4x3 = readFraming(zoom, "portrait4x3", false);
  level.portrait2x1 = readFraming(zoom, "portrait2x1", false);
  return level;
}

// Reads one region in an order the checks need: the world first, since levels are tested against
// it, then the tiles, since the label and the level places must lie on them. The region's points
// stay in `taken` for the regions and islets read later.
Description::Region readRegion(const JsonField& entry, const ContentCatalogue& catalogue,
                               std::set<std::pair<int, int>>& taken) {
  Description::Region region;
  std::string id = entry["region"].asString();
  region.world = catalogue.findRegion(id);
  if (!region.world) entry["region"].fail("names no region of regions.json ('" + id + "')");
  if (entry.has("theme")) region.theme = readTheme(entry["theme"]);
  region.borderWidth = entry.getFloat("borderWidth", region.borderWidth);
  // The default passes this test, so the check can fail only when the field is in the file and can
  // be named.
  if (!(region.borderWidth > 0)) entry["borderWidth"].fail("must be above 0");
  region.tiles = readTiles(entry["map"], taken);
  // The region's centre and its distance to a point are taken over its tiles: without one it has neither.
  if (region.tiles.empty()) entry["map"]["rows"].fail("holds no tile: a region needs at least one");
  region.label = readPoint(entry["label"]);
  if (!tileAt(region.tiles, region.label)) entry["label"].fail("is not a tile of the region");

  std::vector<JsonField> levels = entry["levels"].items();
  for (const JsonField& place : levels) {
    Description::LevelPlace p;
    std::string levelId = place["level"].asString();
    p.level = catalogue.findLevel(levelId);
    if (!p.level) place["level"].fail("names no level ('" + levelId + "')");
    // Two separate faults: a level the catalogue does not know, and one it knows but which belongs
    // to another region.
    if (!region.world->containsLevel(p.level)) place["level"].fail("is not a level of region " + id);
    for (const Description::LevelPlace& other : region.levels)
      if (other.level == p.level) place["level"].fail("has a place already");
    p.tile = readPoint(place["tile"]);
    const Description::Tile* tile = tileAt(region.tiles, p.tile);
    if (!tile) place["tile"].fail("is not a tile of the region");
    // Sand, snow and water are refused as well as scenery: ',' fails although nothing stands on
    // it.
    if (tile->kind != TileKind::land || tile->scenery != Description::Scenery::none)
      place["tile"].fail("needs a clear land tile ('.')");
    for (const Description::LevelPlace& other : region.levels)
      if (other.tile == p.tile) place["tile"].fail("already holds level " + other.level->levelId);
    if (place.has("via"))
      for (const JsonField& via : place["via"].items()) p.via.push_back(readPoint(via));
    region.levels.push_back(p);
  }
  // With the duplicate check above, this leaves exactly one place for each level of the region.
  // Entries without a level are passed over, as there is nothing to place.
  for (const WorldInfo::LevelEntry& level : region.world->levels)
    if (level.level && std::none_of(region.levels.begin(), region.levels.end(),
                                    [&](const auto& p) { return p.level == level.level; }))
      entry["levels"].fail("has no place for level " + level.level->levelId);
  // Keep the region's own order, whatever order the file lists them in.
  std::vector<Description::LevelPlace> ordered;
  // The outer loop runs over the region's levels and so sets the order: a file listing 1-3, 1-1,
  // 1-2 ends up as 1-1, 1-2, 1-3 if the region has them so.
  for (const WorldInfo::LevelEntry& level : region.world->levels)
    for (const Description::LevelPlace& p : region.levels)
      if (p.level == level.level) ordered.push_back(p);
  region.levels = std::move(ordered);
  return region;
}
// Reads three things that must agree with the catalogue: a region that waits on several others,
// the region that opens with it, and one badge for each region waited on. `regions` must already
// be filled, because the badges take their themes from it.
Description::SpecialWorlds readSpecialWorlds(const JsonField& entry, const ContentCatalogue& catalogue,
                                             const std::vector<Description::Region>& regions) {
  Description::SpecialWorlds special;
  // Never returns null, as an unknown id throws. The dereference of submarineRegion below depends
  // on that.
  auto region = [&](const JsonField& field) {
    std::string id = field.asString();
    const WorldInfo* world = catalogue.findRegion(id);
    if (!world) field.fail("names no region of regions.json ('" + id + "')");
    return world;
  };
  special.submarineRegion = region(entry["submarineRegion"]);
  const WorldInfo& submarine = *special.submarineRegion;
  if (submarine.dependentRegions.empty()) entry["submarineRegion"].fail("waits on no \"dependentRegions\"");
  std::string levelId = entry["submarineLevel"].asString();
  special.submarineLevel = catalogue.findLevel(levelId);
  if (!special.submarineLevel || !submarine.containsLevel(special.submarineLevel))
    entry["submarineLevel"].fail("is not a level of region " + submarine.regionId + " ('" + levelId + "')");
  special.underwaterRegion = region(entry["underwaterRegion"]);
  // Compares pointers, which works because both sides point to the catalogue's own region objects.
  if (special.underwaterRegion->dependentRegion != special.submarineRegion)
    entry["underwaterRegion"].fail("must open with region " + submarine.regionId + " (its \"dependentRegion\")");
  special.depth = entry.getFloat("depth", special.depth);
  if (!(special.depth > 0)) entry["depth"].fail("must be above 0");
  JsonField boat = entry["submarine"];
  Vec2 at = boat["position"].asVec2();
  // The file gives two numbers on the ground; the second becomes world Z and the height is 0, so
  // [12, 7] becomes (12, 0, 7). The badges are read the same way.
  special.submarinePosition = {at.x, 0, at.y};
  special.submarineYaw = boat.getFloat("yaw", 0);
  for (const JsonField& b : entry["badges"].items()) {
    Description::SpecialWorlds::Badge badge;
    badge.world = region(b["region"]);
    const auto& waits = submarine.dependentRegions;
    if (std::find(waits.begin(), waits.end(), badge.world) == waits.end())
      b["region"].fail("is not one the submarine region waits on");
    for (const auto& other : special.badges)
      if (other.world == badge.world) b["region"].fail("has a badge already");
    Vec2 p = b["position"].asVec2();
    badge.position = {p.x, 0, p.y};
    // Takes the theme from the region's place on the map, so the file need not repeat it for the
    // badge.
    for (const Description::Region& r : regions)
      if (r.world == badge.world) badge.theme = r.theme;
    special.badges.push_back(badge);
  }
  // The loop above refused foreign and repeated badges; this finds the absent ones. If the region
  // waits on A and B and only A has a badge, it fails naming B.
  for (const WorldInfo* world : submarine.dependentRegions)
    if (std::none_of(special.badges.begin(), special.badges.end(), [&](const auto& b) { return b.world == world; }))
      entry["badges"].fail("has no badge for region " + world->regionId);
  return special;
}
}  // namespace

// Reads and checks the whole map before returning it; the first fault throws, so a caller gets no
// half-read map. Regions come first because the islets are checked against their tiles and the
// special worlds use their themes.
WorldMapDescription WorldMapDescription::parse(const std::string& text, const std::string& fileName,
                                               const ContentCatalogue& catalogue) {
  nlohmann::json json = JsonField::parseText(text, fileName);
  JsonField root(json, fileName, "");
  WorldMapDescription map;
  // One set for the regions and the islets, so a grid point belongs to at most one tile of the
  // whole map.
  std::set<std::pair<int, int>> taken;
  std::vector<JsonField> regions = root["regions"].items();
  std::vector<Region> read;
  for (const JsonField& entry : regions) {
    Region region = readRegion(entry, catalogue, taken);
    for (const Region& other : read)
      if (other.world == region.world) entry["region"].fail("has a place on the map already");
    read.push_back(std::move(region));
  }
  // Puts the regions into the catalogue's order and finds those without a place. Moving a region
  // out of `read` leaves its `world` pointer as it was, so the later searches through `read` still
  // compare correctly.
  for (const auto& world : catalogue.regions) {
    auto it = std::find_if(read.begin(), read.end(), [&](const Region& r) { return r.world == world.get(); });
    if (it == read.end()) root["regions"].fail("has no place for region " + world->regionId);
    map.regions.push_back(std::move(*it));
  }
  // Read after the regions, so an overlap is reported at the islet's row.
  if (root.has("islets")) map.islets = readTiles(root["islets"], taken);
  if (root.has("specialWorlds")) map.specialWorlds = readSpecialWorlds(root["specialWorlds"], catalogue, map.regions);
  if (root.has("clouds"))
    for (const JsonField& cloud : root["clouds"].items()) map.clouds.push_back(cloud.asVec3());

  std::string defaultId = root["defaultRegion"].asString();
  map.defaultRegion = catalogue.findRegion(defaultId);
  if (!map.defaultRegion) root["defaultRegion"].fail("names no region ('" + defaultId + "')");
  map.maxRegionDistance = root.getFloat("maxRegionDistance", map.maxRegionDistance);
  if (!(map.maxRegionDistance > 0)) root["maxRegionDistance"].fail("must be above 0");
  map.sea = root.getColor("sea", map.sea);

  JsonField camera = root["camera"];
  map.fieldOfView = camera.getFloat("fieldOfView", map.fieldOfView);
  // Both limits are excluded: 79.9 passes, 80 does not.
  if (!(map.fieldOfView > 0 && map.fieldOfView < 80)) camera["fieldOfView"].fail("must lie between 0 and 80");
  map.projectionScale = camera.getFloat("projectionScale", map.projectionScale);
  if (!(map.projectionScale > 0)) camera["projectionScale"].fail("must be above 0");
  map.projectionOffset = camera.getFloat("projectionOffset", map.projectionOffset);
  // Set only when the file has it, because 0 is a real offset and must differ from "none", which
  // makes portrait screens take projectionOffset.
  if (camera.has("portraitProjectionOffset"))
    map.portraitProjectionOffset = camera["portraitProjectionOffset"].asFloat();
  map.zoomedIn = readZoomLevel(camera["zoomedIn"]);
  map.zoomedOut = readZoomLevel(camera["zoomedOut"]);
  return map;
}

// The path also serves as the name in fault messages. Parsing is separate, so a map can be read
// from text that comes from elsewhere.
WorldMapDescription WorldMapDescription::load(const ContentCatalogue& catalogue, const std::string& relativeFile) {
  return parse(content::readText(relativeFile), relativeFile, catalogue);
}

// Matches by pointer, so `world` must come from the catalogue the map was read with. The result
// points into `regions` and is valid only while that vector is unchanged; null means the world has
// no place here.
const WorldMapDescription::Region* WorldMapDescription::regionOf(const WorldInfo* world) const {
  for (const Region& r : regions)
    if (r.world == world) return &r;
  return nullptr;
}
