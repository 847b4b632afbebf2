// The headquarters as the player meets them: the first visit's naming, the presentation of an airport level-up,
// and the way back to the map.
#include "hq/hq_airport_level.h"
#include "hq/hq_scene_control.h"
#include "hq/hq_ui.h"
#include "hq_fixture.h"

namespace {

// Takes the headquarters scene through its timed sequences: asking for a name, growing the airport
// after level-ups, and leaving for the map. The save game set up before open() decides which
// sequence plays. Without a name the prompt comes, and an airportLevelAnimated behind airportLevel
// brings the level-up, but naming goes first when both are due. The tests step time between
// checks, so when something appears is checked as well as whether it does.
TEST_F(HQTest, TheFirstVisitAsksForTheNameThenPointsAtTheWayBack) {
  open();
  EXPECT_TRUE(log.contains("Entered Airport"));
  SceneObject* prompt = scene().find("Tap to name");
  // 1.4 s and then 0.2 s more put the checks on either side of the 1.5 s delay.
  seconds(1.4);
  EXPECT_EQ(scene().find("Tap to name"), nullptr) << "not before 1.5 s";
  seconds(0.2);
  prompt = scene().find("Tap to name");
  ASSERT_NE(prompt, nullptr);
  AirportSign& sign = the<AirportSign>();
  EXPECT_TRUE(sign.isUnnamed);
  EXPECT_EQ(sign.text(), "My Airport");

  sign.onTap();
  frames(1);
  EXPECT_EQ(scene().find("Tap to name"), nullptr);
  EXPECT_EQ(sign.text(), "") << "the default name is cleared for typing";
  KeyboardLayout& keyboard = *sign.keyboard;
  EXPECT_TRUE(keyboard.object().activeInHierarchy());
  // The characters go straight to the sign, as the keyboard would send them. Since the default
  // name was cleared, the result is "ab" and not "My Airportab".
  sign.onKeyboardCharacter(keyboard, "a");
  sign.onKeyboardCharacter(keyboard, "b");
  sign.onKeyboardDone(keyboard);
  EXPECT_TRUE(log.contains("endEditing"));
  EXPECT_TRUE(log.contains("callbacks[i].didEndEditing(this); 1"));
  EXPECT_TRUE(log.contains("didEndEditing"));
  EXPECT_FALSE(keyboard.object().activeInHierarchy());
  EXPECT_EQ(saveGame().airportName, "ab");
  EXPECT_FALSE(saveGame().needsSave) << "saved at once";

  SceneObject* finger = scene().find("Back finger");
  EXPECT_EQ(finger, nullptr);
  seconds(2.1);
  EXPECT_NE(scene().find("Back finger"), nullptr);
}

TEST_F(HQTest, ALevelUpGrowsTheAirportAndPresentsTheNewModelsOfEverySkippedLevel) {
  namedAirport(4);
  saveGame().airportLevelAnimated = 2;  // levels 3 and 4 came at once
  open();
  // The new level is recorded and saved by the first frame, while stages 3 and 4 have yet to be
  // shown.
  EXPECT_EQ(saveGame().airportLevelAnimated, 4);
  EXPECT_FALSE(saveGame().needsSave);
  EXPECT_FALSE(log.contains("Preparing to unlock Swift")) << "level 2's model was presented before";
  EXPECT_TRUE(log.contains("Preparing to unlock Robin (robin)"));
  EXPECT_TRUE(log.contains("Preparing to unlock Albatross (albatross)"));
  EXPECT_FALSE(log.contains("Falcon"));
  HQAirportLevel& airport = the<HQAirportLevel>();
  // Levels count from 1 and the list from 0, so level 2 is entry 1.
  auto stageShown = [&](int level) { return airport.airportLevels[level - 1]->activeSelf(); };
  EXPECT_TRUE(stageShown(2));
  EXPECT_FALSE(model("robin").model->activeSelf()) << "hidden until it appears";
  seconds(1.1);
  EXPECT_TRUE(stageShown(3));
  seconds(2);
  EXPECT_TRUE(stageShown(4));
  EXPECT_FALSE(stageShown(3));
  HQSceneControl& control = the<HQSceneControl>();
  EXPECT_TRUE(control.isPresenting());
  // Two models take 0.5 + 2 × 1.5 = 3.5 s, which leaves 1.5 s of the five for the growing to
  // finish.
  seconds(5);  // half a second, then a second and a half for each model
  EXPECT_FALSE(control.isPresenting());
  EXPECT_TRUE(model("robin").model->activeSelf());
  EXPECT_TRUE(model("albatross").model->activeSelf());
  // Being presented makes a model visible but does not buy it.
  EXPECT_EQ(model("robin").state, HQAirplane::State::locked);
}

TEST_F(HQTest, AModelTheProgressionDoesNotUnlockIsReportedAndNotPresented) {
  namedAirport(2);
  saveGame().airportLevelAnimated = 1;
  // open() would run a frame straight away. The flag has to change between loading and that first
  // frame, because the models to present are picked in it.
  engine.loadSceneNow("Airport");
  model("swift").progressionUnlockable = false;
  frames(1);
  EXPECT_TRUE(log.contains("Trying to unlock non-progression-unlockable airplane Swift, airport level 2"));
  EXPECT_TRUE(log.contains("Preparing to unlock Heron (heron)"));
  EXPECT_FALSE(log.contains("Preparing to unlock Swift"));
}

TEST_F(HQTest, TheNamingComesBeforeTheLevelUpWhichWaitsForTheNextVisit) {
  saveGame().airportLevel = 2;
  open();
  EXPECT_EQ(saveGame().airportLevelAnimated, 0);
  EXPECT_FALSE(log.contains("Preparing to unlock"));
}

TEST_F(HQTest, BackLeavesForTheWorldMapBehindTheWipe) {
  namedAirport(1);
  open();
  seconds(1);  // the cover is open
  the<HQUI>().onBackButton();
  frames(2);
  EXPECT_EQ(scene().name(), "Airport") << "the wipe covers the screen first";
  seconds(1);
  EXPECT_EQ(scene().name(), "Level select");
}

}  // namespace
