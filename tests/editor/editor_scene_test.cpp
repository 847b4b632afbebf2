// The "Editor" scene headless: taps on the map paint, place, select and move with the tool in hand, the panel's
// buttons choose tools and undo; the playtest plays the level as it stands, is recorded as a replay and comes back
// to the editor as it was; the solver check wins a small level in the background and hands its win as a proof.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "editor/editor_state.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "level/level_manager.h"
#include "progress/level_info.h"
#include "play/level_scene_args.h"
#include "scenes/game_scenes.h"
#include "solver/solution_file.h"
#include "support/engine_fixture.h"

namespace {
using Json = LevelDocument::Json;

// The scenes run for real here: input goes in as touches or button clicks, and results are read
// from the shared EditorState and its document.
class EditorSceneTest : public EngineTest {
 protected:
  // The scenes must be registered before one can be loaded by name. The level id travels in the
  // scene's arguments, and the frames let the editor build its view and panel.
  void open(const std::string& levelId) {
    registerGameScenes(engine);
    registerEditorScenes(engine);
    engine.loadSceneNow(editor_scenes::editor, LevelSceneArgs::of(levelId));
    frames(2);
  }
  // The state belongs to the engine rather than to a scene, so it can be read across the trip to
  // the playtest and back.
  EditorState& state() { return engine.shared<EditorState>(); }
  const LevelDocument& document() { return state().session->document(); }

  // Projects the tile through the current main camera, so a tap finds its tile after a pan or
  // rebuild. The press and the lift share one point, which keeps it from being a drag. A failed
  // ASSERT in this helper leaves only the helper, not the test.
  void tap(GridPoint at) {
    Camera* camera = Camera::main(scene());
    ASSERT_NE(camera, nullptr);
    Vec3 screen = camera->worldToScreenPoint(at.worldPoint());
    engine.input().push(TouchEvent{0, TouchPhase::began, {screen.x, screen.y}});
    frames(1);
    engine.input().push(TouchEvent{0, TouchPhase::ended, {screen.x, screen.y}});
    frames(2);  // the tap, then the reload that shows it
  }
  // Finds the button by object name and invokes its click directly. Some names include the current
  // value, so a press also checks what the panel shows, and a changed value needs a new name.
  void press(const std::string& button) {
    SceneObject* object = scene().find(button);
    ASSERT_NE(object, nullptr) << button;
    object->getComponent<Button>()->onClick.invoke();
    frames(2);
  }
};
}  // namespace

TEST_F(EditorSceneTest, TapsPaintPlaceSelectAndMoveAndThePanelUndoes) {
  open("scene-test");
  EXPECT_EQ(document().levelId(), "scene-test") << "an id not in the content folder starts a new level";
  tap({1, 1});
  // Rows run along z and characters along x: tile (1, 1) is the second character of the second
  // row, after an empty row and a blank.
  EXPECT_EQ(document().scene["map"]["rows"], Json::array({"", " ."})) << "land, the brush in hand at first";
  press("Brush water");
  tap({2, 1});
  press("Brush land");
  tap({3, 1});
  EXPECT_EQ(document().scene["map"]["rows"], Json::array({"", " .~."}));

  press("Tools place airports");
  tap({1, 1});
  tap({3, 1});
  ASSERT_EQ(document().scene["airports"].size(), 2u);
  EXPECT_EQ(document().scene["airports"][1]["color"], "blue");
  ASSERT_TRUE(state().selected);
  EXPECT_EQ(state().selected->index, 1) << "a placed piece is selected";

  press("Tools select");
  tap({1, 1});
  ASSERT_TRUE(state().selected);
  EXPECT_EQ(state().selected->index, 0);
  // Airport 0 is still selected, and this tile holds no piece, so the tap moves the airport onto
  // the water painted earlier.
  tap({2, 1});
  EXPECT_EQ(document().scene["airports"][0]["tile"], Json::array({2, 1})) << "a tap on an empty tile moves it";
  EXPECT_FALSE(state().session->faults().empty()) << "an airport in the water";
  // The mark's name carries the path of the faulty field, which ties the fault to this airport.
  EXPECT_NE(scene().find("Mark fault: airports[0].tile"), nullptr) << "the fault shows on its piece";
  EXPECT_NE(scene().find("Mark selected"), nullptr);
  // One undo takes back the whole move, and the fault goes with it.
  press("Actions undo");
  EXPECT_EQ(document().scene["airports"][0]["tile"], Json::array({1, 1}));
  EXPECT_TRUE(state().session->faults().empty());

  // What was done is a script in the data folder that builds the same level again.
  std::ifstream script(state().scriptPath());
  ASSERT_TRUE(script) << state().scriptPath();
  // The new session has opened nothing, so the script lines alone must bring it to the same
  // document.
  EditSession again;
  std::string line, error, output;
  while (std::getline(script, line)) ASSERT_TRUE(again.run(line, error, output)) << line << ": " << error;
  EXPECT_EQ(again.document(), document());
}

