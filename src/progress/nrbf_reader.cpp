/*
 * Turns a byte buffer holding a binary object stream into an NrbfDocument in one forward pass,
 * then answers lookups on that table. The Parser moves pos_ through the bytes: parseStream reads
 * the header, then readValueRecord picks classRecord, arrayRecord or a plain value by each
 * record's first byte, and those call it again for nested records. Objects land in the document's
 * table, with objectsById mapping stream ids to indexes, while layouts_ and classByObjectId_ live
 * only as long as the Parser. References stay bare ids during the pass and are checked once the
 * end record is reached; resolve and member work on the finished result.
 */
#include "progress/nrbf_reader.h"

#include <cstdio>
#include <deque>
#include <limits>

#include "progress/nrbf_records.h"

namespace {
std::string hexByte(uint8_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

// How a class lays out its members: kept beside NrbfDocument::classes, needed only while parsing.
struct ClassLayout {
  // One entry per member, in the order of the class's memberNames; classRecord fills both vectors
  // to the same length, so index i means the same member in each.
  std::vector<uint8_t> binaryTypes;
  std::vector<uint8_t> primitiveTypes;  // for primitive members; 0 elsewhere
};

class Parser {
 public:
  Parser(const uint8_t* data, size_t size, NrbfDocument& document) : data_(data), size_(size), doc_(document) {}

  // Reads the header, then top-level records until the end record. Bytes after the end record are
  // ignored, so the zero padding that NrbfWriter leaves behind the stream does no harm.
  void parseStream() {
    if (size_ == 0) fail("the file is empty");
    if (u8() != nrbf::kSerializationHeader) fail("not a save file: the stream does not start with a header record");
    doc_.rootId = i32();
    i32();  // header id
    i32();  // major version
    i32();  // minor version
    for (;;) {
      if (pos_ >= size_) fail("truncated stream: it ends before its end record");
      // Only peeked at here: readValueRecord treats an end record as an error, because anywhere
      // below this loop it would cut an object short.
      if (data_[pos_] == nrbf::kMessageEnd) {
        ++pos_;
        break;
      }
      readValueRecord(0);
    }
    auto root = doc_.objectsById.find(doc_.rootId);
    if (root == doc_.objectsById.end()) fail("the root object " + std::to_string(doc_.rootId) + " is missing");
    // Has to wait for the whole stream, since a reference may name an object whose record comes
    // later.
    checkReferences();
  }

 private:
  [[noreturn]] void fail(const std::string& reason) const { throw SaveFileError(reason); }

  // Compares with the bytes left instead of adding to pos_, so a huge request cannot wrap round.
  // This relies on pos_ never passing size_.
  void need(size_t bytes) const {
    if (bytes > size_ - pos_)
      fail("truncated stream: " + std::to_string(bytes) + " bytes needed at byte " + std::to_string(pos_) + ", " +
           std::to_string(size_ - pos_) + " left");
  }
  size_t remaining() const { return size_ - pos_; }

  uint8_t u8() {
    need(1);
    return data_[pos_++];
  }
  // Assembles up to 8 bytes, lowest first, whatever the byte order of the machine: 2C 01 gives
  // 0x2C + (0x01 << 8) = 300. Signed callers narrow the result to the width they read, so FF FF FF
  // FF becomes -1 in i32.
  uint64_t little(size_t bytes) {
    need(bytes);
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += bytes;
    return value;
  }
  int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(little(4))); }
  void skip(size_t bytes) {
    need(bytes);
    pos_ += bytes;
  }

  // A count read from the stream that must not be negative.
  int32_t count(const char* what) {
    size_t at = pos_;
    int32_t n = i32();
    if (n < 0) fail(std::string(what) + " " + std::to_string(n) + " at byte " + std::to_string(at) + " is negative");
    return n;
  }

