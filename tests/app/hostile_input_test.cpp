// Input meant to break the program: content files, save files, replays and options that once aborted it, hung it
// or passed unnoticed. Every case must end promptly with its one clear message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "progress/save_game_data.h"
#include "support/program_test.h"

namespace {
namespace fs = std::filesystem;

// Feeds the program damaged content, odd save files, bad replays and bad options, and requires a
// fixed status and message for each. One table drives the test: a case's `arrange` prepares a
// folder of its own and returns the arguments, the loop runs the program under a time limit, and
// `verify`, where given, inspects what the run left behind. The helpers cover the common
// preparations, a content copy with one passage swapped and a winning run that saves.
class HostileInputTest : public ProgramTest {
 protected:
  HostileInputTest() : ProgramTest("skylanes-hostile") {}

  // A copy of the shipped content with `text` put in place of `from` in one file.
  std::string brokenContent(const fs::path& dir, const std::string& file, const std::string& from,
                            const std::string& text) {
    fs::copy(content::root(), dir / "content", fs::copy_options::recursive);
    std::string body = slurp(dir / "content" / file);
    size_t at = body.find(from);
    // This check does not stop the function, so the condition below is needed: `replace` at `npos`
    // would throw. It fails when the shipped file no longer holds the passage, which would
    // otherwise leave the case testing sound content.
    EXPECT_NE(at, std::string::npos) << file << " holds no " << from;
    if (at != std::string::npos) body.replace(at, from.size(), text);
    std::ofstream(dir / "content" / file, std::ios::trunc) << body;
    // Only the option is returned; each case adds its own subcommand or flags after it.
    return "--content " + quoted(dir / "content");
  }

  // Plays the first level to its win, which saves the game, with the save file in `data`.
  std::string winningRun(const fs::path& data) {
    return "--headless --data-dir " + quoted(data) + " --replay " + quoted(content::path("replays/1-1-win.replay"));
  }

