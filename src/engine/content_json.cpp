/*
 * Parses JSON and gives typed access to it, turning each fault it detects into a ContentError with
 * the file and field path. parseText runs the nlohmann parser with ParsePosition as its callback,
 * so faults met while parsing have a path too. JsonField then walks the result: operator[] and
 * at() return children with a longer path, and the typed readers check a value before converting
 * it. A JsonField refers to its value without copying it, so the parsed document must outlive
 * every field made from it.
 */
#include "engine/content_json.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {
// Deeper than any authored file; a bound keeps every walk over a parsed file shallow.
constexpr int maxNesting = 64;

// Where the parser is, as a field path ("airports[2].color"), so that a fault found while parsing (a number too
// big for a double, nesting too deep) names the field it is in.
class ParsePosition {
 public:
  // The parser calls this for each event. The frames mirror the containers still open, and
  // returning true keeps each parsed value in the document.
  bool follow(int depth, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // The outermost container arrives with depth 0, so 64 levels pass and the 65th throws.
        if (depth >= maxNesting) throw std::length_error("nested more than " + std::to_string(maxNesting) + " deep");
        frames_.push_back({event == Event::array_start, "", 0});
        break;
      case Event::key:
        // The key stays in the frame until the next one replaces it, so a fault in its value is
        // reported under this name.
        if (!frames_.empty() && parsed.is_string()) frames_.back().key = parsed.get<std::string>();
        break;
      case Event::object_end:
      case Event::array_end:
        // The closed container's frame goes first; elementDone then sees the parent and counts the
        // container as one of its elements.
        if (!frames_.empty()) frames_.pop_back();
        elementDone();
        break;
      case Event::value:
        elementDone();
        break;
    }
    return true;
  }

  // The field being read.
  std::string path() const {
    std::string out;
    // Frames run from the outermost inwards. An object at key "airports", an array at index 2 and
    // an object at key "color" give "airports[2].color".
    for (const Frame& f : frames_) {
      if (f.array) out += "[" + std::to_string(f.index) + "]";
      else if (!f.key.empty()) out += (out.empty() ? "" : ".") + f.key;
    }
    return out;
  }

 private:
  struct Frame {
    bool array;
    std::string key;
    size_t index;
  };
  // The index moves on only when an element is complete, so while an element is being read it is
  // that element's own zero-based index. Objects are located by key and need no count.
  void elementDone() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  std::vector<Frame> frames_;
};

// "[json.exception.out_of_range.406] number overflow parsing '1e999'" without the library's prefix.
std::string withoutPrefix(const std::string& message) {
  size_t end = message.find("] ");
  // Searching backwards from position 0 can match only at the very start, so a message that merely
  // contains the prefix further on is left whole.
  return message.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? message.substr(end + 2) : message;
}
}  // namespace

