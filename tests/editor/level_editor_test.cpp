// The editor's edits on a shipped level: each kind of edit changes the level, undo restores the exact files and
// redo the edited ones; painting grows and trims the map's rows; a faulty edit changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "editor/level_editor.h"
#include "editor/new_pieces.h"

namespace {
using Json = LevelDocument::Json;

// Both files' texts are compared as one value, so a change to either file counts. The defaulted ==
// also supplies the != that EXPECT_NE needs.
struct Texts {
  std::string level, scene;
  bool operator==(const Texts&) const = default;
};
Texts textsOf(const LevelEditor& editor) { return {editor.document().levelText(), editor.document().sceneText()}; }
}  // namespace

// Each edit runs through the same cycle: it changes the texts, undo brings back the opened ones,
// and redo brings back the edited ones. The pieces are addressed by block, index and portal end,
// so the indices below rely on what level 3-4 holds.
TEST(LevelEditor, UndoAfterEveryKindOfEditRestoresTheExactLevelAndRedoTheEdit) {
  // 3-4 has airports, airplanes, obstacles, an air gate, a portal pair, a balloon at a position and explosions.
  struct Case {
    const char* edit;
    std::function<void(LevelEditor&)> make;
  };
  // An entry must really alter 3-4: painting a symbol the tile already has, or setting a value it
  // already holds, would fail the first check below.
  const std::vector<Case> cases = {
      {"paint a tile", [](LevelEditor& e) { e.paintTile({2, 2}, '~'); }},
      {"paint a run of tiles beyond the map", [](LevelEditor& e) { e.paintTiles({4, 8}, "..tT"); }},
      {"raise scenery", [](LevelEditor& e) { e.paintTile({3, 1}, 'R'); }},
      {"erase a tile", [](LevelEditor& e) { e.paintTile({0, 6}, ' '); }},
      {"set a tile's wind", [](LevelEditor& e) { e.setWind({2, 2}, "south"); }},
      {"set a level value", [](LevelEditor& e) { e.setLevelValue("timeAvailable", 95); }},
      {"add a dependency", [](LevelEditor& e) { e.setLevelValue("dependencies", Json::array({"3-3", "1-1"})); }},
      {"remove a level value", [](LevelEditor& e) { e.setLevelValue("showCreditsOnWin", nullptr); }},
      {"set the theme", [](LevelEditor& e) { e.setSceneValue("theme", "winter"); }},
      {"place a piece in a new block",
       [](LevelEditor& e) { e.addPiece("tornadoes", newPiece("tornadoes", {2, 2}, e.document())); }},
      {"place an airport", [](LevelEditor& e) { e.addPiece("airports", newPiece("airports", {3, 2}, e.document())); }},
      {"set a piece's field", [](LevelEditor& e) { e.setPieceField({"airports", 0, ""}, "spawnRate", 4); }},
      {"set a portal end's field", [](LevelEditor& e) { e.setPieceField({"portals", 0, "b"}, "name", "East"); }},
      {"remove a piece's field", [](LevelEditor& e) { e.setPieceField({"airports", 1, ""}, "landingSide", nullptr); }},
      {"move a piece on tiles", [](LevelEditor& e) { e.movePiece({"airports", 1, ""}, {3, 4}); }},
      {"move a piece at a position", [](LevelEditor& e) { e.movePiece({"balloons", 0, ""}, {4, 4}); }},
      {"move a portal's end", [](LevelEditor& e) { e.movePiece({"portals", 0, "a"}, {2, 2}); }},
      {"turn a piece", [](LevelEditor& e) { e.turnPiece({"airports", 0, ""}, -90); }},
      {"turn a portal's end", [](LevelEditor& e) { e.turnPiece({"portals", 0, "b"}, 180); }},
      {"replace a whole piece",
       [](LevelEditor& e) { e.replacePiece("airplanes", 0, Json::parse(R"({"name": "Sparrow", "position": [1, 5, 2]})")); }},
      {"delete a piece", [](LevelEditor& e) { e.deletePiece("obstacles", 2); }},
      {"delete a block's last piece", [](LevelEditor& e) { e.deletePiece("balloons", 0); }},
  };
  for (const Case& c : cases) {
    // A fresh editor for each edit keeps its undo history down to that one edit, which is what
    // lets the second undo below be expected to fail.
    LevelEditor editor(LevelDocument::open("3-4"));
    Texts before = textsOf(editor);
    c.make(editor);
    Texts after = textsOf(editor);
    // Without this check an edit that did nothing would pass the undo and redo comparisons
    // unnoticed.
    EXPECT_NE(after, before) << c.edit << ": changes nothing";
    ASSERT_TRUE(editor.undo()) << c.edit;
    EXPECT_EQ(textsOf(editor), before) << c.edit;
    // Equal texts are not enough here: the document itself must also equal a newly opened one.
    EXPECT_EQ(editor.document(), LevelDocument::open("3-4")) << c.edit;
    EXPECT_FALSE(editor.undo()) << c.edit << ": one edit, one step";
    // The failed undo just before must not cost the redo step, so redo is still expected to
    // succeed after it.
    ASSERT_TRUE(editor.redo()) << c.edit;
    EXPECT_EQ(textsOf(editor), after) << c.edit;
  }
}

