/*
 * Converts a SaveGameData to the save file's binary stream and back. For writing, static class
 * layouts declare the member names and types, and toFile then emits bare values in exactly the
 * layout's order, leaving references where arrays belong and writing the arrays themselves after
 * the root. For reading, the whole stream is first parsed into a document, from which MemberReader
 * fetches each member by name, so order does not matter there and a missing member becomes zero,
 * false or null. A new member therefore needs its place in the layout, the same place in toFile,
 * and the same name in fromFile.
 */
#include "progress/save_game_data.h"

#include <limits>

#include "progress/nrbf_reader.h"
#include "progress/nrbf_records.h"
#include "progress/nrbf_writer.h"

namespace {
constexpr size_t kInitialCapacity = 10000;
const char* const kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

using Member = NrbfWriter::Member;
// The helpers fill a Member's four parts: name, kind of type, primitive code and class name. The
// last two stay 0 or empty where the kind has no use for them.
Member primitive(const char* name, uint8_t type) { return {name, nrbf::kPrimitiveType, type, ""}; }
Member integer(const char* name) { return primitive(name, nrbf::kInt32); }
Member flag(const char* name) { return primitive(name, nrbf::kBoolean); }
Member text(const char* name) { return {name, nrbf::kStringType, 0, ""}; }
Member strings(const char* name) { return {name, nrbf::kStringArrayType, 0, ""}; }
Member record(const char* name, const char* className) { return {name, nrbf::kClassType, 0, className}; }

// The member values in the stream carry no names, so this order is what ties each value to its
// member. Swapping two entries of the same type here but not in toFile would raise no error and
// silently exchange their values on the next load.
const NrbfWriter::ClassLayout& saveGameDataLayout() {
  static const NrbfWriter::ClassLayout layout{
      "SaveGameData",
      {record("fps", "FPSSetting"), integer("coins"), flag("soundsEnabled"), flag("musicEnabled"),
       flag("colorblindModeEnabled"), flag("didShowDifficultyExplanation"), flag("didShowPropelhatExplanation"),
       integer("languageId"), integer("buildNumber"), record("completedLevels", "LevelSaveData[]"),
       text("recentlyCompletedLevelId"), record("recentlyCompletedLevelRatingBefore", "LevelRating"),
       text("focusedRegionId"), strings("unlockedAirplaneIds"), text("selectedLightAirplaneId"),
       text("selectedHeavyAirplaneId"), strings("completedContracts"), record("lastFulfilledDailyContract", "Date"),
       record("lastCompletedDailyContract", "Date"), text("airportName"), integer("airportLevel"),
       integer("airportPoints"), integer("airportLevelAnimated"), integer("passengersTransported"),
       flag("upgradeXmasWorldDisplayed"), flag("upgradeWinterMetroWorldDisplayed"), flag("upgradeArmyWorldDisplayed"),
       flag("upgradeDidMigrateTo12Contracts"), flag("upgradeDidUnlockBadges"), flag("orientationLock")}};
  return layout;
}

// An enumeration is stored as a record whose one integer member is value__, the name
// MemberReader::enumeration looks up.
const NrbfWriter::ClassLayout kFpsSetting{"FPSSetting", {integer("value__")}};
const NrbfWriter::ClassLayout kLevelRating{"LevelRating", {integer("value__")}};
const NrbfWriter::ClassLayout kDate{"Date", {integer("day"), integer("month"), integer("year")}};
// The rating is a bare integer here, unlike the root's recentlyCompletedLevelRatingBefore, which
// is a nested LevelRating record.
const NrbfWriter::ClassLayout kLevelSaveData{"LevelSaveData", {text("levelId"), integer("rating")}};

// Writes the record inline, at the point where the owner's member value is due. The layout must
// have exactly one integer member, because exactly one value follows.
void enumValue(NrbfWriter& out, const NrbfWriter::ClassLayout& layout, int32_t value) {
  out.classRecord(out.nextValueRecordId(), layout);
  out.int32(value);
}

void date(NrbfWriter& out, const DateSaveData& date) {
  out.classRecord(out.nextValueRecordId(), kDate);
  out.int32(date.day);
  out.int32(date.month);
  out.int32(date.year);
}

// Runs of nulls in the shortest form; anything else through `element`.
template <class Element, class Write>
void elements(NrbfWriter& out, const std::vector<std::optional<Element>>& items, Write element) {
  // Nulls are only counted until a real item or the end forces them out. For {null, null, "a",
  // null} the calls are nulls(2), element("a"), nulls(1). With nothing pending the count passed is
  // 0, so {"a", "b"} makes three calls of nulls(0).
  size_t nulls = 0;
  for (const auto& item : items) {
    if (!item) {
      ++nulls;
      continue;
    }
    out.nulls(nulls);
    nulls = 0;
    element(*item);
  }
  // The array's declared length includes its nulls, so a trailing run has to be written too, or
  // the array would come up short.
  out.nulls(nulls);
}

// Reads members of the root and of its nested records, naming the member in every error.
class MemberReader {
 public:
  MemberReader(const NrbfDocument& document) : doc_(document) {}

