// The save file's exact layout, reading files of other shapes, and the 1.1-to-1.2 migration.
#include <algorithm>

#include "progress/file_reader.h"
#include "progress/file_saver.h"
#include "progress/nrbf_writer.h"
#include "progress/save_game_migrator12.h"
#include "progress_fixture.h"
#include "stream_bytes.h"

namespace {
// The root record "SaveGameData" with ObjectId 1, assembled from the member table.
StreamBytes& rootRecord(StreamBytes& s) {
  // Each entry pairs a member name with its NRBF type: 0 primitive, 1 string, 4 class, 6 string
  // array. The table's order is also the order of the values that FreshSaveGameLayout appends.
  struct M {
    const char* name;
    int type;
  };
  const M members[] = {{"fps", 4}, {"coins", 0}, {"soundsEnabled", 0}, {"musicEnabled", 0},
                       {"colorblindModeEnabled", 0}, {"didShowDifficultyExplanation", 0},
                       {"didShowPropelhatExplanation", 0}, {"languageId", 0}, {"buildNumber", 0},
                       {"completedLevels", 4}, {"recentlyCompletedLevelId", 1},
                       {"recentlyCompletedLevelRatingBefore", 4}, {"focusedRegionId", 1}, {"unlockedAirplaneIds", 6},
                       {"selectedLightAirplaneId", 1}, {"selectedHeavyAirplaneId", 1}, {"completedContracts", 6},
                       {"lastFulfilledDailyContract", 4}, {"lastCompletedDailyContract", 4}, {"airportName", 1},
                       {"airportLevel", 0}, {"airportPoints", 0}, {"airportLevelAnimated", 0},
                       {"passengersTransported", 0}, {"upgradeXmasWorldDisplayed", 0},
                       {"upgradeWinterMetroWorldDisplayed", 0}, {"upgradeArmyWorldDisplayed", 0},
                       {"upgradeDidMigrateTo12Contracts", 0}, {"upgradeDidUnlockBadges", 0},
                       {"orientationLock", 0}};
  // Record 0x05 carries the class with its members: object id 1, name, then the count, which must
  // equal the table's 30 entries. Names, type bytes and type details follow as three separate
  // runs, hence two loops over one table.
  s.u8(0x05).i32(1).str("SaveGameData").i32(30);
  for (const M& m : members) s.str(m.name);
  for (const M& m : members) s.u8(m.type);
  // Strings and string arrays have no type details and are passed over here. The run starts with
  // fps as a class of library 2, coins as Int32 (8) and five booleans (1), soundsEnabled to
  // didShowPropelhatExplanation.
  s.str("FPSSetting").i32(2).u8(8);
  for (int i = 0; i < 5; ++i) s.u8(1);
  // Now languageId and buildNumber, the level array, the earlier rating and the two dates, each
  // class name followed by library id 2.
  s.u8(8).u8(8).str("LevelSaveData[]").i32(2).str("LevelRating").i32(2).str("Date").i32(2).str("Date").i32(2);
  // Four Int32 details cover airportLevel to passengersTransported; the six booleans after them
  // cover upgradeXmasWorldDisplayed to orientationLock.
  for (int i = 0; i < 4; ++i) s.u8(8);
  for (int i = 0; i < 6; ++i) s.u8(1);
  // The last 2 is the library of SaveGameData itself. Member values must be appended directly
  // after it.
  return s.i32(2);
}

// Supplies the bytes that reach the disk, for comparison with streams built by hand. Tests that go
// the other way write their stream before the first getSaveGame call, because that call loads the
// file.
class SaveFileFormatTest : public ProgressTest {
 protected:
  // EXPECT is needed here, since GoogleTest's ASSERT macros do not compile in a function that
  // returns a value.
  std::vector<uint8_t> savedBytes(const SaveGame& saveGame) {
    EXPECT_TRUE(FileSaver::save(savePath(), saveGame));
    return readBytes(savePath());
  }
  // Drops what follows the stream, such as the zero padding; length must not exceed the file's
  // size, as the end iterator is computed unchecked.
  static std::vector<uint8_t> streamOf(const std::vector<uint8_t>& file, size_t length) {
    return {file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)};
  }
};

