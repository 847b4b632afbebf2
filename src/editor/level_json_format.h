#pragma once
// Writing a level's files in the layout the shipped ones have, so that a level saved unchanged is the same file and
// a diff of an edited one shows only the change: members in their order, two spaces a level; the top object and the
// map one member a line, the map's rows and every array of objects one element a line; anything else on one line,
// broken after a comma where it would pass column 118, the next line lined up under the first member.
#include <nlohmann/json.hpp>
#include <string>

namespace level_json {
using Json = nlohmann::ordered_json;

// The whole file, ending in a newline.
std::string format(const Json& root);
// One value on a single line ("{"tile": [2, 1], "yaw": 90}").
std::string compact(const Json& value);
}  // namespace level_json
