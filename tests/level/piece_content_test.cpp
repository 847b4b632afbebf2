// Broken drop points, portals, balloons, background explosions and Christmas endings in a scene file: each fault
// names the file, the field and the cause, and `skylanes content check` reports it so.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content.h"
#include "level_fixture.h"
#include "support/program_test.h"

namespace {
namespace fs = std::filesystem;

// A small scene with one airplane, Santa, and the block given.
std::string sceneWith(const std::string& block) {
  // The block is pasted in as a further member of the outer object, so it must be a complete
  // "key": [...] pair. The map has five columns and three rows, with its only water at tile [4,
  // 0].
  return R"({"map": {"rows": ["....~", ".....", "....."]},
    "airplanes": [{"name": "Santa", "position": [0, 5, 0]}], )" + block + "}";
}

// Runs the program itself on a temporary folder, whereas the other fixture calls the parser
// directly.
class PieceContentTest : public ProgramTest {
 protected:
  PieceContentTest() : ProgramTest("skylanes-piece-content") {}
};
}  // namespace

class PieceSceneFileTest : public LevelTest {};

TEST_F(PieceSceneFileTest, FaultsNameTheFileTheFieldAndTheCause) {
  // These three beginnings are left open on purpose: each case adds the field under test and then
  // closes the object and the array.
  const std::string drop = R"("dropPoints": [{"tile": [1, 1], )";
  const std::string portal = R"("portals": [{"a": {"tile": [0, 0], "exitYaw": 90}, )";
  const std::string christmas = R"("christmas": [{"sleigh": "Santa", "finalRoute": {"target": [4, 1]}, "mountain": {"tile": [4, 2]})";
  struct Case {
    // `message` is the text that follows the file name in the error.
    std::string block, message;
  };
  // Each block is meant to have one fault. Tile [4, 0] is the map's water, [9, 9] lies outside its
  // 5 by 3 tiles, and index 2 is one past a list of two colours. The Rudolph case repeats the
  // "sleigh" key and counts on the later value winning. For two endings, substr(14) cuts off
  // `"christmas": [`, so the second object joins the same array. In the last case 0.2 is not above
  // half of 1.
  for (const Case& c : std::vector<Case>{
           {drop + R"("color": "red", "respawnDelay": 3}])",
            "dropPoints[0].respawnDelay: takes its new colours from \"randomizeColor\", which is empty"},
           {drop + R"("randomizeColor": ["red", "blue"], "spawnMode": "cycle", "startColorIndex": 2}])",
            "dropPoints[0].startColorIndex: must be -1 (a random one) or an index of randomizeColor (0 to 1)"},
           {drop + R"("randomizeColor": ["red"], "spawnMode": "turns"}])", "dropPoints[0].spawnMode: expected random or cycle"},
           {drop + R"("randomizeColor": ["mauve"]}])", "dropPoints[0].randomizeColor[0]: names no passenger colour"},
           {drop + R"("acceptsPassengerCount": 2}])", "dropPoints[0]: needs a \"color\" or colours in \"randomizeColor\""},
           {R"("dropPoints": [{"tile": [4, 0], "color": "red"}])", "dropPoints[0].tile: is water"},
           {drop + R"("color": "red", "trooperWalkTarget": [9, 9]}])", "dropPoints[0].trooperWalkTarget: is not a tile of the map"},
           {portal + R"("b": {"tile": [3, 2]}}])", "portals[0].b.exitYaw: is missing"},
           {portal + R"("b": {"tile": [0, 0], "exitYaw": 0}}])", "portals[0].b: stands on the other end"},
           {portal + R"("b": {"name": "A", "tile": [3, 2], "exitYaw": 0}}])", "portals[0].b.name: repeats the portal 'A'"},
           {portal + R"("b": {"tile": [3, 2], "exitYaw": 0}, "delay": 0}])", "portals[0].delay: must be above 0"},
           {R"("balloons": [{"tile": [1, 1], "height": 20}])", "balloons[0].height: must lie between 3 and 12"},
           {R"("balloons": [{"position": [5, 5], "speed": 0}])", "balloons[0].speed: must be above 0"},
           {christmas + R"(, "sleigh": "Rudolph"}])", "christmas[0].sleigh: names none of the player's airplanes ('Rudolph')"},
           {christmas + R"(, "triggerRadius": 5}])", "christmas[0].triggerRadius: must reach past the mountain's foot"},
           {christmas + "}, " + christmas.substr(14) + "}]", "christmas[1]: a level has one Christmas ending"},
           {R"("adExplosions": [{"position": [0, 5, 0], "spawnInterval": 0.2, "randomInterval": 1}])",
            "adExplosions[0].spawnInterval: must be above half of randomInterval"},
       }) {
    try {
      LevelScene::parse(sceneWith(c.block), "scenes/broken.json", colors());
      // Reached only if parse() did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const ContentError& e) {
      // A search and not an equality check, so the error may carry more text around the expected
      // part.
      EXPECT_NE(std::string(e.what()).find("scenes/broken.json: " + c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(PieceContentTest, ContentCheckReportsABrokenPiece) {
  // A copy of the whole content keeps the original untouched and leaves the added scene as the
  // only difference, so the failing status comes from that file.
  fs::copy(content::root(), folder / "content", fs::copy_options::recursive);
  // The stream is a temporary, destroyed at the end of this statement, so the file is written and
  // closed before the program reads it.
  std::ofstream(folder / "content/scenes/broken.json")
      << sceneWith(R"("dropPoints": [{"tile": [1, 1], "color": "red", "respawnDelay": 3}])");
  ProgramOutcome r = run("--content " + quoted(folder / "content") + " content check");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("scenes/broken.json: dropPoints[0].respawnDelay: takes its new colours from"), std::string::npos)
      << r.err;
}
