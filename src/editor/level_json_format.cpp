/*
 * Lays out JSON by trying the one-line form first and breaking it where it would pass the line
 * width. format sends each member of the root through member, which chooses between a line for
 * each map member, a line for each element, and wrapped. wrapped works from the column it starts
 * at and the characters still to follow, and calls itself for a nested container that is too wide
 * for a line.
 */
#include "editor/level_json_format.h"

namespace level_json {
namespace {
constexpr size_t lineWidth = 118;

// Empty containers are left out because "{}" and "[]" offer no place to break.
bool isContainer(const Json& value) { return (value.is_object() || value.is_array()) && !value.empty(); }

// Finds the column reached after the text: "[1, 2]" begun at column 10 ends at 16. After a newline
// the start column no longer matters, as broken lines carry their full indentation.
size_t lastLineLength(const std::string& text, size_t startColumn) {
  size_t newline = text.rfind('\n');
  return newline == std::string::npos ? startColumn + text.size() : text.size() - newline - 1;
}

// `value` starting at `column`, with `tail` characters still to follow on its last line.
std::string wrapped(const Json& value, size_t column, size_t tail) {
  std::string flat = compact(value);
  // From column 20 with one character to follow, 97 characters just fit and 98 do not. A scalar
  // that is too long is returned whole, since it cannot be broken.
  if (column + flat.size() + tail <= lineWidth || !isContainer(value)) return flat;
  bool object = value.is_object();
  std::string out = object ? "{" : "[";
  size_t indent = column + 1, at = column + 1, index = 0;
  for (auto it = value.begin(); it != value.end(); ++it, ++index) {
    bool last = index + 1 == value.size();
    std::string key = object ? Json(it.key()).dump() + ": " : "";
    size_t itemTail = last ? 1 + tail : 1;  // the closing bracket and what follows it, or the comma
    std::string piece = key + compact(*it);
    std::string gap = index == 0 ? "" : " ";
    // The first item is exempt because it already stands at the indent, and a break would gain no
    // room.
    if (index > 0 && at + gap.size() + piece.size() + itemTail > lineWidth) {
      out += "\n" + std::string(indent, ' ');
      at = indent;
      gap.clear();
    }
    // Tested again after a possible break: an item too wide even for the room left now is wrapped
    // where it stands. It may then span several lines, which is why the column is taken from its
    // last line below.
    if (at + gap.size() + piece.size() + itemTail > lineWidth && isContainer(*it))
      piece = key + wrapped(*it, at + gap.size() + key.size(), itemTail);
    out += gap + piece;
    at = lastLineLength(piece, at + gap.size());
    if (!last) {
      out += ",";
      ++at;
    }
  }
  return out + (object ? "}" : "]");
}

// An array one element a line at `indent`, its brackets on the lines around.
std::string elementPerLine(const Json& array, size_t indent) {
  std::string out = "[\n";
  for (size_t i = 0; i < array.size(); ++i) {
    bool last = i + 1 == array.size();
    out += std::string(indent, ' ') + wrapped(array[i], indent, last ? 0 : 1) + (last ? "\n" : ",\n");
  }
  // The indent has to be at least 2, or this subtraction wraps around; member passes its own
  // indent plus 2.
  return out + std::string(indent - 2, ' ') + "]";
}

// The test for empty matters: all_of is true for no elements, and an empty array would be spread
// over lines instead of written as "[]".
bool holdsOnlyObjects(const Json& value) {
  return value.is_array() && !value.empty() &&
         std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_object(); });
}

// inMap is set for the direct members of the root's map. It gives their arrays a line for each
// element and keeps a member named "map" inside it from being opened the same way.
std::string member(const std::string& key, const Json& value, size_t indent, bool last, bool inMap) {
  std::string head = std::string(indent, ' ') + Json(key).dump() + ": ";
  std::string comma = last ? "" : ",";
  if (!inMap && key == "map" && value.is_object() && !value.empty()) {
    std::string out = head + "{\n";
    size_t index = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++index)
      out += member(it.key(), *it, indent + 2, index + 1 == value.size(), true);
    return out + std::string(indent, ' ') + "}" + comma + "\n";
  }
  // Outside the map only arrays of objects are split like this, so a short list of strings such as
  // ["a", "b"] stays on one line.
  if ((inMap && value.is_array() && !value.empty()) || holdsOnlyObjects(value))
    return head + elementPerLine(value, indent + 2) + comma + "\n";
  return head + wrapped(value, head.size(), comma.size()) + comma + "\n";
}
}  // namespace

// Written by hand because dump() without an indent puts no space after commas and colons. Keys and
// scalars still go through dump(), which does the quoting and escaping.
std::string compact(const Json& value) {
  if (value.is_object()) {
    std::string out = "{";
    for (auto it = value.begin(); it != value.end(); ++it)
      out += (it == value.begin() ? "" : ", ") + Json(it.key()).dump() + ": " + compact(*it);
    return out + "}";
  }
  if (value.is_array()) {
    std::string out = "[";
    for (auto it = value.begin(); it != value.end(); ++it) out += (it == value.begin() ? "" : ", ") + compact(*it);
    return out + "]";
  }
  return value.dump();
}

std::string format(const Json& root) {
  if (!root.is_object() || root.empty()) return compact(root) + "\n";
  std::string out = "{\n";
  size_t index = 0;
  for (auto it = root.begin(); it != root.end(); ++it, ++index)
    out += member(it.key(), *it, 2, index + 1 == root.size(), false);
  return out + "}\n";
}
}  // namespace level_json
