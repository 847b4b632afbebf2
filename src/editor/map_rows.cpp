/*
 * Reads and edits two members of a map's JSON: "rows", text lines with one character per tile, and
 * "wind", a list of entries that each name a tile and a direction. Painting and reading a symbol
 * share one conversion, which subtracts the map's firstRow and firstColumn from the point. The two
 * writers create what is absent and throw EditError on a member of the wrong type, while the two
 * readers answer as if nothing were there.
 */
#include "editor/map_rows.h"

#include <cstring>

#include "editor/level_editor.h"

namespace {
using Json = LevelDocument::Json;

// A missing or non-integer offset counts as 0, so such a map starts at row 0 and column 0.
int firstOf(const Json& map, const char* key) {
  auto it = map.find(key);
  return it != map.end() && it->is_number_integer() ? it->get<int>() : 0;
}

Json& rowsOf(Json& map) {
  if (!map.is_object()) map = Json::object();
  // operator[] adds a null member when there is none, which the next line turns into an array. The
  // reference points into `map`, so edits through it land in the document.
  Json& rows = map["rows"];
  if (rows.is_null()) rows = Json::array();
  if (!rows.is_array()) throw EditError("map.rows is no array");
  for (const Json& row : rows)
    if (!row.is_string()) throw EditError("map.rows holds something other than text");
  return rows;
}

const char* directionNames[] = {"north", "northEast", "southEast", "south", "southWest", "northWest"};
}  // namespace

void paintMapRows(Json& map, GridPoint at, char symbol) {
  // strchr also finds the string's closing zero, so '\0' needs a test of its own.
  if (symbol == '\0' || !std::strchr(mapSymbols, symbol))
    throw EditError(std::string("no tile is painted with '") + symbol + "' (one of \"" + mapSymbols + "\")");
  Json& rows = rowsOf(map);
  int row = at.y - firstOf(map, "firstRow"), column = at.x - firstOf(map, "firstColumn");
  if (row < 0 || column < 0) throw EditError(at.toString() + " lies before the map's first row or column");
  // Checked before any row is added, since this bound is what limits the growth below.
  if (row >= maxMapTiles || column >= maxMapTiles)
    throw EditError(at.toString() + " lies beyond the " + std::to_string(maxMapTiles) + " rows and columns a map may have");
  if (symbol == ' ' && static_cast<size_t>(row) >= rows.size()) return;
  while (rows.size() <= static_cast<size_t>(row)) rows.push_back("");
  std::string text = rows[static_cast<size_t>(row)].get<std::string>();
  if (text.size() <= static_cast<size_t>(column)) {
    if (symbol == ' ') return;
    // Fills the gap with blanks: with firstColumn -2, a point at x 3 is column 5, so a row of two
    // symbols grows to six places.
    text.resize(static_cast<size_t>(column) + 1, ' ');
  }
  text[static_cast<size_t>(column)] = symbol;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  rows[static_cast<size_t>(row)] = text;
  while (!rows.empty() && rows.back().get<std::string>().empty()) rows.erase(rows.size() - 1);
}

char mapSymbolAt(const Json& map, GridPoint at) {
  auto rows = map.find("rows");
  if (rows == map.end() || !rows->is_array()) return ' ';
  int row = at.y - firstOf(map, "firstRow"), column = at.x - firstOf(map, "firstColumn");
  if (row < 0 || column < 0 || static_cast<size_t>(row) >= rows->size()) return ' ';
  const Json& text = (*rows)[static_cast<size_t>(row)];
  if (!text.is_string() || text.get_ref<const std::string&>().size() <= static_cast<size_t>(column)) return ' ';
  return text.get_ref<const std::string&>()[static_cast<size_t>(column)];
}

std::string mapWindAt(const Json& map, GridPoint at) {
  auto winds = map.find("wind");
  if (winds == map.end() || !winds->is_array()) return "";
  for (const Json& wind : *winds)
    if (wind.is_object() && wind.value("tile", Json()) == Json::array({at.x, at.y}) && wind.contains("direction") &&
        wind["direction"].is_string())
      return wind["direction"].get<std::string>();
  return "";
}

void setMapWind(Json& map, GridPoint at, const std::string& direction) {
  if (!direction.empty() && std::find(std::begin(directionNames), std::end(directionNames), direction) ==
                                std::end(directionNames))
    throw EditError("no wind blows '" + direction + "' (north, northEast, southEast, south, southWest, northWest)");
  if (!map.is_object()) map = Json::object();
  Json& winds = map["wind"];
  if (winds.is_null()) winds = Json::array();
  if (!winds.is_array()) throw EditError("map.wind is no array");
  Json tile = Json::array({at.x, at.y});
  for (size_t i = 0; i < winds.size(); ++i) {
    // An entry without a tile yields null here, which never equals the pair, so it is passed over.
    if (!winds[i].is_object() || winds[i].value("tile", Json()) != tile) continue;
    if (direction.empty()) {
      winds.erase(i);
    } else {
      // Only the direction is replaced; other members of the entry stay.
      winds[i]["direction"] = direction;
    }
    if (winds.empty()) map.erase("wind");
    return;
  }
  if (!direction.empty()) winds.push_back(Json::object({{"tile", tile}, {"direction", direction}}));
  // Removes the array made above when nothing went into it, so clearing a calm tile leaves no
  // empty "wind" behind.
  if (winds.empty()) map.erase("wind");
}