TEST_F(SaveFileFormatTest, EveryFileBeginsWithTheHeaderLibraryAndRootRecord) {
  std::vector<uint8_t> file = savedBytes(handler.getSaveGame());
  // The header takes 17 bytes: record 0x00, root id 1, header id -1, version 1.0. The library
  // record adds 0x0C, id 2 and the name's length 0x46 = 70, so the name fills bytes 23 to 92 and
  // the root starts at 93.
  const std::vector<uint8_t> prefix = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x0C, 2, 0, 0, 0, 0x46};
  ASSERT_GT(file.size(), prefix.size() + 70);
  EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), file.begin()));
  std::string library(file.begin() + 23, file.begin() + 93);
  EXPECT_EQ(library, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  // This 0x0C is the length of "SaveGameData", not a library record, and 0x1E is the count of 30
  // members.
  const std::vector<uint8_t> root = {0x05, 1, 0, 0, 0, 0x0C, 'S', 'a', 'v', 'e', 'G', 'a', 'm', 'e', 'D', 'a', 't', 'a',
                                     0x1E, 0, 0, 0, 0x03, 'f', 'p', 's'};
  EXPECT_TRUE(std::equal(root.begin(), root.end(), file.begin() + 93));
}

// The fresh save game, byte for byte: no levels, the two default airplanes, no contracts.
TEST_F(SaveFileFormatTest, FreshSaveGameLayout) {
  std::vector<uint8_t> file = savedBytes(handler.getSaveGame());
  StreamBytes s;
  s.header().binaryLibrary();
  rootRecord(s);
  // Values follow in table order. Enums and other value types carry negative ids from the same
  // counter, which starts at 3 because the root has 1 and the library 2. The 42 falls in the
  // languageId column.
  s.enumRecord(-3, "FPSSetting", 30).i32(0).u8(1).u8(1).u8(0).u8(0).u8(0).i32(42).i32(0);
  // An array member gets its id here but only a reference is written; the contents come after the
  // root. Nulls spend no id, so the rating takes 5 straight after array 4.
  s.ref(4).null().enumRecord(-5, "LevelRating", 0).null().ref(6);
  s.string(7, "light-1").string(8, "heavy-1").ref(9);
  // The first date brings its class description under id 10; the second names that id and adds
  // just its three numbers.
  s.dateRecord(-10, 0, 0, 0).classWithId(-11, -10).i32(0).i32(0).i32(0);
  s.string(12, "").i32(1).i32(0).i32(0).i32(0).u8(1).u8(1).u8(0).u8(1).u8(0).u8(0);
  // Arrays follow the root in the order their ids were handed out: 4, 6, 9.
  s.u8(0x07).i32(4).u8(0).i32(1).i32(0).u8(4).str("LevelSaveData").i32(2);  // completedLevels: empty BinaryArray
  s.u8(0x11).i32(6).i32(2).ref(7).ref(8);                                     // the equipped ids, by reference
  s.u8(0x11).i32(9).i32(0);
  s.end();
  ASSERT_EQ(file.size(), 10000u);
  EXPECT_EQ(streamOf(file, s.bytes.size()), s.bytes);
  EXPECT_TRUE(std::all_of(file.begin() + static_cast<std::ptrdiff_t>(s.bytes.size()), file.end(),
                          [](uint8_t b) { return b == 0; }))
      << "zero padding up to the buffer's capacity";
}

