// A failed write never costs the old file, an unreadable file is kept aside, and hostile files are rejected.
#include "engine/file_system.h"
#include "progress/file_reader.h"
#include "progress/file_saver.h"
#include "progress_fixture.h"
#include "stream_bytes.h"

namespace {
// The machine's file system, with one fault switched on at a time.
class FaultyFileSystem : public FileSystem {
 public:
  // Each fault breaks one step of saving: writing the new file, or renaming it into place.
  enum class Fault { none, diskFullHalfway, renameFails };
  Fault fault = Fault::none;

  bool writeNewFile(const std::string& path, const uint8_t* data, size_t size, std::string& error) override {
    if (fault != Fault::diskFullHalfway) return FileSystem::writeNewFile(path, data, size, error);
    // Half the data really reaches the disk, 5000 of 10000 bytes for a small save, so the caller
    // has a partial file to clean up. The inner result is dropped, because the call must report
    // failure either way.
    FileSystem::writeNewFile(path, data, size / 2, error);
    error = "cannot write " + path + ": No space left on device";
    return false;
  }
  bool rename(const std::string& from, const std::string& to, std::string& error) override {
    if (fault != Fault::renameFails) return FileSystem::rename(from, to, error);
    // Nothing is moved, so the complete new file still lies at its temporary path and the caller
    // has to remove it.
    error = "cannot rename " + from + ": Input/output error";
    return false;
  }
};

// Runs the handler on the faulty file system. The base class owns the handler, and the constructor
// body runs after fileSystem is built, so the pointer handed over refers to a finished object.
class SaveFileSafetyTest : public ProgressTest {
 protected:
  SaveFileSafetyTest() { handler.setFileSystem(&fileSystem); }
  FaultyFileSystem fileSystem;
};

TEST_F(SaveFileSafetyTest, AFailedWriteLeavesTheOldFileWholeAndTheSaveGameUnsaved) {
  for (auto fault : {FaultyFileSystem::Fault::diskFullHalfway, FaultyFileSystem::Fault::renameFails}) {
    // Both steps are needed for a fresh start. With the first round's 30 coins still in the file
    // or in memory, the second round would end at 60 instead of 30.
    std::filesystem::remove(savePath());
    handler.clearState();
    fileSystem.fault = FaultyFileSystem::Fault::none;
    SaveGame& g = handler.getSaveGame();
    // Passing true saves at once, which creates the good file that the fault must not harm.
    g.addCoins(10, true);
    std::vector<uint8_t> before = readBytes(savePath());
    ASSERT_EQ(before.size(), 10000u);

    fileSystem.fault = fault;
    log.clear();
    // Passing false only marks the change, so the failing write happens in saveIfNeeded, where its
    // result can be checked.
    g.addCoins(20, false);
    EXPECT_FALSE(g.saveIfNeeded());
    EXPECT_TRUE(g.needsSave) << "the change is still unsaved";
    EXPECT_TRUE(log.contains("Couldn't save file: "));
    EXPECT_EQ(readBytes(savePath()), before) << "the old file is untouched";
    EXPECT_FALSE(std::filesystem::exists(FileSystem::temporaryPath(savePath()))) << "no half-written file is left";
    ASSERT_TRUE(handler.saveFailure().has_value()) << "the run reports it on leaving";
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(handler.saveFailure()->rfind("Couldn't save file: ", 0), 0u) << *handler.saveFailure();

    fileSystem.fault = FaultyFileSystem::Fault::none;
    // No new change is made in between: the flag left standing by the failed save is what triggers
    // this write.
    EXPECT_TRUE(g.saveIfNeeded()) << "the next save tries again";
    EXPECT_FALSE(g.needsSave);
    EXPECT_FALSE(handler.saveFailure().has_value()) << "the file holds everything again";
    handler.clearState();
    // Read back from disk: the 10 saved first plus the 20 that failed once.
    EXPECT_EQ(handler.getSaveGame().coins, 30);
  }
}

TEST_F(SaveFileSafetyTest, AnUnreadableFileIsKeptAsideBeforeItIsReplaced) {
  const std::vector<uint8_t> damaged = {'P', 'K', 3, 4, 'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  writeBytes(savePath(), damaged);
  // With number 1 taken, the next file kept aside must become number 2 and leave this one alone.
  writeBytes(savePath() + ".unreadable-1", {'o', 'l', 'd'});  // kept on an earlier day

  SaveGame& g = handler.getSaveGame();
  EXPECT_TRUE(log.contains("Couldn't read file: "));
  EXPECT_EQ(g.coins, 0) << "the game goes on with the default";
  EXPECT_EQ(readBytes(savePath()), damaged) << "reading changes nothing";

  // Keeping the file aside is itself a rename, so this fault stops the save before the damaged
  // file can be replaced.
  fileSystem.fault = FaultyFileSystem::Fault::renameFails;
  g.addCoins(5, true);
  EXPECT_TRUE(g.needsSave);
  EXPECT_EQ(readBytes(savePath()), damaged) << "not overwritten while it cannot be kept aside";

  fileSystem.fault = FaultyFileSystem::Fault::none;
  EXPECT_TRUE(g.saveIfNeeded());
  std::string aside = savePath() + ".unreadable-2";
  EXPECT_EQ(readBytes(aside), damaged);
  EXPECT_EQ(readBytes(savePath() + ".unreadable-1"), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_TRUE(log.contains("Kept the unreadable save file as " + aside));
  // By now the save path holds a readable file. If the handler still took it for unreadable, this
  // save would move it to number 3.
  g.addCoins(1, true);
  EXPECT_FALSE(std::filesystem::exists(savePath() + ".unreadable-3")) << "kept once, not on every save";
  handler.clearState();
  EXPECT_EQ(handler.getSaveGame().coins, 6);
}

// A player who keeps the save elsewhere, through a chain of links, keeps it there: saving and deleting act on the
// file at the end of the chain, and the links stay.
TEST_F(SaveFileSafetyTest, ASaveFileThatIsALinkStaysOne) {
  namespace fs = std::filesystem;
  // The chain is save path, middle.save, kept.save. The first link has a relative target, resolved
  // from the link's own folder, and the second an absolute one, so both kinds are followed.
  // kept.save does not exist until the first save.
  fs::path folder = fs::path(savePath()).parent_path();
  fs::create_directories(folder / "elsewhere");
  fs::create_symlink("elsewhere/middle.save", savePath());
  fs::create_symlink(fs::absolute(folder / "elsewhere/kept.save"), folder / "elsewhere/middle.save");

  SaveGame& g = handler.getSaveGame();
  g.addCoins(5, true);
  // Renaming a new file straight onto the save path would replace the link, so the target must be
  // resolved before writing.
  EXPECT_TRUE(fs::is_symlink(savePath()));
  EXPECT_TRUE(fs::is_symlink(folder / "elsewhere/middle.save"));
  EXPECT_EQ(fs::file_size(folder / "elsewhere/kept.save"), 10000u) << "written at the end of the chain";
  handler.clearState();
  EXPECT_EQ(handler.getSaveGame().coins, 5) << "and read from there";

  EXPECT_TRUE(handler.getSaveGame().deleteFile());
  // exists follows links while is_symlink looks at the link itself, so the two checks tell a
  // removed target from a removed link.
  EXPECT_FALSE(fs::exists(folder / "elsewhere/kept.save"));
  EXPECT_TRUE(fs::is_symlink(savePath())) << "the link waits for the next save";
}

// Separates "no file" from "unreadable file": only the second leaves something worth keeping.
TEST_F(SaveFileSafetyTest, AMissingFileIsNotKeptAside) {
  SaveGame& g = handler.getSaveGame();
  g.addCoins(5, true);
  EXPECT_FALSE(std::filesystem::exists(savePath() + ".unreadable-1"));
  EXPECT_EQ(std::filesystem::file_size(savePath()), 10000u);
}

// One rejected stream. The reason is a fragment that the error message must contain, so a case
// cannot pass by failing at some other check.
struct HostileCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* reason;
};

// Builds each stream by hand, correct up to the one point it tests, so that the reader gets as far
// as the check in question.
std::vector<HostileCase> hostileCases() {
  std::vector<HostileCase> cases;
  auto start = [] {
    StreamBytes s;
    s.header().binaryLibrary();
    return s;
  };
  // A root with one string-array member referring to object 5, then whatever `tail` holds.
  auto rootWithArray = [&](const std::function<void(StreamBytes&)>& tail) {
    StreamBytes s = start();
    // Type 6 makes the member a string array, and the reference to object 5 is resolved by
    // whatever record the tail supplies under that id.
    s.u8(0x05).i32(1).str("SaveGameData").i32(1).str("unlockedAirplaneIds").u8(6).i32(2).ref(5);
    tail(s);
    return s.bytes;
  };

  cases.push_back({"empty", {}, "empty"});
  cases.push_back({"foreign", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}, "header"});
  // No elements follow the count. The expected word "limit" shows that the count itself is
  // refused, before memory is reserved or the data runs out.
  cases.push_back({"string array of two billion",
                   rootWithArray([](StreamBytes& s) { s.u8(0x11).i32(5).i32(2000000000); }), "limit"});
  // Primitive type 17 is null and takes no bytes, so comparing the count with the bytes left would
  // not stop it; the element limit has to.
  cases.push_back({"two billion zero-byte primitives", rootWithArray([](StreamBytes& s) {
                     s.u8(0x0F).i32(5).i32(2000000000).u8(17).end();
                   }),
                   "limit"});
  cases.push_back({"null run past the array", rootWithArray([](StreamBytes& s) {
                     s.u8(0x11).i32(5).i32(3).u8(0x0D).i32(200).end();
                   }),
                   "does not fit"});
  // 65536 × 65536 is 2^32, which becomes 0 in 32-bit arithmetic, so the product must be formed in
  // a wider type before it meets the limit.
  cases.push_back({"rank-2 array of 2^32 elements", rootWithArray([](StreamBytes& s) {
                     s.u8(0x07).i32(5).u8(2).i32(2).i32(65536).i32(65536).u8(1).end();
                   }),
                   "limit"});
  // Seven bits count per byte: four times 0x7F and a final 7 give 2^31 - 1, a valid prefix for a
  // string the file cannot hold.
  cases.push_back({"string longer than the file", rootWithArray([](StreamBytes& s) {
                     s.u8(0x06).i32(5).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).end();
                   }),
                   "runs past the end"});
  // The fifth byte still has its continuation bit set, which a 32-bit length never needs.
  cases.push_back({"length prefix of six bytes", rootWithArray([](StreamBytes& s) {
                     s.u8(0x06).i32(5).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x01).end();
                   }),
                   "five bytes"});
  cases.push_back({"dangling reference", rootWithArray([](StreamBytes& s) { s.end(); }), "does not hold"});
  // The array refers to itself and back to the root. Resolving references blindly could go round
  // forever; the demand for strings ends it at the first element.
  cases.push_back({"array holding itself and the root", rootWithArray([](StreamBytes& s) {
                     s.u8(0x10).i32(5).i32(2).ref(5).ref(1).end();
                   }),
                   "expected a string"});
  // The lambda is called on the spot, because building this stream takes several statements inside
  // one expression. A single name follows a count of two billion.
  cases.push_back({"two billion members", [&] {
                     StreamBytes s = start();
                     s.u8(0x05).i32(1).str("SaveGameData").i32(2000000000).str("coins");
                     return s.bytes;
                   }(),
                   "more than the file holds"});
  // Each record is the "inner" member of the one before, and the null closes the innermost. Ids
  // run from -4 to -100003 without repeating, so the depth check is met and not the one for
  // duplicate ids.
  cases.push_back({"nested a hundred thousand deep", [&] {
                     StreamBytes s = start();
                     s.u8(0x05).i32(1).str("SaveGameData").i32(1).str("fps").u8(2).i32(2);
                     s.u8(0x05).i32(-3).str("Nest").i32(1).str("inner").u8(2).i32(2);
                     for (int i = 0; i < 100000; ++i) s.classWithId(-4 - i, -3);
                     s.null().end();
                     return s.bytes;
                   }(),
                   "nested deeper"});
  // Well formed throughout, and it even has a coins member; only the class name is wrong.
  cases.push_back({"root of another class", [&] {
                     StreamBytes s = start();
                     s.u8(0x05).i32(1).str("PlayerPrefs").i32(1).str("coins").u8(0).u8(8).i32(2).i32(5).end();
                     return s.bytes;
                   }(),
                   "not a SaveGameData"});
  // The header announces root 7, but the stream holds just string 3.
  cases.push_back({"root that is not there", [&] {
                     StreamBytes s;
                     s.header(7).binaryLibrary().string(3, "hello").end();
                     return s.bytes;
                   }(),
                   "root object 7 is missing"});
  cases.push_back({"an id used twice", [&] {
                     StreamBytes s = start();
                     s.u8(0x05).i32(1).str("SaveGameData").i32(2).str("a").str("b").u8(1).u8(1).i32(2);
                     s.string(3, "x").string(3, "y").end();
                     return s.bytes;
                   }(),
                   "used twice"});
  cases.push_back({"unknown record", [&] {
                     StreamBytes s = start();
                     s.u8(0x42);
                     return s.bytes;
                   }(),
                   "unknown record type 0x42"});
  // The stream itself is valid. The mismatch shows only when the value is fetched as a number, so
  // the message names the member.
  cases.push_back({"coins as a string", [&] {
                     StreamBytes s = start();
                     s.u8(0x05).i32(1).str("SaveGameData").i32(1).str("coins").u8(1).i32(2).string(3, "many").end();
                     return s.bytes;
                   }(),
                   "member coins"});
  return cases;
}