  // Reads 7 bits per byte, low group first, with the high bit meaning that more follows. For
  // example AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
  uint32_t lengthPrefix() {
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      uint8_t byte = u8();
      value |= static_cast<uint32_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) {
        // The fifth byte supplies bits 28 and up, so only its lowest three bits may be set; the
        // largest length is then 2^31 - 1.
        if (shift == 28 && byte > 0x07) fail("a string length does not fit in 31 bits");
        return value;
      }
    }
    fail("a string length runs over five bytes");
  }

  std::string string() {
    size_t at = pos_;
    uint32_t length = lengthPrefix();
    if (length > remaining())
      fail("a string of " + std::to_string(length) + " bytes at byte " + std::to_string(at) + " runs past the end");
    std::string text(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return text;
  }

  // Charges n values to the budget of the whole stream. Callers do this before they reserve
  // memory, so a small file claiming a huge array fails here and not in the allocation.
  // valueCount_ never exceeds the limit, which keeps the subtraction from wrapping.
  void spendValues(uint64_t n, const char* what) {
    if (n > NrbfDocument::kMaxValues - valueCount_)
      fail(std::string(what) + " of " + std::to_string(n) + " values is beyond the reader's limit of " +
           std::to_string(NrbfDocument::kMaxValues));
    valueCount_ += static_cast<size_t>(n);
  }

  // Registers the id and appends an empty object, returning its index. Callers keep the index and
  // not a reference, because reading nested records appends to the same vector and may move its
  // elements.
  size_t addObject(NrbfObject::Kind kind, int32_t id) {
    if (!doc_.objectsById.emplace(id, doc_.objects.size()).second)
      fail("object id " + std::to_string(id) + " is used twice");
    NrbfObject& object = doc_.objects.emplace_back();
    object.kind = kind;
    object.id = id;
    return doc_.objects.size() - 1;
  }

  static NrbfValue objectValue(size_t index) { return {NrbfValue::Kind::object, static_cast<int64_t>(index)}; }

  // Fixed size of a primitive in bytes; 0 for those of variable size (char, decimal, string) and null.
  static size_t primitiveSize(uint8_t type) {
    switch (type) {
      case nrbf::kBoolean: case nrbf::kByte: case nrbf::kSByte: return 1;
      case nrbf::kInt16: case nrbf::kUInt16: return 2;
      case nrbf::kInt32: case nrbf::kUInt32: case nrbf::kSingle: return 4;
      case nrbf::kInt64: case nrbf::kUInt64: case nrbf::kDouble: case nrbf::kTimeSpan: case nrbf::kDateTime: return 8;
      default: return 0;
    }
  }

  uint8_t primitiveType() {
    size_t at = pos_;
    uint8_t type = u8();
    if (type < nrbf::kBoolean || type > nrbf::kString || type == 4)
      fail("unknown primitive type " + std::to_string(type) + " at byte " + std::to_string(at));
    return type;
  }

  NrbfValue primitive(uint8_t type) {
    switch (type) {
      case nrbf::kBoolean: return {NrbfValue::Kind::boolean, u8() != 0 ? 1 : 0};
      case nrbf::kByte: return {NrbfValue::Kind::integer, u8()};
      case nrbf::kSByte: return {NrbfValue::Kind::integer, static_cast<int8_t>(u8())};
      case nrbf::kInt16: return {NrbfValue::Kind::integer, static_cast<int16_t>(little(2))};
      case nrbf::kUInt16: return {NrbfValue::Kind::integer, static_cast<int64_t>(little(2))};
      case nrbf::kInt32: return {NrbfValue::Kind::integer, i32()};
      case nrbf::kUInt32: return {NrbfValue::Kind::integer, static_cast<int64_t>(little(4))};
      case nrbf::kInt64: return {NrbfValue::Kind::integer, static_cast<int64_t>(little(8))};
      // Values above the signed 64-bit maximum cannot be held in number, so they become other and
      // lose their value, while the stream position still moves on correctly.
      case nrbf::kUInt64: {
        uint64_t v = little(8);
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return {NrbfValue::Kind::other, 0};
        return {NrbfValue::Kind::integer, static_cast<int64_t>(v)};
      }
      case nrbf::kSingle: case nrbf::kDouble: case nrbf::kTimeSpan: case nrbf::kDateTime:
        skip(primitiveSize(type));
        return {NrbfValue::Kind::other, 0};
      case nrbf::kChar: {
        // One UTF-8 encoded character: its lead byte gives its length.
        uint8_t lead = u8();
        // Skips the bytes after the lead byte: a lead of 0xE2 announces three bytes in all, so two
        // more are skipped. The bytes themselves are not checked for valid UTF-8.
        skip(lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1);
        return {NrbfValue::Kind::other, 0};
      }
      case nrbf::kDecimal: case nrbf::kString:
        string();
        return {NrbfValue::Kind::other, 0};
      case nrbf::kNull: return {};
    }
    fail("unknown primitive type " + std::to_string(type));
  }

  // The type information of one member; the class name of a class member is not needed to read it.
  void additionalInfo(uint8_t binaryType, uint8_t& primitive) {
    // Stays 0 for members that are not primitive. The names and ids read below are thrown away,
    // but they must be consumed so that pos_ lands on the next member's information.
    primitive = 0;
    switch (binaryType) {
      case nrbf::kPrimitiveType: case nrbf::kPrimitiveArrayType: primitive = primitiveType(); break;
      case nrbf::kSystemClassType: string(); break;
      case nrbf::kClassType:
        string();
        i32();  // library id
        break;
      case nrbf::kStringType: case nrbf::kObjectType: case nrbf::kObjectArrayType: case nrbf::kStringArrayType: break;
      default: fail("unknown member type " + std::to_string(binaryType));
    }
  }

  // A primitive member is stored bare, without a record byte, so its type must come from the class
  // layout; any other member is a full record that names its own type.
  NrbfValue memberValue(uint8_t binaryType, uint8_t primitiveType, int depth) {
    if (binaryType == nrbf::kPrimitiveType) return primitive(primitiveType);
    return readValueRecord(depth);
  }

  // Reads one class instance and returns its object index. A record with its own metadata adds a
  // class and a layout; a ClassWithId record reuses those of an earlier instance, named by that
  // instance's object id.
  size_t classRecord(uint8_t type, int depth) {
    int32_t objectId = i32();
    size_t layoutIndex = 0;
    if (type == nrbf::kClassWithId) {
      int32_t metadataId = i32();
      auto it = classByObjectId_.find(metadataId);
      if (it == classByObjectId_.end())
        fail("class record " + std::to_string(objectId) + " refers to unknown class record " + std::to_string(metadataId));
      layoutIndex = it->second;
    } else {
      NrbfClass cls;
      ClassLayout layout;
      cls.name = string();
      int32_t memberCount = count("member count");
      // Each member takes at least a name byte and a type byte: a larger count cannot be real.
      if (static_cast<size_t>(memberCount) > remaining() / 2)
        fail("class " + cls.name + " claims " + std::to_string(memberCount) + " members, more than the file holds");
      for (int32_t i = 0; i < memberCount; ++i) cls.memberNames.push_back(string());
      // The format keeps three runs one after another: all names, all type bytes, then the
      // additional information. They cannot be read member by member.
      for (int32_t i = 0; i < memberCount; ++i) layout.binaryTypes.push_back(u8());
      for (uint8_t binaryType : layout.binaryTypes) {
        uint8_t primitive = 0;
        additionalInfo(binaryType, primitive);
        layout.primitiveTypes.push_back(primitive);
      }
      if (type == nrbf::kClassWithMembersAndTypes) i32();  // library id
      // Classes and layouts are pushed together, so one index serves both lists.
      layoutIndex = doc_.classes.size();
      doc_.classes.push_back(std::move(cls));
      layouts_.push_back(std::move(layout));
      // Registered before the member values are read, so a nested record of the same class can
      // already refer to this one by id.
      classByObjectId_[objectId] = layoutIndex;
    }
    // The object enters the table before its members, so an outer object has a lower index than
    // the objects nested in it.
    size_t index = addObject(NrbfObject::Kind::instance, objectId);
    doc_.objects[index].classIndex = static_cast<uint32_t>(layoutIndex);
    const ClassLayout& layout = layouts_[layoutIndex];  // a deque: nested records adding classes do not move it
    spendValues(layout.binaryTypes.size(), "a class");
    std::vector<NrbfValue> values;
    values.reserve(layout.binaryTypes.size());
    for (size_t i = 0; i < layout.binaryTypes.size(); ++i)
      values.push_back(memberValue(layout.binaryTypes[i], layout.primitiveTypes[i], depth + 1));
    // Looked up again by index, since the nested records may have moved the objects vector in the
    // meantime.
    doc_.objects[index].values = std::move(values);
    return index;
  }

  // Elements that are records: values, references, nulls and runs of nulls.
  void recordElements(size_t index, uint64_t length, int depth) {
    spendValues(length, "an array");
    std::vector<NrbfValue> values;
    values.reserve(static_cast<size_t>(length));
    // Counts values and not records, because a single null run can fill many elements.
    while (values.size() < length) {
      if (pos_ < size_ && (data_[pos_] == nrbf::kObjectNullMultiple256 || data_[pos_] == nrbf::kObjectNullMultiple)) {
        uint8_t type = data_[pos_++];
        int64_t nulls = type == nrbf::kObjectNullMultiple256 ? u8() : count("null count");
        // With a length of 5 and 2 elements read, a run of 3 fits and one of 4 fails. Refusing 0
        // means that each pass of the loop adds at least one element.
        if (nulls < 1 || static_cast<uint64_t>(nulls) > length - values.size())
          fail("a run of " + std::to_string(nulls) + " nulls does not fit its array");
        // The added elements are default NrbfValues, which are nulls.
        values.resize(values.size() + static_cast<size_t>(nulls));
      } else {
        values.push_back(readValueRecord(depth + 1));
      }
    }
    doc_.objects[index].values = std::move(values);
  }

  // Elements that are bare primitives: skipped, the game reads no such array.
  void primitiveElements(uint64_t length, uint8_t type) {
    // The array object stays in the table with empty values, so a reference to it still resolves.
    size_t size = primitiveSize(type);
    if (size > 0) {
      // Divides the bytes left instead of multiplying the length, so nothing can overflow: with 17
      // bytes left and 8-byte elements, a length of 2 passes and 3 fails.
      if (length > remaining() / size) fail("an array of " + std::to_string(length) + " elements runs past the end");
      pos_ += static_cast<size_t>(length) * size;
      return;
    }
    // Variable-size elements take a byte at least; nulls take none and count against the limit instead.
    if (type == nrbf::kNull) spendValues(length, "an array");
    else if (length > remaining()) fail("an array of " + std::to_string(length) + " elements runs past the end");
    for (uint64_t i = 0; i < length; ++i) primitive(type);
  }

  // Adds the array object first, then reads its elements by record type, and returns the index.
  // Callers pass only the four array record types.
  size_t arrayRecord(uint8_t type, int depth) {
    int32_t objectId = i32();
    size_t index = addObject(NrbfObject::Kind::array, objectId);
    switch (type) {
      case nrbf::kArraySingleString:
      case nrbf::kArraySingleObject: recordElements(index, static_cast<uint64_t>(count("array length")), depth); break;
      case nrbf::kArraySinglePrimitive: {
        // Read in a statement of its own: C++ does not fix the order in which arguments are
        // evaluated, and the length must be consumed before the type byte.
        uint64_t length = static_cast<uint64_t>(count("array length"));
        primitiveElements(length, primitiveType());
        break;
      }
      case nrbf::kBinaryArray: {
        uint8_t arrayType = u8();
        if (arrayType > 5) fail("unknown array kind " + std::to_string(arrayType));
        int32_t rank = count("array rank");
        if (rank < 1 || rank > NrbfDocument::kMaxRank) fail("an array of rank " + std::to_string(rank));
        // The dimensions are multiplied into one flat length, so a 2 by 3 array is read as 6
        // elements in a row. Capping after each factor keeps the 64-bit product from overflowing,
        // even with 32 dimensions.
        uint64_t length = 1;
        for (int32_t i = 0; i < rank; ++i) {
          length *= static_cast<uint64_t>(count("array length"));
          if (length > NrbfDocument::kMaxValues) length = NrbfDocument::kMaxValues + 1;  // stays beyond the limit
        }
        // Kinds 3 to 5 carry one 32-bit lower bound per dimension. They are skipped, since
        // elements are addressed by flat position only.
        if (arrayType >= 3) skip(4 * static_cast<size_t>(rank));  // lower bounds
        uint8_t elementType = u8();
        uint8_t primitive = 0;
        additionalInfo(elementType, primitive);
        if (elementType == nrbf::kPrimitiveType) primitiveElements(length, primitive);
        else recordElements(index, length, depth);
        break;
      }
    }
    return index;
  }

  // Reads one complete value, nested records included. The depth grows by one for each object or
  // array entered, so recursion ends with an error past kMaxDepth and cannot exhaust the stack.
  NrbfValue readValueRecord(int depth) {
    if (depth > NrbfDocument::kMaxDepth)
      fail("records nested deeper than " + std::to_string(NrbfDocument::kMaxDepth));
    for (;;) {
      size_t at = pos_;
      uint8_t type = u8();
      switch (type) {
        // Library records carry no value, so the loop goes on to the next record instead of
        // returning; a run of them uses no extra depth.
        case nrbf::kBinaryLibrary:
          i32();
          string();
          continue;  // a library record precedes the record that first uses it
        case nrbf::kClassWithId:
        case nrbf::kSystemClassWithMembersAndTypes:
        case nrbf::kClassWithMembersAndTypes: return objectValue(classRecord(type, depth));
        case nrbf::kBinaryObjectString: {
          int32_t objectId = i32();
          std::string text = string();
          size_t index = addObject(NrbfObject::Kind::string, objectId);
          doc_.objects[index].text = std::move(text);
          return objectValue(index);
        }
        case nrbf::kBinaryArray:
        case nrbf::kArraySinglePrimitive:
        case nrbf::kArraySingleObject:
        case nrbf::kArraySingleString: return objectValue(arrayRecord(type, depth));
        case nrbf::kMemberPrimitiveTyped: {
          uint8_t primitive = primitiveType();
          if (primitive == nrbf::kNull || primitive == nrbf::kString) fail("a typed primitive of type " + std::to_string(primitive));
          return this->primitive(primitive);
        }
        // Keeps the id only, as its object may not have been read yet.
        case nrbf::kMemberReference: return {NrbfValue::Kind::reference, i32()};
        case nrbf::kObjectNull: return {};
        case nrbf::kObjectNullMultiple256:
        case nrbf::kObjectNullMultiple: fail("a run of nulls outside an array at byte " + std::to_string(at));
        case nrbf::kMessageEnd: fail("the end record comes inside an object at byte " + std::to_string(at));
        case nrbf::kSerializationHeader: fail("a second header record at byte " + std::to_string(at));
        case nrbf::kSystemClassWithMembers:
        case nrbf::kClassWithMembers: fail("a class record without member types at byte " + std::to_string(at));
        default: fail("unknown record type " + hexByte(type) + " at byte " + std::to_string(at));
      }
    }
  }

  // The cast back to 32 bits loses nothing, since reference values come from i32.
  void checkReferences() const {
    for (const NrbfObject& object : doc_.objects)
      for (const NrbfValue& value : object.values)
        if (value.kind == NrbfValue::Kind::reference && !doc_.objectsById.count(static_cast<int32_t>(value.number)))
          fail("a reference to object " + std::to_string(value.number) + ", which the stream does not hold");
  }

  const uint8_t* data_;
  size_t size_;
  // Never greater than size_: each advance follows a check of the bytes left.
  size_t pos_ = 0;
  NrbfDocument& doc_;
  // Member values and record elements charged so far by spendValues, for the whole stream and not
  // per object.
  size_t valueCount_ = 0;
  std::deque<ClassLayout> layouts_;
  // Object id of the first instance that carried the metadata, mapped to its index in the
  // document's classes and in layouts_.
  std::unordered_map<int32_t, size_t> classByObjectId_;
};
}  // namespace

