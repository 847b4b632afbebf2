#pragma once
// Reading JSON content with errors that name the file and the field ("levels/1-1.json: airports[2].color: …").
// Include only from .cpp files: nlohmann/json is slow to compile.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/curve.h"
#include "engine/math.h"

class JsonField {
 public:
  JsonField(const nlohmann::json& value, std::string file, std::string path)
      : value_(value), file_(std::move(file)), path_(std::move(path)) {}

  // Parses a content file; a syntax error names the line and column.
  static nlohmann::json parseFile(const std::string& relative);
  static nlohmann::json parseText(const std::string& text, const std::string& file);

  const nlohmann::json& json() const { return value_; }
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  bool has(const std::string& key) const { return value_.is_object() && value_.contains(key); }

  // A required member; fails when it is missing.
  JsonField operator[](const std::string& key) const;
  JsonField at(size_t index) const;
  size_t size() const { return value_.is_array() ? value_.size() : 0; }
  std::vector<JsonField> items() const;  // the elements of an array (fails for anything else)
  std::vector<std::string> keys() const;  // the member names of an object

  std::string asString() const;
  int asInt() const;
  float asFloat() const;
  bool asBool() const;
  Vec2 asVec2() const;  // [x, y]
  Vec3 asVec3() const;  // [x, y, z]
  Color asColor() const;  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1
  // "easeInOut", "linear", or keys [[time, value, inTangent, outTangent], ...]
  AnimationCurve asCurve() const;

  // Optional members with a default.
  std::string getString(const std::string& key, const std::string& fallback) const;
  int getInt(const std::string& key, int fallback) const;
  float getFloat(const std::string& key, float fallback) const;
  bool getBool(const std::string& key, bool fallback) const;
  Vec3 getVec3(const std::string& key, Vec3 fallback) const;
  Color getColor(const std::string& key, Color fallback) const;
  AnimationCurve getCurve(const std::string& key, const AnimationCurve& fallback) const;

  [[noreturn]] void fail(const std::string& problem) const;
  void check(bool condition, const std::string& problem) const {
    if (!condition) fail(problem);
  }

 private:
  const nlohmann::json& value_;
  std::string file_;
  std::string path_;
};