TEST_F(SaveFileSafetyTest, HostileStreamsAreRejectedWithAReason) {
  for (const HostileCase& c : hostileCases()) {
    try {
      // A try block replaces EXPECT_THROW because the message is checked as well. An exception of
      // another type is not caught here and fails the test.
      SaveGameData::fromFile(c.bytes);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const SaveFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST_F(SaveFileSafetyTest, EveryTruncationOfAValidStreamIsRejected) {
  SaveGame& g = handler.getSaveGame();
  g.setLevelRating(level(0), LevelRating::hat3, true);
  g.markContractAsCompleted(contract("rich"));
  std::vector<uint8_t> file = FileSaver::serializeSaveGame(g).toFile();
  // Padding must go first: a cut inside the zeros would leave a complete stream. The last nonzero
  // byte is the end record 0x0B.
  size_t streamLength = file.size();
  while (file[streamLength - 1] == 0) --streamLength;
  ASSERT_EQ(file[streamLength - 1], 0x0B);
  // The full stream without padding is accepted, which proves that the failures below come from
  // the cuts alone.
  EXPECT_NO_THROW(SaveGameData::fromFile(file.data(), streamLength));
  for (size_t n = 0; n < streamLength; ++n)
    EXPECT_THROW(SaveGameData::fromFile(file.data(), n), SaveFileError) << "cut after " << n << " bytes";
}

TEST_F(SaveFileSafetyTest, TheGameGoesOnWithTheDefaultAfterAHostileFile) {
  std::vector<HostileCase> cases = hostileCases();
  for (const HostileCase& c : cases) {
    // The order matters: clearState forces a reload, and clearing the log keeps the message of the
    // previous case from satisfying the check.
    writeBytes(savePath(), c.bytes);
    handler.clearState();
    log.clear();
    SaveGame& g = handler.getSaveGame();
    EXPECT_TRUE(log.contains("Couldn't read file: ")) << c.name;
    EXPECT_EQ(g.coins, 0) << c.name;
    EXPECT_EQ(g.selectedLightAirplane, airplane("light-1")) << c.name;
  }
  // Far beyond any real save: refused before it is read.
  writeBytes(savePath(), {});
  // One byte above the limit is the smallest size that must be refused.
  std::filesystem::resize_file(savePath(), kMaxSaveFileBytes + 1);
  handler.clearState();
  log.clear();
  handler.getSaveGame();
  EXPECT_TRUE(log.contains("too large"));
}
}  // namespace