// The parser fills the local document through a reference; when it throws, the caller gets no
// half-read document.
NrbfDocument NrbfDocument::parse(const uint8_t* data, size_t size) {
  NrbfDocument document;
  Parser(data, size, document).parseStream();
  return document;
}

// parse has checked that the root id exists. On a document not filled by parse, the at call throws
// std::out_of_range.
const NrbfObject& NrbfDocument::root() const { return objects[objectsById.at(rootId)]; }

// Follows one reference at most and never looks inside the object found, so two objects that refer
// to each other cause no loop.
const NrbfObject* NrbfDocument::resolve(const NrbfValue& value) const {
  switch (value.kind) {
    case NrbfValue::Kind::null: return nullptr;
    case NrbfValue::Kind::object: return &objects[static_cast<size_t>(value.number)];
    case NrbfValue::Kind::reference: {
      auto it = objectsById.find(static_cast<int32_t>(value.number));
      if (it == objectsById.end())
        throw SaveFileError("a reference to object " + std::to_string(value.number) + ", which the stream does not hold");
      return &objects[it->second];
    }
    default: throw SaveFileError("a primitive where an object was expected");
  }
}

// Compares names one after another. The pointer returned points into the instance's own values and
// holds only while that vector is unchanged.
const NrbfValue* NrbfDocument::member(const NrbfObject& instance, const std::string& name) const {
  if (instance.kind != NrbfObject::Kind::instance) return nullptr;
  const NrbfClass& cls = classOf(instance);
  for (size_t i = 0; i < cls.memberNames.size() && i < instance.values.size(); ++i)
    if (cls.memberNames[i] == name) return &instance.values[i];
  return nullptr;
}
