#pragma once
// Writes a binary object stream (MS-NRBF records) into a growable buffer, with the object ids of the save file:
// one counter from 3 (the root is 1, the library 2); nested value records take the counter negated; arrays and
// new strings take it as it is; a string written before becomes a reference to it and still spends a number,
// unless it is the very string (or array) processed just before. Every id advances the counter by one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class NrbfWriter {
 public:
  struct Member {
    std::string name;
    uint8_t binaryType = 0;
    uint8_t primitiveType = 0;  // for primitive members
    std::string className;      // for class members
  };
  struct ClassLayout {
    std::string name;
    std::vector<Member> members;
  };

  static constexpr int32_t kRootId = 1;
  static constexpr int32_t kLibraryId = 2;

  // The buffer grows to the larger of what is needed and twice its capacity, as the file's size shows.
  explicit NrbfWriter(size_t initialCapacity);

  void header();
  void binaryLibrary(const std::string& name);
  // The class record of an object: with members and types the first time the class name occurs, else by id.
  void classRecord(int32_t objectId, const ClassLayout& layout);
  int32_t nextValueRecordId();
  int32_t nextArrayId();
  // A string member or element: a new BinaryObjectString, a reference to the earlier one, or a null.
  void string(const std::optional<std::string>& text);
  void int32(int32_t value);
  void boolean(bool value);
  void reference(int32_t objectId);
  void null();
  // n consecutive null elements in their shortest form.
  void nulls(size_t count);
  void binaryArrayOfClass(int32_t objectId, int32_t length, const std::string& elementClassName);
  void arraySingleString(int32_t objectId, int32_t length);
  void end();

  // The whole buffer: the stream and zero bytes up to the capacity.
  std::vector<uint8_t> finish() &&;
  size_t streamLength() const { return length_; }

 private:
  void ensure(size_t extra);
  void u8(uint8_t value);
  void raw(const void* data, size_t size);
  void lengthPrefixed(const std::string& text);

  std::vector<uint8_t> buffer_;  // its size is the capacity; only the first length_ bytes are written
  size_t length_ = 0;
  int32_t counter_ = 3;
  std::unordered_map<std::string, int32_t> stringIds_;
  std::unordered_map<std::string, int32_t> classIds_;
  // The string processed just before, while the last processed object was a string.
  std::optional<std::string> previousString_;
};