// Level elements: the first with its class record, the others by id; a level id written in the root is
// referred to, and the counter still advances.
TEST_F(SaveFileFormatTest, LevelElementsAndRepeatedIds) {
  SaveGame& g = handler.getSaveGame();
  // Passing false leaves the recent level unset, so the root holds only a-2 from the next call.
  // That string takes id 5, where the fresh layout had a null, and every later id moves up by one.
  g.setLevelRating(level(0), LevelRating::hat1, false);
  g.setLevelRating(level(1), LevelRating::hat2, true);
  g.lastFulfilledDailyContract = {9, 3, 2024};
  std::vector<uint8_t> file = savedBytes(g);
  StreamBytes tail;
  tail.dateRecord(-11, 9, 3, 2024).classWithId(-12, -11).i32(0).i32(0).i32(0);
  tail.string(13, "").i32(1).i32(0).i32(0).i32(0).u8(1).u8(1).u8(0).u8(1).u8(0).u8(0);
  tail.u8(0x07).i32(4).u8(0).i32(1).i32(2).u8(4).str("LevelSaveData").i32(2);
  // Here the type run is string, primitive, and the single detail 8 belongs to rating.
  tail.u8(0x05).i32(-14).str("LevelSaveData").i32(2).str("levelId").str("rating").u8(1).u8(0).u8(8).i32(2);
  tail.string(15, "a-1").i32(1);
  // Id 16 follows class 14 and string 15. The level id a-2 already stands in the root as string 5,
  // so a reference replaces the text.
  tail.classWithId(-16, -14).ref(5).i32(2);
  tail.u8(0x11).i32(7).i32(2).ref(8).ref(9);
  tail.u8(0x11).i32(10).i32(0).end();
  // Searching for a fragment keeps the test independent of the bytes before the dates, which the
  // fresh layout already pins.
  auto at = std::search(file.begin(), file.end(), tail.bytes.begin(), tail.bytes.end());
  ASSERT_NE(at, file.end()) << "the dates, the airport and the arrays as the id rules give them";
  StreamBytes middle;
  middle.ref(4).string(5, "a-2").enumRecord(-6, "LevelRating", 0).null().ref(7).string(8, "light-1");
  EXPECT_NE(std::search(file.begin(), file.end(), middle.bytes.begin(), middle.bytes.end()), file.end());
}

TEST_F(SaveFileFormatTest, ARepeatedStringSpendsAnIdUnlessItWasTheLastOne) {
  NrbfWriter out(16);
  out.string(std::string("x"));  // id 3
  out.string(std::string("x"));  // the same string again: a reference, no id spent
  out.string(std::string("y"));  // id 4
  out.string(std::string("x"));  // a reference that spends 5
  out.string(std::string("z"));  // id 6
  std::vector<uint8_t> bytes = std::move(out).finish();
  StreamBytes expected;
  expected.string(3, "x").ref(3).string(4, "y").ref(3).string(6, "z");
  EXPECT_EQ(streamOf(bytes, expected.bytes.size()), expected.bytes);
  // Strings of one character take 7 bytes and references 5, so the records need 7 + 5 + 7 + 5 + 7
  // = 31: more than 16, within 32.
  EXPECT_EQ(bytes.size(), 32u) << "16 bytes of capacity, doubled once";
}

TEST_F(SaveFileFormatTest, ReadsMembersByNameInAnyOrderAndSkipsUnknownOnes) {
  StreamBytes s;
  s.header().binaryLibrary();
  s.u8(0x05).i32(1).str("SaveGameData").i32(5);
  // legacyScore sits between known members, so the reader must consume its eight bytes correctly
  // or everything after it shifts.
  s.str("airportName").str("coins").str("legacyScore").str("unlockedAirplaneIds").str("completedLevels");
  s.u8(1).u8(0).u8(0).u8(6).u8(4);
  s.u8(8).u8(9).str("LevelSaveData[]").i32(2).i32(2);  // Int32, Int64, the array's class; the library
  s.string(3, "Tegel").i32(77).i32(1234).i32(0).ref(20).ref(21);  // coins, legacyScore as Int64, forward references
  // Record 0x0D stands for a run of nulls: one string and a run of two fill the three slots.
  s.u8(0x11).i32(20).i32(3).string(22, "heavy-2").u8(0x0D).u8(2);
  s.u8(0x07).i32(21).u8(0).i32(1).i32(1).u8(4).str("LevelSaveData").i32(2);
  // The element's members are swapped too, rating before levelId, so nested classes must also be
  // matched by name.
  s.u8(0x05).i32(-23).str("LevelSaveData").i32(2).str("rating").str("levelId").u8(0).u8(1).u8(8).i32(2);
  s.i32(2).string(24, "a-3").end();
  writeBytes(savePath(), s.bytes);

  SaveGame& g = handler.getSaveGame();
  EXPECT_EQ(g.fpsSetting, FPSSetting::fps30) << "no fps member";
  EXPECT_EQ(g.language, kLanguageUnknown) << "no languageId member";
  EXPECT_EQ(g.airportName, "Tegel");
  EXPECT_EQ(g.coins, 77);
  EXPECT_EQ(g.getLevelRating(level(2)), LevelRating::hat2);
  // Airplanes from the file keep their place at the front; default models missing from it are
  // appended.
  EXPECT_EQ(g.unlockedAirplanes,
            (std::vector<const AirplaneInfo*>{airplane("heavy-2"), airplane("light-1"), airplane("heavy-1")}));
  EXPECT_EQ(log.count("Unknown airplane id: "), 2) << "the two null elements";
}

