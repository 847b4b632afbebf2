// `skylanes edit SCRIPT` as a user runs it, on a copy of the content: a script builds a small level that content
// check passes and the solver wins; a shipped level opened and saved unchanged is the same file; a file that holds
// something else is replaced only when the script says so; a faulty line is named and stops the script.
#include <filesystem>

#include "engine/content.h"
#include "support/program_test.h"

namespace fs = std::filesystem;

// Drives `skylanes edit` with short scripts and compares the level and scene files it leaves
// behind. The constructor copies the shipped content into the test's folder, and every command is
// pointed at that copy, so the shipped files stay untouched. `edit` writes a script and runs it;
// the tests then read the files back, or hand the new level to the solver and the content check.
// State carries over between calls within a test through the files saved in the copy.
class EditScriptTest : public ProgramTest {
 protected:
  // `copy` is declared further down, but its initializer runs before this body, so the path is
  // already set here.
  EditScriptTest() : ProgramTest("skylanes-edit") {
    fs::copy(content::root(), copy, fs::copy_options::recursive);
  }
  // Each call overwrites the same `script.edit`, which is why the expected messages name that
  // file. The temporary stream closes at the end of its statement, so the program reads a complete
  // script.
  ProgramOutcome edit(const std::string& script) {
    std::ofstream(folder / "script.edit") << script;
    return run("edit " + quoted(folder / "script.edit") + " --content " + quoted(copy));
  }
  const fs::path copy = folder / "content";
};

TEST_F(EditScriptTest, ASmallLevelBuiltByAScriptPassesTheContentCheckAndTheSolverWinsIt) {
  ProgramOutcome built = edit(
      "# two airports of two colours and one airplane on a strip of land\n"
      "new tiny-hop\n"
      "level levelName \"Tiny Hop\"\n"
      "level timeAvailable 90\n"
      "level passengerGoal 4\n"
      "level propelHatTimeLeft 20\n"
      "paint 0 0 ~....~\n"
      "paint 0 1 .....t\n"
      "paint 0 2 ~....~\n"
      "place airports 1 1\n"
      "place airports 4 1\n"
      "place airplanes 1 1\n"
      "place obstacles 5 1\n"
      "undo\n"
      "turn airports 1 270\n"
      "check\n"
      "save\n");
  ASSERT_EQ(built.status, 0) << built.err;
  // Only `check` and `save` print anything; the other actions succeed silently.
  EXPECT_EQ(built.out, "tiny-hop: no faults\nSaved levels/tiny-hop.json and scenes/tiny-hop.json\n");
  std::string scene = slurp(copy / "scenes/tiny-hop.json");
  // Objects are counted from 0, so `turn airports 1 270` turns the second airport, the one placed
  // at 4 1. The script gives it no name or colour; `Blue` is what the editor chose.
  EXPECT_NE(scene.find("{\"name\": \"Blue\", \"tile\": [4, 1], \"yaw\": 270, \"color\": \"blue\""), std::string::npos)
      << scene;
  EXPECT_EQ(scene.find("obstacles"), std::string::npos) << "undone";

  // The proof goes into the `solutions` folder of the copy, so the content check that follows sees
  // the new level with its replay in place.
  ProgramOutcome solved = run("solve tiny-hop --budget 2 --out " + quoted(copy / "solutions/tiny-hop.replay") +
                       " --content " + quoted(copy));
  ASSERT_EQ(solved.status, 0) << solved.out << solved.err;
  EXPECT_NE(solved.out.find("tiny-hop: won"), std::string::npos) << solved.out;
  ProgramOutcome checked = run("content check --content " + quoted(copy));
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_NE(checked.out.find("tiny-hop "), std::string::npos) << checked.out;
}

TEST_F(EditScriptTest, ALevelSavedUnchangedIsTheSameFileAndAChangedOneReplacesOnlyWhenAllowed) {
  std::string level = slurp(copy / "levels/1-1.json"), scene = slurp(copy / "scenes/1-1.json");
  // A plain `save` is enough although the files exist, because the text to be written equals what
  // they hold.
  ProgramOutcome same = edit("open 1-1\nsave\n");
  ASSERT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(slurp(copy / "levels/1-1.json"), level);
  EXPECT_EQ(slurp(copy / "scenes/1-1.json"), scene);

  ProgramOutcome refused = edit("open 1-1\nlevel timeAvailable 100\nsave\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("script.edit:3: Not saved: levels/1-1.json would be replaced"), std::string::npos)
      << refused.err;
  EXPECT_EQ(slurp(copy / "levels/1-1.json"), level);

  ProgramOutcome replaced = edit("open 1-1\nlevel timeAvailable 100\nsave replace\n");
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  std::string changed = level;
  // The text replaced, `"timeAvailable": 120`, is 20 characters long. Comparing the whole file
  // afterwards shows that the editor kept the layout of everything else.
  changed.replace(changed.find("\"timeAvailable\": 120"), 20, "\"timeAvailable\": 100");
  EXPECT_EQ(slurp(copy / "levels/1-1.json"), changed);
  EXPECT_EQ(slurp(copy / "scenes/1-1.json"), scene);
}

TEST_F(EditScriptTest, AFaultyLineIsNamedAndStopsTheScript) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"paint 0 0 ...\n", "script.edit:1: no level yet"},
      {"new a/b\n", "script.edit:1: a level id uses letters"},
      {"new x\nlevel timeAvailable ninety\n", "script.edit:2: 'ninety' is no JSON value"},
      {"new x\nfly away\n", "script.edit:2: unknown action 'fly'"},
      {"new x\npaint 0 0 ..\nplace airports 0 0\nplace airports 0 0\ncheck\n", "script.edit:5: scenes/x.json: airports[1]"},
      {"new x\nsave\n", "script.edit:2: Not saved: scenes/x.json: map.rows: needs at least one row"},
  };
  for (const auto& [script, error] : cases) {
    ProgramOutcome r = edit(script);
    EXPECT_EQ(r.status, 1) << script;
    EXPECT_NE(r.err.find(error), std::string::npos) << script << r.err;
  }
  // The cases share one copy and several begin with `new x`, so a file left by one would also
  // disturb the next.
  EXPECT_FALSE(fs::exists(copy / "levels/x.json"));
}

TEST_F(EditScriptTest, TheEditorSceneOpensAShippedLevelOrANewOneFromTheCommandLine) {
  for (const char* level : {"1-1", "brand-new"}) {
    ProgramOutcome r = runGame(std::string("--scene Editor --level ") + level + " --frames 3 --content " + quoted(copy) + " --data-dir " +
                        quoted(folder / "data"));
    EXPECT_EQ(r.status, 0) << level << ": " << r.out;
    EXPECT_EQ(r.out.find("error"), std::string::npos) << level << ": " << r.out;
  }
  EXPECT_FALSE(fs::exists(copy / "levels/brand-new.json")) << "opening saves nothing";
}
