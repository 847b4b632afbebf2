#pragma once
// Numbers of the binary object stream format (MS-NRBF): record types, member binary types, primitive types.
#include <cstdint>

namespace nrbf {
// Record types: the first byte of every record.
constexpr uint8_t kSerializationHeader = 0x00;
constexpr uint8_t kClassWithId = 0x01;
constexpr uint8_t kSystemClassWithMembers = 0x02;
constexpr uint8_t kClassWithMembers = 0x03;
constexpr uint8_t kSystemClassWithMembersAndTypes = 0x04;
constexpr uint8_t kClassWithMembersAndTypes = 0x05;
constexpr uint8_t kBinaryObjectString = 0x06;
constexpr uint8_t kBinaryArray = 0x07;
constexpr uint8_t kMemberPrimitiveTyped = 0x08;
constexpr uint8_t kMemberReference = 0x09;
constexpr uint8_t kObjectNull = 0x0A;
constexpr uint8_t kMessageEnd = 0x0B;
constexpr uint8_t kBinaryLibrary = 0x0C;
constexpr uint8_t kObjectNullMultiple256 = 0x0D;
constexpr uint8_t kObjectNullMultiple = 0x0E;
constexpr uint8_t kArraySinglePrimitive = 0x0F;
constexpr uint8_t kArraySingleObject = 0x10;
constexpr uint8_t kArraySingleString = 0x11;

// Binary types of members and array elements.
constexpr uint8_t kPrimitiveType = 0;
constexpr uint8_t kStringType = 1;
constexpr uint8_t kObjectType = 2;
constexpr uint8_t kSystemClassType = 3;
constexpr uint8_t kClassType = 4;
constexpr uint8_t kObjectArrayType = 5;
constexpr uint8_t kStringArrayType = 6;
constexpr uint8_t kPrimitiveArrayType = 7;

// Primitive types (4 is unused).
constexpr uint8_t kBoolean = 1;
constexpr uint8_t kByte = 2;
constexpr uint8_t kChar = 3;
constexpr uint8_t kDecimal = 5;
constexpr uint8_t kDouble = 6;
constexpr uint8_t kInt16 = 7;
constexpr uint8_t kInt32 = 8;
constexpr uint8_t kInt64 = 9;
constexpr uint8_t kSByte = 10;
constexpr uint8_t kSingle = 11;
constexpr uint8_t kTimeSpan = 12;
constexpr uint8_t kDateTime = 13;
constexpr uint8_t kUInt16 = 14;
constexpr uint8_t kUInt32 = 15;
constexpr uint8_t kUInt64 = 16;
constexpr uint8_t kNull = 17;
constexpr uint8_t kString = 18;
}  // namespace nrbf