TEST_F(SaveFileFormatTest, UnknownIdsAreDroppedWithTheirMessage) {
  // Building SaveGameData directly allows ids that no catalogue object has, which a SaveGame
  // holding pointers could not express.
  SaveGameData data;
  data.completedLevels = {{LevelSaveData{"a-1", 3}, LevelSaveData{"gone", 2}, LevelSaveData{"a-4", 1}}};
  data.unlockedAirplaneIds = {{"heavy-2", "jumbo"}};
  data.completedContracts = {{"rich", "old-contract"}};
  data.recentlyCompletedLevelId = "gone";
  data.focusedRegionId = "nowhere";
  data.selectedLightAirplaneId = "jumbo";
  data.selectedHeavyAirplaneId = "light-2";  // a model of the other class does not fit the slot
  data.fps = 60;
  data.languageId = 15;
  std::vector<uint8_t> file = data.toFile();
  writeBytes(savePath(), file);

  SaveGame& g = handler.getSaveGame();
  // The unknown entry sat in the middle; the levels around it keep their order.
  ASSERT_EQ(g.completedLevels.size(), 2u);
  EXPECT_EQ(g.completedLevels[0].level, level(0));
  EXPECT_EQ(g.completedLevels[1].level, level(3));
  EXPECT_TRUE(log.contains("Unknown level id: gone"));
  EXPECT_TRUE(log.contains("Unknown airplane id: jumbo"));
  EXPECT_TRUE(log.contains("Unknown contract id: old-contract"));
  EXPECT_EQ(g.completedContracts, (std::vector<const Contract*>{contract("rich")}));
  EXPECT_EQ(g.recentlyCompletedLevel, nullptr);
  EXPECT_EQ(g.focusedRegion, nullptr);
  EXPECT_EQ(g.selectedLightAirplane, airplane("light-1"));
  EXPECT_EQ(g.selectedHeavyAirplane, airplane("heavy-1"));
  EXPECT_EQ(g.fpsSetting, FPSSetting::fps60);
  EXPECT_EQ(g.language, 15);
  EXPECT_EQ(log.count("Unknown"), 3) << "unknown recent level, region and equipped ids pass silently";
}

TEST_F(SaveFileFormatTest, AStreamOverTenThousandBytesDoublesTheFile) {
  SaveGame& g = handler.getSaveGame();
  // The name alone takes 8900 bytes and the rest of the stream more than 1100, just enough to pass
  // 10000.
  g.airportName = std::string(8900, 'x');
  std::vector<uint8_t> file = savedBytes(g);
  ASSERT_EQ(file.size(), 20000u);
  // The stream ends in a nonzero end record, so the last nonzero byte marks its end; counting from
  // rend turns the position into a length.
  auto lastByte = std::find_if(file.rbegin(), file.rend(), [](uint8_t b) { return b != 0; });
  size_t streamEnd = static_cast<size_t>(file.rend() - lastByte);
  EXPECT_GT(streamEnd, 10000u);
  EXPECT_LT(streamEnd, 10100u);
  // Discards the save game in memory, so g must not be used afterwards and the next call reads the
  // file.
  handler.clearState();
  EXPECT_EQ(handler.getSaveGame().airportName, std::string(8900, 'x'));
  EXPECT_FALSE(log.contains("Couldn't read file: " + savePath()));
}

