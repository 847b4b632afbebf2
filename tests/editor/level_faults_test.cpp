// The editor finds what content check finds in a level and its scene, and names the piece a fault lies in; a level
// with a fault is not saved.
#include <gtest/gtest.h>

#include <functional>

#include "editor/level_editor.h"
#include "editor/level_faults.h"
#include "editor/level_saving.h"
#include "editor/new_pieces.h"
#include "level/passenger_colors.h"
#include "progress/content_catalogue.h"

namespace {
using Json = LevelDocument::Json;
}

// Each case makes one edit to 1-2 and expects exactly one fault, with its message, block and
// index. The same fault must then stop the save and appear in the message shown for it.
TEST(LevelFaults, EachFaultNamesItsFileFieldAndPiece) {
  std::unique_ptr<ContentCatalogue> catalogue = ContentCatalogue::load();
  PassengerColors colors(PassengerColors::file, nullptr);
  struct Case {
    const char* edit;
    std::function<void(LevelEditor&)> make;
    // The message is only the beginning of the expected text. An empty block with index -1 stands
    // for a fault that belongs to no piece, such as one in a level value.
    std::string message, block;
    int index;
  };
  const std::vector<Case> cases = {
      {"an airport of no colour", [](LevelEditor& e) { e.setPieceField({"airports", 1, ""}, "color", "teal"); },
       "scenes/1-2.json: airports[1].color", "airports", 1},
      {"an airplane docked nowhere", [](LevelEditor& e) { e.setPieceField({"airplanes", 1, ""}, "dockedAt", "Mars"); },
       "scenes/1-2.json: airplanes[1].dockedAt: names no airport of this scene", "airplanes", 1},
      {"an airport in the water", [](LevelEditor& e) { e.paintTile({2, 7}, '~'); },
       "scenes/1-2.json: airports[1]", "airports", 1},
      {"a goal of nothing", [](LevelEditor& e) { e.setLevelValue("passengerGoal", 0); },
       "levels/1-2.json: passengerGoal: must be from 1", "", -1},
      {"a dependency on no level", [](LevelEditor& e) { e.setLevelValue("dependencies", Json::array({"9-9"})); },
       "levels/1-2.json: dependencies[0]: unknown level id `9-9`", "", -1},
      {"a dependency on itself", [](LevelEditor& e) { e.setLevelValue("dependencies", Json::array({"1-2"})); },
       "levels/1-2.json: dependencies[0]: a level cannot depend on itself", "", -1},
      {"a scene name that is a path", [](LevelEditor& e) { e.setLevelValue("sceneName", "../1-1"); },
       "levels/1-2.json: sceneName: use letters", "", -1},
      {"a misspelt block", [](LevelEditor& e) { e.setSceneValue("airprots", Json::array()); },
       "scenes/1-2.json: airprots: is no member of a level scene", "", -1},
  };
  // The unedited level must have no faults, otherwise the single fault counted in each case could
  // not be put down to its edit.
  EXPECT_TRUE(findLevelFaults(LevelDocument::open("1-2"), *catalogue, colors).empty()) << "a shipped level is sound";
  for (const Case& c : cases) {
    LevelEditor editor(LevelDocument::open("1-2"));
    c.make(editor);
    std::vector<LevelFault> faults = findLevelFaults(editor.document(), *catalogue, colors);
    // This has to be an assertion that ends the test, because faults[0] is read right after it.
    ASSERT_EQ(faults.size(), 1u) << c.edit;
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the expected text.
    EXPECT_EQ(faults[0].message().rfind(c.message, 0), 0u) << c.edit << ": " << faults[0].message();
    EXPECT_EQ(faults[0].block, c.block) << c.edit;
    EXPECT_EQ(faults[0].index, c.index) << c.edit;
    SaveResult saved = saveLevel(editor.document(), faults, true);
    EXPECT_FALSE(saved.saved) << c.edit;
    EXPECT_EQ(saved.message(editor.document()), "Not saved: " + faults[0].message()) << c.edit;
  }
}

// Places one piece of each placeable block on the same land tile and looks for faults after each.
// Sound pieces stay, so later ones are also checked together with those placed before.
TEST(LevelFaults, EveryPieceTheEditorPlacesIsSoundOnLand) {
  std::unique_ptr<ContentCatalogue> catalogue = ContentCatalogue::load();
  PassengerColors colors(PassengerColors::file, nullptr);
  LevelEditor editor(LevelDocument::blank("x"));
  for (int row = 0; row < 4; ++row) editor.paintTiles({0, row}, "......");
  // The map is six columns by four rows of land, and an airport stands at {1, 1} before the loop,
  // so newPiece builds the others from a level that already has one.
  editor.addPiece("airports", newPiece("airports", {1, 1}, editor.document()));
  for (const std::string& block : placeableBlocks()) {
    editor.addPiece(block, newPiece(block, {2, 1}, editor.document()));
    std::vector<LevelFault> faults = findLevelFaults(editor.document(), *catalogue, colors);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(faults.empty()) << block << ": " << faults.front().message();
    // A faulty piece is taken out again, or its fault would be reported for the blocks after it as
    // well.
    if (!faults.empty()) editor.undo();
  }
}