  // The search resumes one character after each match, so overlapping matches count: `aa` occurs
  // twice in `aaa`. An empty `part` would match at every position, so the caller skips empty
  // messages.
  static size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

struct Case {
  const char* fault;
  std::function<std::string(const fs::path& dir)> arrange;  // makes what the case needs; returns the arguments
  // The exit status expected of the program; `timeout` passes it through unless the time runs out.
  int status;
  std::string message;  // on stderr, exactly once
  // Runs after the status and message are checked. The default lets a case leave it out.
  std::function<void(const fs::path& dir)> verify = nullptr;
};

TEST_F(HostileInputTest, EndsWithOneClearMessage) {
  // The cases capture this by reference, which holds because they are all run before the test
  // returns. The 77 coins mark the save, so the last case can tell that it was loaded and not
  // replaced by a new one.
  SaveGameData kept;
  kept.coins = 77;
  const Case cases[] = {
      {"a number too big for a double, checked",
       [&](const fs::path& d) {
         // A double ends near 1.8e308, so `1e999` is valid JSON text with no value to hold it.
         return brokenContent(d, "levels/1-1.json", "\"timeAvailable\": 120", "\"timeAvailable\": 1e999") +
                " content check";
       },
       1, "levels/1-1.json: timeAvailable: number overflow parsing '1e999'"},
      {"a number too big for a double, played",
       [&](const fs::path& d) {
         // The same kind of fault, met by starting the game instead of running the content check.
         return brokenContent(d, "default_save.json", "\"difficultyTimescale\": 1", "\"difficultyTimescale\": -1e999") +
                " --headless --frames 5";
       },
       1, "default_save.json: difficultyTimescale: number overflow parsing '-1e999'"},
      {"a FIFO for a save file",
       [&](const fs::path& d) {
         fs::create_directories(d / "data");
         // Opening a FIFO for reading blocks until somebody opens it for writing, and nobody does
         // here. The program has to look at the file's type before it opens it, or the run ends in
         // the time limit.
         EXPECT_EQ(::mkfifo((d / "data/testgame.save").c_str(), 0644), 0);
         return "save check " + quoted(d / "data/testgame.save");
       },
       1, "testgame.save is not a regular file (a FIFO)",
       [&](const fs::path& d) {
         // The same folder is now used for a real run. It has to move the FIFO aside under a new
         // name and still save the win under the usual one.
         ProgramOutcome played = run("--headless --data-dir " + quoted(d / "data") + " --replay " +
                              quoted(content::path("replays/1-1-win.replay")), SKYLANES_BINARY, "timeout 120 ");
         EXPECT_EQ(played.status, 0) << played.err;
         EXPECT_TRUE(fs::is_fifo(d / "data/testgame.save.unreadable-1")) << "kept aside, never opened";
         EXPECT_TRUE(fs::is_regular_file(d / "data/testgame.save")) << "the win is saved beside it";
       }},
      {"a circle of level dependencies",
       [&](const fs::path& d) {
         // One edit closes the circle: 1-3 already leads back to 1-1 by way of 1-2, and 1-1 now
         // waits on 1-3.
         return brokenContent(d, "levels/1-1.json", "\"dependencies\": []", "\"dependencies\": [\"1-3\"]") +
                " content check";
       },
       1,
       "levels/1-1.json: dependencies: the levels depend on each other in a circle (1-1 \u2192 1-3 \u2192 1-2 \u2192 "
       "1-1), so none of them can ever open"},
      {"regions that wait on each other",
       [&](const fs::path& d) {
         return brokenContent(d, "regions/1.json", "\"dependentRegion\": null", "\"dependentRegion\": \"3\"") +
                " content check";
       },
       1, "regions/1.json: dependentRegion: waits on regions that wait on it in turn, so it can never open"},
      {"a level scene without an airplane",
       [&](const fs::path& d) {
         // Renaming the key keeps the JSON valid and leaves the list in the file, so the fault is
         // the absence of `airplanes` and not a syntax error.
         return brokenContent(d, "scenes/1-1.json", "\"airplanes\"", "\"freightAirplanes\"") + " content check";
       },
       1, "scenes/1-1.json: airplanes: places no airplane of the player's, so the level can never be won"},
      {"a step too short for time to pass",
       [&](const fs::path&) { return std::string("--headless --fixed-dt 1e-300"); }, 2,
       "--fixed-dt expects seconds from 0.001 to 0.1, got '1e-300'"},
      {"a replay event past the end of any run",
       [&](const fs::path& d) {
         std::ofstream(d / "late.replay") << "# level 1-1\n1e300 back\n";
         return "--headless --replay " + quoted(d / "late.replay");
       },
       1, "late.replay:2: time 1e+300 lies past the 1800 seconds a run lasts at most"},
      {"a folder for a replay",
       [&](const fs::path& d) { return "--headless --replay " + quoted(d); }, 1, "': it is not a regular file"},
      {"a save that cannot be written",
       [&](const fs::path& d) {
         // A folder cannot be created below a regular file, so `blocker/data` fails whatever the
         // user's rights are. The level itself is won; the status 1 comes from the save.
         std::ofstream(d / "blocker") << "a file where the data folder should be";
         return winningRun(d / "blocker/data");
       },
       1, "Couldn't save file: cannot create folder"},
      {"a save file that is a link to one kept elsewhere",
       [&](const fs::path& d) {
         fs::create_directories(d / "data");
         fs::create_directories(d / "elsewhere");
         std::vector<uint8_t> bytes = kept.toFile();
         std::ofstream(d / "elsewhere/mine.save", std::ios::binary)
             .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
         // A relative target is resolved from the folder that holds the link, so from `data` it
         // leads up and into `elsewhere`.
         fs::create_symlink("../elsewhere/mine.save", d / "data/testgame.save");
         return winningRun(d / "data");
       },
       0, "",
       [&](const fs::path& d) {
         // Saving by renaming a new file over this path would turn the link into a plain file and
         // leave the linked one out of date.
         EXPECT_TRUE(fs::is_symlink(d / "data/testgame.save")) << "still a link";
         ProgramOutcome dumped = run("save dump " + quoted(d / "elsewhere/mine.save"));
         ASSERT_EQ(dumped.status, 0) << dumped.err;
         nlohmann::json saved = nlohmann::json::parse(dumped.out);
         EXPECT_EQ(saved["completedLevels"][0]["levelId"], "1-1") << "the win is in the linked file";
         // At least 77 rather than exactly 77, since the win may add coins of its own.
         EXPECT_GE(saved["coins"], 77) << "on top of what it held";
         // The link is the one entry allowed; a temporary file left behind would make it two.
         EXPECT_EQ(std::distance(fs::directory_iterator(d / "data"), fs::directory_iterator()), 1)
             << "nothing left beside the link";
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // A folder for each case, `case-1`, `case-2` and so on, keeps saves and content copies apart;
    // `brokenContent` needs a destination without a copy in it.
    fs::path dir = folder / ("case-" + std::to_string(++n));
    fs::create_directories(dir);
    // A hang shows as the status of `timeout` (124), not as a test that never ends.
    ProgramOutcome r = run(c.arrange(dir), SKYLANES_BINARY, "timeout 120 ");
    EXPECT_EQ(r.status, c.status) << r.err;
    // An empty message means the case expects success, and then standard error is not examined.
    if (!c.message.empty()) {
      EXPECT_EQ(occurrences(r.err, c.message), 1u) << r.err;
    }
    if (c.verify) c.verify(dir);
  }
}
}  // namespace