// Starts from a blank level so that the expected JSON can be written out in full. The steps build
// on each other, so their order matters.
TEST(LevelEditor, EditsWriteWhatTheSceneFileSays) {
  LevelEditor editor(LevelDocument::blank("x"));
  // The run starts at column 1 of row 2 in a map without rows. Rows 0 and 1 are therefore added as
  // empty strings and column 0 is filled with a space, giving " .,*".
  editor.paintTiles({1, 2}, ".,*");
  EXPECT_EQ(editor.document().scene["map"]["rows"], Json::array({"", "", " .,*"}));
  // Erasing column 3 leaves " .,", and erasing column 2 then leaves " .". The space in column 0
  // stays because a tile still follows it.
  editor.paintTile({3, 2}, ' ');
  editor.paintTile({2, 2}, ' ');
  EXPECT_EQ(editor.document().scene["map"]["rows"], Json::array({"", "", " ."})) << "a row's end is trimmed";
  // Row 2 has no tile left, so it goes, and the two empty rows above it then stand at the end and
  // go too.
  editor.paintTile({1, 2}, ' ');
  EXPECT_EQ(editor.document().scene["map"]["rows"], Json::array()) << "so are empty rows at the end";

  editor.paintTiles({0, 0}, "....");
  // newPiece reads the document as it is at the call, so the first airport must already be added
  // when the second one gets its colour, and the second must be there for the airplane to dock at.
  editor.addPiece("airports", newPiece("airports", {0, 0}, editor.document()));
  editor.addPiece("airports", newPiece("airports", {3, 0}, editor.document()));
  editor.addPiece("airplanes", newPiece("airplanes", {3, 0}, editor.document()));
  const Json& scene = editor.document().scene;
  EXPECT_EQ(scene["airports"][1]["color"], "blue") << "a colour the level does not have yet";
  EXPECT_EQ(scene["airports"][1]["spawnColors"], Json::array({"red"}));
  EXPECT_EQ(scene["airplanes"][0]["dockedAt"], "Blue") << "docked at the airport under it";
  std::vector<std::string> keys;
  // The keys are collected in the order the JSON holds them. The expected order is not
  // alphabetical (airports stands before airplanes), so the check depends on members keeping their
  // place.
  for (auto it = scene.begin(); it != scene.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"theme", "map", "airports", "airplanes", "camera"}))
      << "new blocks go before the camera";

  // This balloon has a position and no yaw, so the move below replaces its two coordinates and the
  // turn has to start from a missing value.
  editor.addPiece("balloons", Json::object({{"position", Json::array({1, 2})}}));
  editor.movePiece({"balloons", 0, ""}, {1, 1});
  EXPECT_EQ(editor.document().scene["balloons"][0]["position"], Json::array({17.478, 10.091}))
      << "a position moves to the tile's centre";
  // A turn of 450 from no yaw is one full turn and 90 more, and is stored as 90. Comparing the
  // dumped text also requires a whole number, since 90.0 would be written differently.
  editor.turnPiece({"balloons", 0, ""}, 450);
  EXPECT_EQ(editor.document().scene["balloons"][0]["yaw"].dump(), "90");
}

// An edit that throws must leave neither a changed document nor a step to undo, so a caller can
// report the error and carry on with the same editor.
TEST(LevelEditor, AFaultyEditThrowsAndChangesNothing) {
  // In the first entry two valid tiles come before the unknown symbol, so a run painted tile by
  // tile could leave them behind. The row of a thousand million would need as many rows added if
  // it were accepted.
  const std::vector<std::pair<const char*, std::function<void(LevelEditor&)>>> cases = {
      {"an unknown symbol in a run", [](LevelEditor& e) { e.paintTiles({0, 0}, "..x"); }},
      {"a tile before the first column", [](LevelEditor& e) { e.paintTile({-1, 0}, '.'); }},
      {"a tile far beyond the map", [](LevelEditor& e) { e.paintTile({2, 1000000000}, '.'); }},
      {"an unknown wind", [](LevelEditor& e) { e.setWind({1, 1}, "up"); }},
      {"a piece that is not there", [](LevelEditor& e) { e.setPieceField({"airports", 5, ""}, "yaw", 0); }},
      {"a portal end of an airport", [](LevelEditor& e) { e.turnPiece({"airports", 0, "a"}, 0); }},
      {"a block of no kind", [](LevelEditor& e) { e.addPiece("dragons", Json::object()); }},
      {"the map by value", [](LevelEditor& e) { e.setSceneValue("map", Json::object()); }},
  };
  for (const auto& [edit, make] : cases) {
    LevelEditor editor(LevelDocument::open("1-1"));
    EXPECT_THROW(make(editor), EditError) << edit;
    EXPECT_EQ(editor.document(), LevelDocument::open("1-1")) << edit;
    EXPECT_FALSE(editor.canUndo()) << edit;
  }
}
