#pragma once
// Reading catalogue files: the field helpers every part of the catalogue's loading shares. Each fault names the
// file, the field and the cause. Include only from .cpp files (it brings in nlohmann/json).
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/content_json.h"
#include "progress/level_rating.h"

namespace catalogue_json {
// Members must be known: a misspelt optional field would otherwise silently keep its default.
inline void onlyFields(const JsonField& object, std::initializer_list<const char*> allowed) {
  for (const std::string& key : object.keys()) {
    bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* name) { return key == name; });
    if (!known) throw ContentError(object.file(), object.path().empty() ? key : object.path() + "." + key, "is not a known field");
  }
}

// The id part of "levels/1-1.json".
inline std::string stem(const std::string& relative) {
  size_t slash = relative.find_last_of('/');
  std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
  return name.substr(0, name.rfind('.'));
}

inline void checkIdMatchesFile(const JsonField& id, const std::string& relative) {
  std::string value = id.asString();
  id.check(!value.empty(), "must not be empty");
  id.check(value == stem(relative), "must match the file name (" + stem(relative) + ")");
}

inline int intInRange(const JsonField& field, int min, int max) {
  int value = field.asInt();
  field.check(value >= min && value <= max,
              "must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " + std::to_string(value));
  return value;
}

inline int optionalInt(const JsonField& object, const char* key, int fallback, int min, int max) {
  return object.has(key) ? intInRange(object[key], min, max) : fallback;
}

template <class Record>
const Record* reference(const JsonField& field, const char* kind,
                        const std::function<const Record*(const std::string&)>& find) {
  std::string id = field.asString();
  const Record* record = find(id);
  if (!record) field.fail(std::string("unknown ") + kind + " id `" + id + "`");
  return record;
}

// A reference that may be absent or null.
template <class Record>
const Record* optionalReference(const JsonField& object, const char* key, const char* kind,
                                const std::function<const Record*(const std::string&)>& find) {
  if (!object.has(key) || object[key].json().is_null()) return nullptr;
  return reference<Record>(object[key], kind, find);
}

inline LevelRating readRating(const JsonField& f) {
  std::string name = f.asString();
  auto rating = LevelRatingMethods::fromName(name);
  if (!rating) f.fail("unknown rating `" + name + "` (none, hat1, hat2, hat3, hat4)");
  return *rating;
}
}  // namespace catalogue_json