nlohmann::json JsonField::parseText(const std::string& text, const std::string& file) {
  // Declared outside the try block so that the handlers can still ask where parsing stopped.
  ParsePosition position;
  try {
    return nlohmann::json::parse(text, [&position](int depth, nlohmann::json::parse_event_t event,
                                                  nlohmann::json& parsed) { return position.follow(depth, event, parsed); });
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line and column.
    size_t offset = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw ContentError(file, "", "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column));
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors derive from this same exception type, so this handler must stay below theirs
    // or it would take them without line and column.
    throw ContentError(file, position.path(), withoutPrefix(e.what()));
  } catch (const std::length_error& e) {
    throw ContentError(file, position.path(), e.what());
  }
}

nlohmann::json JsonField::parseFile(const std::string& relative) { return parseText(content::readText(relative), relative); }

void JsonField::fail(const std::string& problem) const { throw ContentError(file_, path_, problem); }

JsonField JsonField::operator[](const std::string& key) const {
  if (!value_.is_object()) fail("expected an object");
  auto it = value_.find(key);
  // Built before the lookup is judged, so a missing member is reported under its own path and not
  // its parent's.
  std::string childPath = path_.empty() ? key : path_ + "." + key;
  if (it == value_.end()) throw ContentError(file_, childPath, "is missing");
  return JsonField(*it, file_, childPath);
}

JsonField JsonField::at(size_t index) const {
  if (!value_.is_array()) fail("expected an array");
  // The error names the array itself, since the element has no field to point to.
  if (index >= value_.size()) fail("has no element " + std::to_string(index));
  return JsonField(value_[index], file_, path_ + "[" + std::to_string(index) + "]");
}

std::vector<JsonField> JsonField::items() const {
  if (!value_.is_array()) fail("expected an array");
  std::vector<JsonField> out;
  // Each element comes with its indexed path and still refers into the document, so the list must
  // not outlive it either.
  for (size_t i = 0; i < value_.size(); ++i) out.push_back(at(i));
  return out;
}

std::vector<std::string> JsonField::keys() const {
  if (!value_.is_object()) fail("expected an object");
  std::vector<std::string> out;
  // The library's default object type is a sorted map, so names come in sorted order, not in the
  // order of the file.
  for (auto it = value_.begin(); it != value_.end(); ++it) out.push_back(it.key());
  return out;
}

std::string JsonField::asString() const {
  if (!value_.is_string()) fail("expected a string");
  return value_.get<std::string>();
}

int JsonField::asInt() const {
  // The type follows the way the number is written: 3 passes, 3.0 is stored as floating point and
  // is refused.
  if (!value_.is_number_integer()) fail("expected a whole number");
  // A whole number above INT64_MAX is stored unsigned: read as signed it would wrap round to a small one.
  if (value_.is_number_unsigned() && value_.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) fail("number out of range");
  auto v = value_.get<int64_t>();
  // Reading 64 bits first lets a value such as -3000000000 be seen and refused instead of being
  // cut down to 32 bits.
  if (v < INT32_MIN || v > INT32_MAX) fail("number out of range");
  return static_cast<int>(v);
}

float JsonField::asFloat() const {
  if (!value_.is_number()) fail("expected a number");
  double v = value_.get<double>();
  if (!std::isfinite(v)) fail("expected a finite number");
  // A number such as 1e39 is finite as a double but beyond the float maximum of about 3.4e38, and
  // converting it would be undefined.
  if (std::fabs(v) > std::numeric_limits<float>::max()) fail("number out of range");
  return static_cast<float>(v);
}

bool JsonField::asBool() const {
  if (!value_.is_boolean()) fail("expected true or false");
  return value_.get<bool>();
}

Vec2 JsonField::asVec2() const {
  if (!value_.is_array() || value_.size() != 2) fail("expected [x, y]");
  return {at(0).asFloat(), at(1).asFloat()};
}

Vec3 JsonField::asVec3() const {
  if (!value_.is_array() || value_.size() != 3) fail("expected [x, y, z]");
  return {at(0).asFloat(), at(1).asFloat(), at(2).asFloat()};
}

Color JsonField::asColor() const {
  if (value_.is_string()) {
    std::string s = value_.get<std::string>();
    // Every digit is checked beforehand because stoi is lenient: it would accept a sign in "+f"
    // and stop quietly after the 1 in "1g".
    auto hexDigits = [](const std::string& t) {
      for (char c : t)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
      return true;
    };
    if (s.size() >= 7 && s[0] == '#' && (s.size() == 7 || s.size() == 9) && hexDigits(s.substr(1))) {
      // Each pair of hex digits becomes 0 to 1. "#ff8000" gives 255/255 = 1, 128/255 = about 0.502
      // and 0, with alpha 1 because there is no fourth pair.
      auto channel = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
      return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    }
    fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  }
  if (value_.is_array() && (value_.size() == 3 || value_.size() == 4)) {
    // Array channels are taken as written, without the division by 255 that hex pairs get.
    Color c{at(0).asFloat(), at(1).asFloat(), at(2).asFloat(), value_.size() == 4 ? at(3).asFloat() : 1.0f};
    return c;
  }
  fail("expected a colour \"#rrggbb\" or [r, g, b, a]");
}

// The fallback covers only an absent member, here and in the getters below. A member that is
// present with the wrong type, null included, still fails.
std::string JsonField::getString(const std::string& key, const std::string& fallback) const {
  return has(key) ? (*this)[key].asString() : fallback;
}
int JsonField::getInt(const std::string& key, int fallback) const { return has(key) ? (*this)[key].asInt() : fallback; }
float JsonField::getFloat(const std::string& key, float fallback) const {
  return has(key) ? (*this)[key].asFloat() : fallback;
}
bool JsonField::getBool(const std::string& key, bool fallback) const {
  return has(key) ? (*this)[key].asBool() : fallback;
}
Vec3 JsonField::getVec3(const std::string& key, Vec3 fallback) const {
  return has(key) ? (*this)[key].asVec3() : fallback;
}
Color JsonField::getColor(const std::string& key, Color fallback) const {
  return has(key) ? (*this)[key].asColor() : fallback;
}

AnimationCurve JsonField::asCurve() const {
  if (value_.is_string()) {
    std::string name = value_.get<std::string>();
    if (name == "easeInOut") return AnimationCurve::easeInOut();
    if (name == "linear") return AnimationCurve::linear();
    fail("unknown curve '" + name + "' (easeInOut, linear, or a list of keys)");
  }
  AnimationCurve curve;
  // Below any finite time, so the first key always passes the ordering check.
  float lastTime = -INFINITY;
  for (const JsonField& key : items()) {
    size_t n = key.size();
    key.check(key.json().is_array() && (n == 2 || n == 4), "expected [time, value] or [time, value, in, out]");
    // Keys without tangents are flat on both sides. asFloat refuses infinities, so a list of keys
    // cannot describe a step.
    Keyframe k{key.at(0).asFloat(), key.at(1).asFloat(), n == 4 ? key.at(2).asFloat() : 0, n == 4 ? key.at(3).asFloat() : 0};
    // Times are compared after conversion to float, so two that round to the same float are
    // refused as well; evaluate depends on this order.
    key.check(k.time > lastTime, "key times must increase");
    lastTime = k.time;
    curve.keys.push_back(k);
  }
  check(!curve.keys.empty(), "a curve needs at least one key");
  return curve;
}

AnimationCurve JsonField::getCurve(const std::string& key, const AnimationCurve& fallback) const {
  return has(key) ? (*this)[key].asCurve() : fallback;
}
