// Replays run by the program as a user runs them: "--replay FILE" alone opens the replay's level, the same
// replay and seed give the same log, a run recorded with "--record" replays to the same log, and a run in a
// window (with drawing and sound) logs what a headless one does.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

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

  static std::string quoted(const fs::path& p) { return shellQuoted(p); }
  static std::string slurp(const fs::path& path) { return fileText(path); }

  // A headless run from a fresh save folder (always the same path, so the logs compare whole); its log.
  std::string run(const std::string& arguments, int* status = nullptr, bool windowed = false) {
    fs::remove_all(folder / "data");
    ProgramRun r = runProgram("--data-dir " + quoted(folder / "data") + " " + arguments, folder / "out.txt", windowed);
    if (status) *status = r.status;
    return r.output;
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
  // A window runs until it is closed, so both runs stop at the same frame, after the crash.
  std::string arguments = "--replay " + quoted(content::path("replays/1-2-crash.replay")) + " --frames 560";
  std::string headless = run(arguments);
  ASSERT_NE(headless.find("Level lost: 1-2"), std::string::npos) << headless;
  int status = -1;
  EXPECT_EQ(run(arguments, &status, true), headless);
  EXPECT_EQ(status, 0);
}
}  // namespace
