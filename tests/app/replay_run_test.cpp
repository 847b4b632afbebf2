// Replays run by the program as a user runs them: "--replay FILE" alone opens the replay's level, the same
// replay and seed give the same log, a run recorded with "--record" replays to the same log, and a run in a
// window (with drawing and sound) logs what a headless one does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/engine.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"
#include "support/program_test.h"
#include "support/won_levels_save.h"

namespace {
namespace fs = std::filesystem;

class ReplayRunTest : public ProgramTest {
 protected:
  ReplayRunTest() : ProgramTest("skylanes-replay") {}

  // A headless run from a fresh save folder (always the same path, so the logs compare whole); its log.
  // `environment` is put before the command ("LANG=de_DE.UTF-8").
  std::string run(const std::string& arguments, int* status = nullptr, bool windowed = false,
                  const std::string& environment = "") {
    fs::remove_all(folder / "data");
    ProgramOutcome r = runGame("--data-dir " + quoted(folder / "data") + " " + arguments, windowed, environment);
    if (status) *status = r.status;
    return r.out;
  }
};

TEST_F(ReplayRunTest, TheWinningReplayOpensItsLevelAndPlaysTheSameTwice) {
  std::string replay = quoted(content::path("replays/1-1-win.replay"));
  int status = -1;
  std::string first = run("--replay " + replay, &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(first.find("Entered level 1-1"), std::string::npos) << first;
  EXPECT_NE(first.find("Level complete: 1-1, hats: 3"), std::string::npos) << first;
  EXPECT_EQ(run("--replay " + replay), first) << "the same replay and seed give the same log";
}

TEST_F(ReplayRunTest, ARecordedRunReplaysToTheSameLog) {
  fs::path recording = folder / "recorded.replay";
  std::string played = run("--replay " + quoted(content::path("replays/1-2-crash.replay")) + " --record " + quoted(recording));
  ASSERT_NE(played.find("Level lost: 1-2"), std::string::npos) << played;
  std::string text = slurp(recording);
  EXPECT_NE(text.find("# level 1-2"), std::string::npos);
  EXPECT_NE(text.find("# fixed-dt 0.016666666666666666"), std::string::npos) << "the step with every digit";
  EXPECT_EQ(run("--replay " + quoted(recording)), played);
}

// A run in a window (drawing, the sound device, the real-clock loop) logs what a headless run of the same replay
// does, frame for frame: a level, the intro's logo sequence with its music, and the map's presentations after a
// win down to the badge lit at the submarine. A window runs until it is closed, so both stop half a second after
// the line a case is for. It would act on the machine's date and language; given the headless ones, it plays the
// same. One case a replay, so they run side by side.
struct WindowedCase {
  std::string replay;
  std::string reached;                       // the line the run is for: both stop soon after it
  std::vector<std::string> levelsWonBefore;  // the save game it is played over; none: a fresh folder
};
void PrintTo(const WindowedCase& c, std::ostream* out) { *out << c.replay; }

class WindowedReplayTest : public ReplayRunTest, public ::testing::WithParamInterface<WindowedCase> {};

TEST_P(WindowedReplayTest, LogsWhatTheHeadlessRunDoes) {
  const WindowedCase& c = GetParam();
  auto play = [&](const std::string& more, bool windowed) {
    fs::remove_all(folder / "data");
    if (!c.levelsWonBefore.empty()) writeSaveWithLevelsWon(folder / "data", c.levelsWonBefore);
    ProgramOutcome r = runGame("--data-dir " + quoted(folder / "data") + " --replay " +
                                   quoted(content::path("replays/" + c.replay + ".replay")) + " " + more,
                               windowed);
    EXPECT_EQ(r.status, 0) << (windowed ? "windowed: " : "headless: ") << r.out;
    return r.out;
  };
  std::string whole = play("", false);
  size_t at = whole.find("] " + c.reached);
  ASSERT_NE(at, std::string::npos) << whole;
  int frame = std::stoi(whole.substr(whole.rfind('[', at) + 1));
  std::string until = "--frames " + std::to_string(frame + 30) + " --date 2000-01-01 --language en";
  std::string headless = play(until, false);
  EXPECT_EQ(play(until, true), headless);
}

INSTANTIATE_TEST_SUITE_P(ShippedReplays, WindowedReplayTest,
                         ::testing::Values(WindowedCase{"1-2-crash", "Level lost: 1-2", {}},
                                           WindowedCase{"intro-crash", "Delivered: Yellow at Airport Blue", {}},
                                           WindowedCase{"dunes-badge", "Badge lit: Badge of 2",
                                                        levelsWonBeforeTheDunesBadge}),
                         [](const ::testing::TestParamInfo<WindowedCase>& info) {
                           std::string name = info.param.replay;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// A stroke left half-drawn by a pause, its finger lifted while paused: the stroke is cancelled, and after the
// resume another finger draws the next route, flown at the level's own speed (in slow motion the sparrow would not
// reach Blue before the run stops). Paused with the back key after the mouse began, and with the pause button
// tapped by a second finger.
TEST_F(ReplayRunTest, APauseMidStrokeCancelsItAndTheNextFingerDrawsAtFullSpeed) {
  for (const char* replay : {"pause-mid-stroke-back-key", "pause-mid-stroke-second-finger"}) {
    int status = -1;
    std::string log = run("--replay " + quoted(std::string(SKYLANES_TEST_DATA) + "/replays/" + replay + ".replay"), &status);
    EXPECT_EQ(status, 0) << replay;
    size_t at = 0;
    for (const char* line : {"Level paused: 1-1", "Route cancelled: Sparrow", "Level resumed: 1-1",
                             "Route: Sparrow, 54 points, to Airport Blue", "Docked: Sparrow at Airport Blue"}) {
      at = log.find(line, at);
      ASSERT_NE(at, std::string::npos) << replay << ": no \"" << line << "\" (in order) in\n" << log;
    }
  }
}

// FNV-1a, 64 bits, as hex: a short fingerprint of a whole log.
std::string fingerprint(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

// The hazard levels' replays end as the hazard makes them: their telling lines come in this order.
TEST_F(ReplayRunTest, TheHazardReplaysShowTheirHazardActing) {
  struct Case {
    std::string replay;
    std::vector<std::string> lines;
  };
  for (const Case& c : std::vector<Case>{
           {"3-1-tornado", {"Tornado caught: Sparrow", "Tornado threw: Sparrow", "Crash: Sparrow left the field",
                            "Level lost: 3-1"}},
           {"3-2-tesla-ring", {"Tesla coil charging", "Tesla coil fired", "Tesla ring struck: Sparrow",
                               "Level lost: 3-2"}},
           {"3-3-lava", {"Took off: Sparrow", "Crash: Sparrow flew into Lava blob", "Level lost: 3-3"}},
           {"4-1-gate-closes", {"Air gate opened", "Air gate closed", "Crash: Sparrow flew into Air gate",
                                "Level lost: 4-1"}},
       }) {
    std::string log = run("--replay " + quoted(content::path("replays/" + c.replay + ".replay")));
    size_t at = 0;
    for (const std::string& line : c.lines) {
      at = log.find(line, at);
      ASSERT_NE(at, std::string::npos) << c.replay << ": no \"" << line << "\" (in order) in\n" << log;
    }
  }
}

// The advanced region's levels are each won by their shipped replay, without a crash on the way.
TEST_F(ReplayRunTest, TheAdvancedRegionsReplaysWinTheirLevels) {
  for (const char* level : {"2-1", "2-2", "2-3"}) {
    std::string log = run("--replay " + quoted(content::path(std::string("replays/") + level + "-win.replay")));
    EXPECT_NE(log.find(std::string("Level complete: ") + level), std::string::npos) << log;
    EXPECT_EQ(log.find("Crash:"), std::string::npos) << log;
  }
}

// The map's replays: after the first win, a tap on the second level's disc enters it and the save file keeps the
// region; a drag across the map shows the next region, a pinch the overview.
TEST_F(ReplayRunTest, TheMapReplaysEnterTheSecondLevelAndZoomOutToTheOverview) {
  std::string entered = run("--replay " + quoted(content::path("replays/map-enter-1-2.replay")));
  size_t at = entered.find("Level complete: 1-1");
  for (const char* line : {"Entered level select", "Presenting the win of 1-1", "Level button tapped: 1-2",
                           "Entered level 1-2"}) {
    at = entered.find(line, at);
    ASSERT_NE(at, std::string::npos) << "no \"" << line << "\" (in order) in\n" << entered;
  }
  ProgramOutcome dump = runGame("save dump " + quoted(folder / "data" / "testgame.save"));
  EXPECT_NE(dump.out.find("\"focusedRegionId\": \"1\""), std::string::npos) << dump.out;

  std::string overview = run("--replay " + quoted(content::path("replays/map-overview.replay")));
  at = overview.find("Region shown: 1 (Green Valley)");
  for (const char* line : {"Region shown: 2 (locked)", "Zoomed out: the overview of 1 regions"}) {
    at = overview.find(line, at);
    ASSERT_NE(at, std::string::npos) << "no \"" << line << "\" (in order) in\n" << overview;
  }
}

// Winning the easy region's last level, the freight tutorial, with the others won before: back on the map its hats
// are presented, its contract and the region's are collected, the next region is unlocked and presented, and the
// next start finds it open.
TEST_F(ReplayRunTest, TheEasyRegionsFinaleUnlocksTheNextRegionForGood) {
  fs::path data = folder / "finale";
  {
    EngineOptions options;
    options.dataFolder = data.string();
    Engine engine(options);
    SaveGameHandler& handler = engine.shared<SaveGameHandler>();
    SaveGame& save = handler.getSaveGame();
    for (const char* id : {"1-1", "1-2", "1-3", "1-4"})
      save.setLevelRating(handler.levelWithId(std::string(id)), LevelRating::hat3, false);
    // The contracts those wins fulfilled were collected on the map then; the tutorial's and the region's wait for
    // this win.
    for (const char* id : {"taking-off", "early-adopters", "lush-dunes", "winter-wonderland"})
      save.markContractAsCompleted(handler.contractWithId(std::string(id)));
    save.airportLevel = save.airportLevelAnimated = 2;
    save.didShowPropelhatExplanation = true;
    ASSERT_TRUE(save.save());
  }
  std::string finale =
      runGame("--data-dir " + quoted(data) + " --replay " + quoted(content::path("replays/easy-region-finale.replay"))).out;
  size_t at = 0;
  for (const char* line : {"Level complete: remote-villages", "Entered level select", "Regions open: 1, 2 of 6",
                           "Presenting the win of remote-villages: hats 0 -> 4", "Collected contract remote-villages",
                           "Collected contract growing-the-business",
                           "Region unlocked: 2", "Region shown: 1 (Green Valley)"}) {
    at = finale.find(line, at);
    ASSERT_NE(at, std::string::npos) << "no \"" << line << "\" (in order) in\n" << finale;
  }
  std::string next = runGame("--data-dir " + quoted(data) + " --scene 'Level select' --frames 10").out;
  EXPECT_NE(next.find("Regions open: 1, 2 of 6"), std::string::npos) << next;
}

// Every shipped replay's whole log is pinned (tests/data/replay-log-hashes.txt), so a change that alters every
// run the same way is caught too. After an intended change, pin the hash this test prints in the same commit and
// say why in its message.
TEST_F(ReplayRunTest, EveryShippedReplayLogsWhatItsPinnedHashSays) {
  std::map<std::string, std::string> pinned;
  std::ifstream table(std::string(SKYLANES_TEST_DATA) + "/replay-log-hashes.txt");
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string name, hash;
    if (line.empty() || line[0] == '#' || !(fields >> name >> hash)) continue;
    pinned[name] = hash;
  }
  std::vector<std::string> replays = content::list("replays", ".replay");
  ASSERT_FALSE(replays.empty());
  for (const std::string& file : replays) {
    std::string name = fs::path(file).filename().string();
    std::string log = run("--replay " + quoted(content::path(file)));
    // The save folder's path is this test's own: the log names it where no save file exists yet.
    std::string data = (folder / "data").string();
    for (size_t at; (at = log.find(data)) != std::string::npos;) log.replace(at, data.size(), "<data>");
    auto pin = pinned.find(name);
    if (pin == pinned.end()) {
      ADD_FAILURE() << name << " has no pinned log hash: add \"" << name << " " << fingerprint(log)
                    << "\" to tests/data/replay-log-hashes.txt\n" << log;
      continue;
    }
    EXPECT_EQ(fingerprint(log), pin->second) << name << " logs differently from its pinned run:\n" << log;
  }
}

TEST_F(ReplayRunTest, TheLastLevelWonGoesThroughTheOutroBackToTheMap) {
  std::string log = run("--replay " + quoted(content::path("replays/4-3-outro.replay")));
  size_t at = 0;
  for (const char* line : {"Level complete: 4-3", "Entered outro", "Outro part 1 of 2", "Outro part 2 of 2",
                           "Entered level select"}) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << "no \"" << line << "\" (in order) in\n" << log;
  }
}

// What decides a run: its deliveries and its end line, without the frame numbers.
std::string outcomeOf(const std::string& log) {
  std::istringstream lines(log);
  std::string outcome, last;
  for (std::string line; std::getline(lines, line);) {
    if (size_t close = line.find("] "); line.rfind("[", 0) == 0 && close != std::string::npos) line.erase(0, close + 2);
    if (line.rfind("Delivered: ", 0) == 0) outcome += line + "\n";
    last = line;
  }
  return outcome + last;
}

// The frame rate paces the window; it never decides how a level ends. One case a replay, so they run side by side.
class ReplayFrameRateTest : public ReplayRunTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ReplayFrameRateTest, EndsTheSameWayAtThirtyAndAtAHundredAndTwentyFramesASecond) {
  std::string replay = "--replay " + quoted(content::path(GetParam()));
  std::string slow = outcomeOf(run(replay + " --fixed-dt 0.0333333333333333"));
  std::string fast = outcomeOf(run(replay + " --fixed-dt 0.00833333333333333"));
  EXPECT_EQ(slow, fast);
  EXPECT_FALSE(slow.empty());
}

INSTANTIATE_TEST_SUITE_P(ShippedReplays, ReplayFrameRateTest, ::testing::ValuesIn(content::list("replays", ".replay")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(ReplayRunTest, AHeadlessRunActsOnNeitherTheMachinesLanguageNorItsDate) {
  std::string plain = run("--frames 10", nullptr, false, "LANG=en_US.UTF-8 LC_ALL= TZ=UTC");
  // Clocks fourteen hours ahead of and twelve behind Greenwich are on different days at every moment: a run
  // that read the machine's calendar would log two dates.
  for (const char* machine : {"LANG=de_DE.UTF-8 LC_ALL=ja_JP.UTF-8 TZ=Etc/GMT-14", "LANG=fr_FR LC_ALL= TZ=Etc/GMT+12",
                              "LANG= LC_ALL= LC_MESSAGES=zh_TW TZ=Etc/GMT-14"})
    EXPECT_EQ(run("--frames 10", nullptr, false, machine), plain) << machine;
  EXPECT_EQ(plain.find("Local date"), std::string::npos) << plain;

  // Given a day and a language, the run names them, so its log tells how to replay it.
  int status = -1;
  std::string given = run("--frames 10 --date 2026-03-01 --language de", &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(given.find("Local date 2026-03-01, system language 15"), std::string::npos) << given;
  run("--frames 1 --date 2026-02-29", &status);
  EXPECT_EQ(status, 2) << "not a day of 2026";
}
}  // namespace

namespace {
TEST_F(ReplayRunTest, AShippedProofWinsWithTheHatsItNotesAndTouchesNoSaveFile) {
  fs::path proof = content::path("solutions/1-1.replay");
  std::string text = slurp(proof);
  size_t at = text.find("# hats ");
  ASSERT_NE(at, std::string::npos);
  std::string hats = text.substr(at + 7, text.find('\n', at) - at - 7);
  int status = -1;
  std::string log = run("--replay " + quoted(proof), &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(log.find("Level complete: 1-1, hats: " + hats + "\n"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(folder / "data")) << "it plays as a new player, in memory";
}
}  // namespace