  const NrbfValue* find(const NrbfObject& object, const char* name) const { return doc_.member(object, name); }

  // A missing member and a stored null both read as 0, while a value of another kind is an error.
  int32_t int32(const NrbfObject& object, const char* name) const {
    const NrbfValue* value = find(object, name);
    if (!value || value->kind == NrbfValue::Kind::null) return 0;
    if (value->kind != NrbfValue::Kind::integer) fail(name, "expected an integer");
    // The parsed number can be wider than the member, so it is checked before the cast: 2147483647
    // passes, 2147483648 is refused instead of wrapping to a negative value.
    if (value->number < std::numeric_limits<int32_t>::min() || value->number > std::numeric_limits<int32_t>::max())
      fail(name, std::to_string(value->number) + " does not fit in 32 bits");
    return static_cast<int32_t>(value->number);
  }

  // There is no conversion from numbers: a stored integer 1 is refused, not read as true.
  bool boolean(const NrbfObject& object, const char* name) const {
    const NrbfValue* value = find(object, name);
    if (!value || value->kind == NrbfValue::Kind::null) return false;
    if (value->kind != NrbfValue::Kind::boolean) fail(name, "expected true or false");
    return value->number != 0;
  }

  // An enumeration value: a record with one member value__ (or, leniently, a bare integer).
  int32_t enumeration(const NrbfObject& object, const char* name) const {
    const NrbfValue* value = find(object, name);
    if (!value || value->kind == NrbfValue::Kind::null) return 0;
    // Going through int32 applies the same 32-bit range check to the bare form.
    if (value->kind == NrbfValue::Kind::integer) return int32(object, name);
    const NrbfObject& nested = instance(*value, name);
    // Errors from here name value__ and not the outer member. A record without value__ reads as 0.
    return int32(nested, "value__");
  }

  // A missing or null date becomes 0/0/0. The three numbers are only checked to fit 32 bits, not
  // to form a calendar date.
  DateSaveData date(const NrbfObject& object, const char* name) const {
    const NrbfValue* value = find(object, name);
    if (!value || value->kind == NrbfValue::Kind::null) return {};
    const NrbfObject& nested = instance(*value, name);
    return {int32(nested, "day"), int32(nested, "month"), int32(nested, "year")};
  }

  std::optional<std::string> string(const NrbfObject& object, const char* name) const {
    const NrbfValue* value = find(object, name);
    if (!value) return std::nullopt;
    return stringValue(*value, name);
  }

  // A missing or null array gives no value, which stays distinct from an array of length zero.
  // Null elements keep their positions, so writing the result again reproduces the same list.
  StringArray stringArray(const NrbfObject& object, const char* name) const {
    const NrbfObject* array = arrayOf(object, name);
    if (!array) return std::nullopt;
    std::vector<std::optional<std::string>> items;
    items.reserve(array->values.size());
    for (const NrbfValue& element : array->values) items.push_back(stringValue(element, name));
    return items;
  }

  std::optional<std::vector<std::optional<LevelSaveData>>> levels(const NrbfObject& object, const char* name) const {
    const NrbfObject* array = arrayOf(object, name);
    if (!array) return std::nullopt;
    std::vector<std::optional<LevelSaveData>> items;
    items.reserve(array->values.size());
    for (const NrbfValue& element : array->values) {
      // Nulls must be caught before instance(), which would reject them. They are kept as empty
      // entries so that the count and order match the stream.
      if (element.kind == NrbfValue::Kind::null) {
        items.emplace_back();
        continue;
      }
      const NrbfObject& level = instance(element, name);
      items.push_back(LevelSaveData{string(level, "levelId"), int32(level, "rating")});
    }
    return items;
  }

