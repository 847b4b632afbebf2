#pragma once
// Reads a binary-serialised object stream (the published MS-NRBF record format) into a table of objects by id.
// Enough of the format to read any stream of classes with member types, strings, arrays and primitives, so that
// members it does not know can be skipped. Hostile input is rejected with SaveFileError in time and memory
// bounded by the input: lengths are checked against the bytes left, nesting and element counts are capped,
// references are resolved one step at a time (so cycles cannot loop).
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "progress/save_game_data.h"

struct NrbfValue {
  enum class Kind : uint8_t {
    null,
    boolean,    // number: 0 or 1
    integer,    // number: any integer primitive that fits in 64 bits
    other,      // a primitive the game never reads (floating point, decimal, char, time)
    reference,  // number: the object id referred to
    object,     // number: index into NrbfDocument::objects
  };
  Kind kind = Kind::null;
  int64_t number = 0;
};

struct NrbfClass {
  std::string name;
  std::vector<std::string> memberNames;
};

struct NrbfObject {
  enum class Kind : uint8_t { instance, string, array };
  Kind kind = Kind::instance;
  int32_t id = 0;
  uint32_t classIndex = 0;          // instance: index into NrbfDocument::classes
  std::string text;                 // string
  std::vector<NrbfValue> values;    // instance: member values in member order; array: elements
};

class NrbfDocument {
 public:
  // Limits that no real save file comes near.
  static constexpr int kMaxDepth = 32;            // nested records inside one another
  static constexpr size_t kMaxValues = 100000;    // member values and array elements of the whole stream
  static constexpr int32_t kMaxRank = 32;

  // Parses from the first byte up to the end record; throws SaveFileError.
  static NrbfDocument parse(const uint8_t* data, size_t size);

  // The header's root object.
  const NrbfObject& root() const;
  // The object a value stands for: itself, or the one it refers to; nullptr for null. Throws for a dangling
  // reference or a value that is no object.
  const NrbfObject* resolve(const NrbfValue& value) const;
  const NrbfClass& classOf(const NrbfObject& instance) const { return classes[instance.classIndex]; }
  // The value of the first member with this name, or nullptr when the class has none.
  const NrbfValue* member(const NrbfObject& instance, const std::string& name) const;

  std::vector<NrbfObject> objects;
  std::vector<NrbfClass> classes;
  std::unordered_map<int32_t, size_t> objectsById;
  int32_t rootId = 0;
};
