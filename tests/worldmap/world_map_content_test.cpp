// The world map file: the shipped map places every region and level, and a faulty map names its field.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "progress/content_catalogue.h"
#include "progress/level_info.h"
#include "progress/world_info.h"
#include "worldmap/world_map_description.h"

namespace {
using Json = nlohmann::json;

// Checks the map file against the content catalogue it refers to. The catalogue is loaded once, on
// first use, and shared by both tests, so the region and level pointers in a parsed map can be
// compared directly with its entries. One test loads the shipped map and compares order and
// positions; the other damages a copy of its text and expects parsing to fail with the right file,
// field and problem.
const ContentCatalogue& catalogue() {
  static std::unique_ptr<ContentCatalogue> c = ContentCatalogue::load();
  return *c;
}

TEST(WorldMapContentTest, TheShippedMapPlacesEveryRegionAndLevelOnItsOwnLand) {
  WorldMapDescription map = WorldMapDescription::load(catalogue());
  // The sizes must match before the loop, because one index is used for both lists; the same holds
  // for the levels of each region.
  ASSERT_EQ(map.regions.size(), catalogue().regions.size());
  for (size_t i = 0; i < map.regions.size(); ++i) {
    const WorldMapDescription::Region& region = map.regions[i];
    EXPECT_EQ(region.world, catalogue().regions[i].get()) << "in the catalogue's order";
    ASSERT_EQ(region.levels.size(), region.world->levels.size()) << region.world->regionId;
    for (size_t k = 0; k < region.levels.size(); ++k) {
      EXPECT_EQ(region.levels[k].level, region.world->levels[k].level) << "in the region's order";
      if (k > 0) {
        // Strictly less, so two neighbouring levels at the same x fail as well: their
        // left-to-right order would be undecided.
        EXPECT_LT(region.levels[k - 1].tile.worldPoint().x, region.levels[k].tile.worldPoint().x)
            << region.levels[k].level->levelId << ": left to right, the order the buttons open in";
      }
    }
  }
  EXPECT_EQ(map.defaultRegion, catalogue().regions.front().get());
}

TEST(WorldMapContentTest, FaultsNameTheFieldAndTheCause) {
  // Each case starts from the shipped text, so the damage it does is the reason for the error it
  // gets.
  std::string shipped = content::readText(WorldMapDescription::file);
  struct Case {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* field;
    const char* problem;
  };
  // Each entry changes the JSON and names the field to be blamed. In "two regions on one tile" the
  // second region gets the first one's map, and the error is expected at regions[1], the later of
  // the two.
  const std::vector<Case> cases = {
      {"a region without tiles", [](Json& j) { j["regions"][1]["map"]["rows"] = Json::array({"   "}); },
       "regions[1].map.rows", "holds no tile: a region needs at least one"},
      {"a level off its region", [](Json& j) { j["regions"][0]["levels"][1]["tile"] = {40, 40}; },
       "regions[0].levels[1].tile", "is not a tile of the region"},
      {"a level on a tree", [](Json& j) { j["regions"][0]["levels"][1]["tile"] = j["regions"][0]["label"]; j["regions"][0]["map"]["rows"][2] = ",.TTTTt,"; },
       "regions[0].levels[1].tile", "needs a clear land tile"},
      {"a level left out", [](Json& j) { j["regions"][0]["levels"].erase(1); }, "regions[0].levels",
       "has no place for level 1-2"},
      {"a region of no region file", [](Json& j) { j["regions"][2]["region"] = "7"; }, "regions[2].region",
       "names no region"},
      {"two regions on one tile", [](Json& j) { j["regions"][1]["map"] = j["regions"][0]["map"]; },
       "regions[1].map.rows[0]", "is already a tile of the map"},
      {"a region without a place", [](Json& j) { j["regions"].erase(3); }, "regions", "has no place for region"},
      {"a label in the sea", [](Json& j) { j["regions"][0]["label"] = {-5, -5}; }, "regions[0].label",
       "is not a tile of the region"},
  };
  for (const Case& c : cases) {
    // Parsed anew for each case, so that one case's damage does not carry over into the next.
    Json json = Json::parse(shipped);
    c.breakIt(json);
    try {
      WorldMapDescription::parse(json.dump(), "worldmap.json", catalogue());
      // Reached only when the damaged map was accepted. It records a failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "worldmap.json") << c.name;
      EXPECT_EQ(e.field(), c.field) << c.name;
      // Only a part of the message is compared, so the wording around it may change; file and
      // field must match exactly.
      EXPECT_NE(e.problem().find(c.problem), std::string::npos) << c.name << ": " << e.what();
    }
  }
}
}  // namespace
