// Replays run by the program as a user runs them: "--replay FILE" alone opens the replay's level, the same
// replay and seed give the same log, and a run recorded with "--record" replays to the same log.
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
  std::string run(const std::string& arguments, int* status = nullptr) {
    fs::remove_all(folder / "data");
    fs::path out = folder / "out.txt";
    std::string command = quoted(SKYLANES_BINARY) + " --headless --data-dir " + quoted(folder / "data") + " " +
                          arguments + " >" + quoted(out) + " 2>&1";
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
}  // namespace
