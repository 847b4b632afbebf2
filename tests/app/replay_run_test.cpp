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
  std::string run(const std::string& arguments, int* status = nullptr, bool windowed = false) {
    fs::remove_all(folder / "data");
    fs::path out = folder / "out.txt";
    // The window is SDL's offscreen one and the sound device its silent one, so the run needs no screen or
    // speakers, yet the whole windowed path (renderer, mixer, real-clock loop) runs.
    std::string prefix = windowed ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " : "";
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
  // A window runs until it is closed, so both runs stop at the same frame, after the crash.
  std::string arguments = "--replay " + quoted(content::path("replays/1-2-crash.replay")) + " --frames 560";
  std::string headless = run(arguments);
  ASSERT_NE(headless.find("Level lost: 1-2"), std::string::npos) << headless;
  int status = -1;
  EXPECT_EQ(run(arguments, &status, true), headless);
  EXPECT_EQ(status, 0);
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