TEST_F(EditorSceneTest, ThePanelSetsTheLevelsValuesAndTheWindTool) {
  open("1-1");
  // The names hold the values before the press: 120 + 10 = 130, 20 - 1 = 19 and 40 - 5 = 35.
  press("Time 120 s +10");
  press("Goal 20 -1");
  press("Propeller hat 40 s -5");
  press("Theme meadow next");
  press("After none next");
  EXPECT_EQ(document().level["timeAvailable"], 130);
  EXPECT_EQ(document().level["passengerGoal"], 19);
  EXPECT_EQ(document().level["propelHatTimeLeft"], 35);
  EXPECT_EQ(document().scene["theme"], "desert");
  EXPECT_EQ(document().level["dependencies"], Json::array({"1-2"}));

  press("Editor: 1-1 - First Flight rename");
  // Six deletions leave "First " with its space, so the four letters typed next give "First wing".
  for (int i = 0; i < 6; ++i) press("<");  // "First Flight" less "Flight"
  for (const char* key : {"w", "i", "n", "g"}) press(key);
  press("Done");
  EXPECT_EQ(document().level["levelName"], "First wing");
  EXPECT_EQ(scene().find("Name keyboard"), nullptr) << "the keyboard goes once the name is set";

  press("Wind turn");
  // The wind tool was turned once before this tap, and the direction it then holds is written to
  // the tile.
  tap({2, 3});
  EXPECT_EQ(document().scene["map"]["wind"], Json::parse(R"([{"tile": [2, 3], "direction": "southWest"}])"));
  tap({2, 3});
  EXPECT_FALSE(document().scene["map"].contains("wind")) << "the same wind again takes it away";
  // Eight steps in all: five values, one rename, the wind placed and the wind removed. Single key
  // presses and turning the wind tool are no steps of their own, or eight undos would not reach
  // the level as opened.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(state().session->editor().undo());
  EXPECT_EQ(document(), LevelDocument::open("1-1"));
}

TEST_F(EditorSceneTest, TapsOnOneTileGoThroughItsPiecesAndThePanelChangesThem) {
  open("1-1");
  press("Tools select");
  tap({2, 1});
  ASSERT_TRUE(state().selected);
  EXPECT_EQ(state().selected->block, "airports");
  // The button is a toggle: the first press adds green to blue, and the next button takes blue out
  // again.
  press("spawns gre");
  EXPECT_EQ(document().scene["airports"][0]["spawnColors"], Json::array({"blue", "green"}));
  press("spawns blu");
  EXPECT_EQ(document().scene["airports"][0]["spawnColors"], Json::array({"green"}));

  // The same tile again moves the selection on from the airport to the airplane docked there, and
  // a third tap wraps back to the airport.
  tap({2, 1});
  ASSERT_TRUE(state().selected);
  EXPECT_EQ(state().selected->block, "airplanes") << "the airplane docked there comes next";
  press("Start start in the air");
  const Json& sparrow = document().scene["airplanes"][0];
  EXPECT_FALSE(sparrow.contains("dockedAt"));
  ASSERT_TRUE(sparrow.contains("position"));
  // Turns the written world position back into a tile, so the check asks only that the airplane
  // hovers over the airport's tile, not for exact coordinates.
  EXPECT_EQ(GridPoint(Vec3{sparrow["position"][0].get<float>(), 0, sparrow["position"][2].get<float>()}),
            GridPoint(2, 1));
  EXPECT_TRUE(state().session->faults().empty()) << state().session->faults().front().message();
  press("Start start docked");
  // Comparing the whole object also shows that the position is gone again: an airplane has either
  // a dock or a position.
  EXPECT_EQ(document().scene["airplanes"][0], Json::parse(R"({"name": "Sparrow", "kind": "light", "dockedAt": "Red"})"));
  tap({2, 1});
  EXPECT_EQ(state().selected->block, "airports") << "and round again";
}