 private:
  // Being noreturn, it lets callers use the value right after their check without an else branch.
  // The text reads like "member coins: expected an integer".
  [[noreturn]] static void fail(const char* member, const std::string& problem) {
    throw SaveFileError(std::string("member ") + member + ": " + problem);
  }

  // Primitives are refused before resolve is asked to follow the value. A null result means there
  // is no object: stringValue and arrayOf hand that on as null, instance treats it as an error.
  const NrbfObject* object(const NrbfValue& value, const char* name) const {
    if (value.kind != NrbfValue::Kind::reference && value.kind != NrbfValue::Kind::object && value.kind != NrbfValue::Kind::null)
      fail(name, "expected a record, found a primitive");
    return doc_.resolve(value);
  }

  // For places where a record is required. Callers that accept null (enumeration, date, levels)
  // test for it first.
  const NrbfObject& instance(const NrbfValue& value, const char* name) const {
    const NrbfObject* found = object(value, name);
    if (!found || found->kind != NrbfObject::Kind::instance) fail(name, "expected a class record");
    return *found;
  }

  std::optional<std::string> stringValue(const NrbfValue& value, const char* name) const {
    const NrbfObject* found = object(value, name);
    if (!found) return std::nullopt;
    if (found->kind != NrbfObject::Kind::string) fail(name, "expected a string");
    return found->text;
  }

  // Null covers both a missing member and a stored null, so stringArray and levels need just one
  // test.
  const NrbfObject* arrayOf(const NrbfObject& owner, const char* name) const {
    const NrbfValue* value = find(owner, name);
    if (!value) return nullptr;
    const NrbfObject* found = object(*value, name);
    if (found && found->kind != NrbfObject::Kind::array) fail(name, "expected an array");
    return found;
  }

  // Held by reference, so the document must outlive the reader.
  const NrbfDocument& doc_;
};
}  // namespace

std::vector<uint8_t> SaveGameData::toFile() const {
  NrbfWriter out(kInitialCapacity);
  out.header();
  out.binaryLibrary(kLibraryName);
  out.classRecord(NrbfWriter::kRootId, saveGameDataLayout());

  // Arrays are written after the root, in the order the root refers to them; their ids are taken on reference.
  auto arrayMember = [&out](bool present) -> int32_t {
    // The choice made here must match the one made when the arrays are written. If only the
    // airplane list is null, the levels take the first array id and the contracts the second, with
    // a null in between. The 0 returned for an absent array is not used, since its body is skipped
    // as well.
    if (!present) {
      out.null();
      return 0;
    }
    int32_t id = out.nextArrayId();
    out.reference(id);
    return id;
  };

  // From here to orientationLock there is one write per entry of saveGameDataLayout, in its order.
  // Enumerations and dates go inline as nested records, arrays only as a reference or null.
  enumValue(out, kFpsSetting, fps);
  out.int32(coins);
  out.boolean(soundsEnabled);
  out.boolean(musicEnabled);
  out.boolean(colorblindModeEnabled);
  out.boolean(didShowDifficultyExplanation);
  out.boolean(didShowPropelhatExplanation);
  out.int32(languageId);
  out.int32(buildNumber);
  int32_t levelsId = arrayMember(completedLevels.has_value());
  out.string(recentlyCompletedLevelId);
  enumValue(out, kLevelRating, recentlyCompletedLevelRatingBefore);
  out.string(focusedRegionId);
  int32_t airplanesId = arrayMember(unlockedAirplaneIds.has_value());
  out.string(selectedLightAirplaneId);
  out.string(selectedHeavyAirplaneId);
  int32_t contractsId = arrayMember(completedContracts.has_value());
  date(out, lastFulfilledDailyContract);
  date(out, lastCompletedDailyContract);
  out.string(airportName);
  out.int32(airportLevel);
  out.int32(airportPoints);
  out.int32(airportLevelAnimated);
  out.int32(passengersTransported);
  out.boolean(upgradeXmasWorldDisplayed);
  out.boolean(upgradeWinterMetroWorldDisplayed);
  out.boolean(upgradeArmyWorldDisplayed);
  out.boolean(upgradeDidMigrateTo12Contracts);
  out.boolean(upgradeDidUnlockBadges);
  out.boolean(orientationLock);

  // The bodies follow in the order their ids were taken: levels, airplanes, contracts. The length
  // counts null entries as well, matching what elements() writes.
  if (completedLevels) {
    out.binaryArrayOfClass(levelsId, static_cast<int32_t>(completedLevels->size()), "LevelSaveData");
    elements(out, *completedLevels, [&out](const LevelSaveData& level) {
      out.classRecord(out.nextValueRecordId(), kLevelSaveData);
      out.string(level.levelId);
      out.int32(level.rating);
    });
  }
  auto stringArray = [&out](int32_t id, const StringArray& items) {
    // Only an absent array is skipped. An empty one was referenced from the root, so its record
    // must follow, with length 0.
    if (!items) return;
    out.arraySingleString(id, static_cast<int32_t>(items->size()));
    elements(out, *items, [&out](const std::string& text) { out.string(text); });
  };
  stringArray(airplanesId, unlockedAirplaneIds);
  stringArray(contractsId, completedContracts);
  out.end();
  // finish is called on the writer as an rvalue, so this has to be its last use.
  return std::move(out).finish();
}

