// Replays run by the program as a user runs them: "--replay FILE" alone opens the replay's level, the same
// replay and seed give the same log, a run recorded with "--record" replays to the same log, and a run in a
// window (with drawing and sound) logs what a headless one does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_folder.h"
#include "engine/content.h"

namespace {
namespace fs = std::filesystem;

class ReplayRunTest : public ::testing::Test {
 protected:
  ReplayRunTest() {
    folder = freshTestFolder("skylanes-replay");
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~ReplayRunTest() override { fs::remove_all(folder); }

  static std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }
  static std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // A headless run from a fresh save folder (always the same path, so the logs compare whole); its log.
  // `environment` is put before the command ("LANG=de_DE.UTF-8").
  std::string run(const std::string& arguments, int* status = nullptr, bool windowed = false,
                  const std::string& environment = "") {
    fs::remove_all(folder / "data");
    fs::path out = folder / "out.txt";
    // The window is SDL's offscreen one and the sound device its silent one, so the run needs no screen or
    // speakers, yet the whole windowed path (renderer, mixer, real-clock loop) runs.
    std::string prefix = environment + (windowed ? " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " : " ");
    std::string command = prefix + quoted(SKYLANES_BINARY) + (windowed ? "" : " --headless") + " --data-dir " +
                          quoted(folder / "data") + " " + arguments + " >" + quoted(out) + " 2>&1";
    int raw = std::system(command.c_str());
    if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return slurp(out);
  }

  fs::path folder;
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

TEST_F(ReplayRunTest, AWindowedRunLogsWhatAHeadlessRunDoes) {
  // A window runs until it is closed, so both runs stop at the same frame, after the crash. It would act on the
  // machine's date and language; given the headless ones, it plays the same.
  std::string arguments = "--replay " + quoted(content::path("replays/1-2-crash.replay")) +
                          " --frames 560 --date 2000-01-01 --language en";
  std::string headless = run(arguments);
  ASSERT_NE(headless.find("Level lost: 1-2"), std::string::npos) << headless;
  int status = -1;
  EXPECT_EQ(run(arguments, &status, true), headless);
  EXPECT_EQ(status, 0);
}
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