TEST_F(SaveFileFormatTest, WriteReadWriteGivesIdenticalBytesForARichSave) {
  // At 136 characters the id passes 127, so its length prefix needs two bytes: 0x88 0x01.
  LevelInfo& longId = catalogue->addLevel(std::string(130, 'L') + "-final");
  SaveGameHandler rich(catalogue, device);
  SaveGame& g = rich.getSaveGame();
  // Even a rating of none creates a completed level entry, checked below through front().
  g.setLevelRating(&longId, LevelRating::none, false);
  const LevelRating ratings[] = {LevelRating::hat1, LevelRating::hat2, LevelRating::hat3, LevelRating::hat4};
  for (int i = 0; i < 4; ++i) g.setLevelRating(level(i), ratings[i], i == 3);
  g.setFocusedRegion(region(1));
  // Text beyond ASCII takes more bytes than characters, and the prefix counts bytes.
  g.setAirportName("Flughafen Zürich ✈ 東京国際空港 " + std::string(120, '#'));
  g.unlockAirplane(airplane("heavy-2"));
  g.selectAirplane(airplane("heavy-2"));
  g.markContractAsCompleted(contract("rich"));
  g.markContractAsCompleted(contract("early-adopters"));
  g.lastFulfilledDailyContract = {9, 3, 2024};
  g.lastCompletedDailyContract = {8, 3, 2024};
  // Plain fields are set after the method calls, so these values hold whatever the calls changed.
  g.coins = 1234567;
  g.passengersTransported = 999;
  g.airportLevel = 3;
  g.airportPoints = 17;
  g.airportLevelAnimated = 2;
  g.buildNumber = 1207;
  g.fpsSetting = FPSSetting::fps120;
  g.language = 22;
  g.upgradeArmyWorldDisplayed = g.upgradeDidUnlockBadges = g.colorblindModeEnabled = g.orientationLock = true;
  g.didShowPropelhatExplanation = true;
  std::vector<uint8_t> first = savedBytes(g);
  // Must be taken before clearState destroys g.
  SaveGameData written = FileSaver::serializeSaveGame(g);

  rich.clearState();  // g is gone; the next save game comes from the file
  SaveGame& reread = rich.getSaveGame();
  EXPECT_EQ(reread.getLevelRating(level(3)), LevelRating::hat4);
  EXPECT_EQ(reread.completedLevels.front().level, &longId);
  // Equal data shows that reading lost nothing; equal bytes below also cover ids, references and
  // padding.
  EXPECT_EQ(FileSaver::serializeSaveGame(reread), written);
  EXPECT_EQ(savedBytes(reread), first);
}

TEST_F(SaveFileFormatTest, MigrationFromVersion11RecomputesTheAirportLevel) {
  SaveGameData old;
  old.airportLevel = 3;
  old.airportPoints = 100;
  old.completedContracts = {{"early-adopters"}};
  old.coins = 600;  // fulfils "rich" (500 coins), which the migration then collects
  // This flag alone decides whether the migration runs; a fresh save is written with it set to
  // true.
  old.upgradeDidMigrateTo12Contracts = false;
  writeBytes(savePath(), old.toFile());

  SaveGame& g = handler.getSaveGame();
  // oldTotal 150 + 500 + 100 = 750, old contract points 50, new 80: 780 more on the kept 100, from level 1:
  // 880 − 100 − 200 leaves 580 at the top level 3; then "rich" adds its 30.
  EXPECT_EQ(g.airportLevel, 3);
  // The 780 is the old total 750 with contract points exchanged: 750 - 50 + 80. Then 580 + 30 =
  // 610, kept whole because the top level has no threshold to subtract.
  EXPECT_EQ(g.airportPoints, 610);
  EXPECT_EQ(g.completedContracts, (std::vector<const Contract*>{contract("early-adopters"), contract("rich")}));
  EXPECT_EQ(g.airportLevelAnimated, 3) << "no level-up is shown for the migration";
  EXPECT_TRUE(g.didShowDifficultyExplanation);
  EXPECT_TRUE(g.upgradeDidMigrateTo12Contracts);
  EXPECT_TRUE(g.needsSave);

  // A wrong level is planted on purpose: a second run would recompute it, while the flag set by
  // the first makes the call return early.
  g.airportLevel = 1;
  SaveGameMigrator12::handleUpgrade11to12(g, handler);
  EXPECT_EQ(g.airportLevel, 1) << "runs once";
  // Level 7 is the last with a requirement in the old table; 8 gives 0.
  EXPECT_EQ(SaveGameMigrator12::pointsRequired11(7), 100000);
  EXPECT_EQ(SaveGameMigrator12::pointsRequired11(8), 0);
}
}  // namespace