SaveGameData SaveGameData::fromFile(const uint8_t* data, size_t size) {
  NrbfDocument document = NrbfDocument::parse(data, size);
  // A reference into the document, which therefore has to stay alive until every member has been
  // read.
  const NrbfObject& root = document.root();
  // The kind is checked first because only a class record has a class name to compare.
  if (root.kind != NrbfObject::Kind::instance) throw SaveFileError("the root object is not a class record");
  const std::string& className = document.classOf(root).name;
  if (className != "SaveGameData") throw SaveFileError("the root is a " + className + ", not a SaveGameData");

  MemberReader in(document);
  // Values are taken as stored: whether an fps, rating or id means anything to the game is not
  // judged here. The first malformed member throws, so the caller gets a complete record or none.
  SaveGameData d;
  d.fps = in.enumeration(root, "fps");
  d.coins = in.int32(root, "coins");
  d.soundsEnabled = in.boolean(root, "soundsEnabled");
  d.musicEnabled = in.boolean(root, "musicEnabled");
  d.colorblindModeEnabled = in.boolean(root, "colorblindModeEnabled");
  d.didShowDifficultyExplanation = in.boolean(root, "didShowDifficultyExplanation");
  d.didShowPropelhatExplanation = in.boolean(root, "didShowPropelhatExplanation");
  d.languageId = in.int32(root, "languageId");
  d.buildNumber = in.int32(root, "buildNumber");
  d.completedLevels = in.levels(root, "completedLevels");
  d.recentlyCompletedLevelId = in.string(root, "recentlyCompletedLevelId");
  d.recentlyCompletedLevelRatingBefore = in.enumeration(root, "recentlyCompletedLevelRatingBefore");
  d.focusedRegionId = in.string(root, "focusedRegionId");
  d.unlockedAirplaneIds = in.stringArray(root, "unlockedAirplaneIds");
  d.selectedLightAirplaneId = in.string(root, "selectedLightAirplaneId");
  d.selectedHeavyAirplaneId = in.string(root, "selectedHeavyAirplaneId");
  d.completedContracts = in.stringArray(root, "completedContracts");
  d.lastFulfilledDailyContract = in.date(root, "lastFulfilledDailyContract");
  d.lastCompletedDailyContract = in.date(root, "lastCompletedDailyContract");
  d.airportName = in.string(root, "airportName");
  d.airportLevel = in.int32(root, "airportLevel");
  d.airportPoints = in.int32(root, "airportPoints");
  d.airportLevelAnimated = in.int32(root, "airportLevelAnimated");
  d.passengersTransported = in.int32(root, "passengersTransported");
  d.upgradeXmasWorldDisplayed = in.boolean(root, "upgradeXmasWorldDisplayed");
  d.upgradeWinterMetroWorldDisplayed = in.boolean(root, "upgradeWinterMetroWorldDisplayed");
  d.upgradeArmyWorldDisplayed = in.boolean(root, "upgradeArmyWorldDisplayed");
  d.upgradeDidMigrateTo12Contracts = in.boolean(root, "upgradeDidMigrateTo12Contracts");
  d.upgradeDidUnlockBadges = in.boolean(root, "upgradeDidUnlockBadges");
  d.orientationLock = in.boolean(root, "orientationLock");
  return d;
}
