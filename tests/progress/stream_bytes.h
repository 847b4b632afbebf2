/*
 * Builds a byte vector through chained calls: the methods append to the shared `bytes` and return
 * the same object, so the order of calls is the order in the stream. u8, i32 and str write the
 * primitives, and the record builders put a tag byte in front and compose those. Ids and nesting
 * are not checked, so keeping them consistent is up to the test.
 */
#pragma once
// Assembling binary object streams byte by byte in tests, independently of the game's writer.
#include <cstdint>
#include <string>
#include <vector>

struct StreamBytes {
  std::vector<uint8_t> bytes;

  StreamBytes& u8(int value) {
    bytes.push_back(static_cast<uint8_t>(value));
    return *this;
  }
  StreamBytes& i32(int32_t value) {
    // Unsigned shifts bring in zeros for negative values too; the low byte goes first.
    auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  StreamBytes& str(const std::string& text) {
    size_t n = text.size();
    // The length goes out in groups of seven bits, low group first, with the high bit set on each
    // byte but the last: 300 becomes 0xAC 0x02.
    while (n >= 0x80) {
      u8(static_cast<int>((n & 0x7F) | 0x80));
      n >>= 7;
    }
    u8(static_cast<int>(n));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  StreamBytes& header(int32_t rootId = 1) { return u8(0x00).i32(rootId).i32(-1).i32(1).i32(0); }
  StreamBytes& binaryLibrary() {
    return u8(0x0C).i32(2).str("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  }
  StreamBytes& string(int32_t id, const std::string& text) { return u8(0x06).i32(id).str(text); }
  StreamBytes& ref(int32_t id) { return u8(0x09).i32(id); }
  StreamBytes& null() { return u8(0x0A); }
  StreamBytes& end() { return u8(0x0B); }
  // A one-member enumeration record ("FPSSetting", "LevelRating") with its value.
  StreamBytes& enumRecord(int32_t id, const std::string& name, int32_t value) {
    // The i32(2) names the library id that binaryLibrary() writes, so that record belongs earlier
    // in the stream.
    return u8(0x05).i32(id).str(name).i32(1).str("value__").u8(0).u8(8).i32(2).i32(value);
  }
  StreamBytes& dateRecord(int32_t id, int32_t day, int32_t month, int32_t year) {
    u8(0x05).i32(id).str("Date").i32(3).str("day").str("month").str("year").u8(0).u8(0).u8(0).u8(8).u8(8).u8(8).i32(2);
    return i32(day).i32(month).i32(year);
  }
  StreamBytes& classWithId(int32_t id, int32_t metadataId) { return u8(0x01).i32(id).i32(metadataId); }
  StreamBytes& append(const std::vector<uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
};
