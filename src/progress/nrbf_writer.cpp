/*
 * Appends binary object records to a byte buffer that grows on demand. The higher-level methods
 * build on u8 and raw, which call ensure before they write. Callers give the order: header,
 * library, then each object's record followed by its values, and end last. counter_, stringIds_,
 * classIds_ and previousString_ carry state between calls, so a changed order of calls also
 * changes the ids written.
 */
#include "progress/nrbf_writer.h"

#include <algorithm>

#include "progress/nrbf_records.h"

NrbfWriter::NrbfWriter(size_t initialCapacity) : buffer_(initialCapacity, 0) {}

// Grows to the larger of the need and double the size: from 256 bytes with 250 used, 10 more give
// 512, while 300 more give 550.
void NrbfWriter::ensure(size_t extra) {
  size_t needed = length_ + extra;
  if (needed <= buffer_.size()) return;
  buffer_.resize(std::max(needed, 2 * buffer_.size()), 0);
}

void NrbfWriter::u8(uint8_t value) {
  ensure(1);
  buffer_[length_++] = value;
}

// data must not point into buffer_, which ensure may reallocate.
void NrbfWriter::raw(const void* data, size_t size) {
  ensure(size);
  std::copy_n(static_cast<const uint8_t*>(data), size, buffer_.begin() + static_cast<std::ptrdiff_t>(length_));
  length_ += size;
}

void NrbfWriter::int32(int32_t value) {
  auto v = static_cast<uint32_t>(value);
  uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                      static_cast<uint8_t>(v >> 24)};
  raw(bytes, 4);
}

void NrbfWriter::boolean(bool value) { u8(value ? 1 : 0); }

void NrbfWriter::lengthPrefixed(const std::string& text) {
  // Base-128 byte count, low 7 bits first, high bit on every byte but the last.
  auto length = static_cast<uint32_t>(text.size());
  // For 300 this writes AC, the low seven bits 2C with the high bit set, then 300 >> 7 = 2 as the
  // last byte.
  while (length >= 0x80) {
    u8(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  u8(static_cast<uint8_t>(length));
  raw(text.data(), text.size());
}

void NrbfWriter::header() {
  u8(nrbf::kSerializationHeader);
  int32(kRootId);
  int32(-1);  // header id
  int32(1);   // major version
  int32(0);   // minor version
}

void NrbfWriter::binaryLibrary(const std::string& name) {
  u8(nrbf::kBinaryLibrary);
  int32(kLibraryId);
  lengthPrefixed(name);
}

void NrbfWriter::classRecord(int32_t objectId, const ClassLayout& layout) {
  // Classes are told apart by name alone, so each later layout with the same name must have the
  // same members in the same order.
  auto known = classIds_.find(layout.name);
  if (known != classIds_.end()) {
    u8(nrbf::kClassWithId);
    int32(objectId);
    int32(known->second);
    return;
  }
  classIds_.emplace(layout.name, objectId);
  u8(nrbf::kClassWithMembersAndTypes);
  int32(objectId);
  lengthPrefixed(layout.name);
  int32(static_cast<int32_t>(layout.members.size()));
  for (const Member& member : layout.members) lengthPrefixed(member.name);
  for (const Member& member : layout.members) u8(member.binaryType);
  for (const Member& member : layout.members) {
    if (member.binaryType == nrbf::kPrimitiveType || member.binaryType == nrbf::kPrimitiveArrayType) {
      u8(member.primitiveType);
    } else if (member.binaryType == nrbf::kClassType) {
      lengthPrefixed(member.className);
      int32(kLibraryId);
    } else if (member.binaryType == nrbf::kSystemClassType) {
      lengthPrefixed(member.className);
    }
  }
  int32(kLibraryId);
}

int32_t NrbfWriter::nextValueRecordId() { return -(counter_++); }

int32_t NrbfWriter::nextArrayId() {
  previousString_.reset();
  return counter_++;
}

void NrbfWriter::string(const std::optional<std::string>& text) {
  if (!text) {
    null();
    return;
  }
  auto known = stringIds_.find(*text);
  if (known != stringIds_.end()) {
    // From a counter of 3, writing A, A, B, A gives A id 3, a reference that spends nothing, B id
    // 4, then a reference to 3 that spends 5. A null changes neither the counter nor
    // previousString_.
    if (previousString_ != *text) ++counter_;
    previousString_ = *text;
    reference(known->second);
    return;
  }
  int32_t id = counter_++;
  stringIds_.emplace(*text, id);
  previousString_ = *text;
  u8(nrbf::kBinaryObjectString);
  int32(id);
  lengthPrefixed(*text);
}

void NrbfWriter::reference(int32_t objectId) {
  u8(nrbf::kMemberReference);
  int32(objectId);
}

void NrbfWriter::null() { u8(nrbf::kObjectNull); }

// Runs are valid only among array elements; a null class member needs null().
void NrbfWriter::nulls(size_t count) {
  if (count == 0) return;
  if (count == 1) {
    null();
  } else if (count <= 255) {
    u8(nrbf::kObjectNullMultiple256);
    u8(static_cast<uint8_t>(count));
  } else {
    u8(nrbf::kObjectNullMultiple);
    int32(static_cast<int32_t>(count));
  }
}

// Writes only the array's head. The caller must follow it with records that cover exactly length
// elements, runs of nulls included.
void NrbfWriter::binaryArrayOfClass(int32_t objectId, int32_t length, const std::string& elementClassName) {
  u8(nrbf::kBinaryArray);
  int32(objectId);
  u8(0);     // single-dimensional
  int32(1);  // rank
  int32(length);
  u8(nrbf::kClassType);
  lengthPrefixed(elementClassName);
  int32(kLibraryId);
}

void NrbfWriter::arraySingleString(int32_t objectId, int32_t length) {
  u8(nrbf::kArraySingleString);
  int32(objectId);
  int32(length);
}

void NrbfWriter::end() { u8(nrbf::kMessageEnd); }

// Callable only on an rvalue, as the buffer is moved out and the writer is spent.
std::vector<uint8_t> NrbfWriter::finish() && { return std::move(buffer_); }