TEST_F(EditorSceneTest, TheViewPansAndZoomsAndStaysSoOverEdits) {
  open("1-1");
  Camera* camera = Camera::main(scene());
  ASSERT_NE(camera, nullptr);
  Vec3 home = camera->transform().position();
  float fieldOfView = camera->fieldOfView;
  Vec3 from = camera->worldToScreenPoint(GridPoint(2, 3).worldPoint());
  engine.input().push(TouchEvent{0, TouchPhase::began, {from.x, from.y}});
  // A frame runs before each move is pushed, so the press is handled first and the finger then
  // travels 200 pixels in steps of 20.
  for (int i = 1; i <= 10; ++i) {
    frames(1);
    engine.input().push(TouchEvent{0, TouchPhase::moved, {from.x + 20.0f * static_cast<float>(i), from.y}});
  }
  frames(1);
  engine.input().push(TouchEvent{0, TouchPhase::ended, {from.x + 200, from.y}});
  // Gives the view time to settle, since this position is compared again after the edit.
  frames(30);
  Vec3 panned = Camera::main(scene())->transform().position();
  EXPECT_GT(math::distance(panned, home), 5) << "a drag moves the view";
  EXPECT_EQ(document(), LevelDocument::open("1-1")) << "a drag is no tap";
  engine.input().pushScroll(1);
  frames(2);
  // Zooming narrows the field of view and leaves the camera's position to the pan.
  EXPECT_LT(Camera::main(scene())->fieldOfView, fieldOfView) << "the wheel zooms in";

  press("Brush water");  // a tool chosen and an edit made both rebuild the view
  tap({2, 3});
  frames(5);
  // Shows that the tap did edit the level; without an edit, the checks that the view was kept
  // would prove little.
  ASSERT_NE(document(), LevelDocument::open("1-1"));
  // The main camera is looked up afresh because the rebuild may have replaced the one found at the
  // start.
  EXPECT_LT(math::distance(Camera::main(scene())->transform().position(), panned), 0.01f);
  EXPECT_LT(Camera::main(scene())->fieldOfView, fieldOfView);
}

TEST_F(EditorSceneTest, APlaytestPlaysTheLevelRecordsItAndComesBackToTheEditorAsItWas) {
  open("1-1");
  // The editor starts with the land brush in hand, so finding the select tool on return shows that
  // the choice was kept.
  press("Tools select");
  press("Actions play");
  EXPECT_EQ(scene().name(), editor_scenes::playtest);
  LevelManager* manager = scene().findObjectOfType<LevelManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->level->levelId, "1-1");
  // Some frames of play, so that the replay covers a stretch of running level.
  frames(30);
  press("Back to the editor");
  EXPECT_EQ(scene().name(), editor_scenes::editor);
  EXPECT_EQ(state().tool, EditorState::Tool::select);
  // The replay's path must be set by the time the editor is back. On failure the state's message
  // is printed.
  ASSERT_FALSE(state().lastPlaytestReplay.empty()) << state().message;
  Replay recorded = Replay::load(state().lastPlaytestReplay);
  EXPECT_EQ(recorded.level, "1-1");
  EXPECT_TRUE(recorded.newSave);
}

TEST(SolverCheck, WinsASmallLevelInTheBackgroundAndHandsItsWinAsAProof) {
  LevelEditor editor(LevelDocument::blank("solver-check"));
  editor.setLevelValue("passengerGoal", 3);
  // Five land tiles in a row, (0, 0) to (4, 0), with an airport on each end tile. Red starts with
  // 3 passengers, as many as the goal asks for.
  editor.paintTiles({0, 0}, ".....");
  editor.addPiece("airports", Json::object({{"name", "Red"}, {"tile", Json::array({0, 0})}, {"color", "red"},
                                            {"spawnColors", Json::array({"blue"})}, {"initialPassengers", 3}}));
  editor.addPiece("airports", Json::object({{"name", "Blue"}, {"tile", Json::array({4, 0})}, {"color", "blue"},
                                            {"spawnColors", Json::array({"red"})}}));
  editor.addPiece("airplanes", Json::object({{"name", "Sparrow"}, {"dockedAt", "Red"}}));
  // The check works on its own thread while the test polls every 50 ms. The report is read only
  // once it says done, so its fields belong to the finished search.
  SolverCheck check(DocumentLevel::of(editor.document()), 2);
  while (!check.report().done) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  SolverCheck::Report report = check.report();
  ASSERT_TRUE(report.won) << report.problem;
  EXPECT_GE(report.hats, 1);
  EXPECT_GT(report.secondsLeft, 0);
  // The proof is solution text, so it has to parse with the ordinary reader and name this level.
  Solution proof = Solution::parse(report.proof, "proof");
  EXPECT_EQ(proof.levelId, "solver-check");
  EXPECT_FALSE(proof.events.empty());
  EXPECT_NE(check.summary().find("done"), std::string::npos) << check.summary();
}
