// The world map's controller: what it shows when it opens, entering a level, presenting a win (hats, opened
// levels, an opened region, the one-time explanations) and leaving before a presentation.
#include <gtest/gtest.h>

#include "camera/camera_panning.h"
#include "camera/camera_position.h"
#include "camera/ground_plane.h"
#include "engine/ui/text.h"
#include "hud/floating_ui.h"
#include "interface/ui_event_system.h"
#include "interface/ui_wipe_transition.h"
#include "interface/ui_wipe_transition_graphic.h"
#include "play/world_map_transition.h"
#include "progress/contracts_handler.h"
#include "worldmap/world_map_fixture.h"

// Loads the level select scene from a prepared save and checks what the controller does with it
// over simulated seconds. The tests set wins, focused region and shared hand-overs before
// openMap(), since the map takes them up as it opens. Afterwards they tap, wait and compare the
// log, the save and the objects in the scene. Longer presentations are sampled partway and again
// at the end, so the waits belong to the checks.
TEST_F(WorldMapTest, OpensOnTheFocusedRegionWithItsFrameRateTheHandedOverWipeAndLockedRegionsGrey) {
  // Completing region 1 opens region 2 and no further, which is why regions 3 and 4 are expected
  // grey below.
  wonRegion("1");
  save().setFocusedRegion(region("2"));
  save().setFramerate(FPSSetting::fps60, false);
  // This object is shared by the whole engine and outlives a scene change. Opening the map must
  // take its title and put title and colour back to empty and black, or the next wipe would repeat
  // them.
  WorldMapTransition& transition = engine.shared<WorldMapTransition>();
  transition.title = "FIRST FLIGHT";
  transition.color = Color::white();
  openMap();
  EXPECT_TRUE(log.contains("Entered level select"));
  EXPECT_TRUE(log.contains("Region shown: 2 (Golden Dunes)"));
  EXPECT_EQ(engine.device().targetFrameRate, 60);
  EXPECT_EQ(map().wipeTransition->titleLabel->text(), "FIRST FLIGHT");
  EXPECT_TRUE(transition.title.empty()) << "the hand-over is used once";
  EXPECT_EQ(transition.color, Color::black());
  EXPECT_FALSE(isGrey(*mapRegion("1")));
  EXPECT_FALSE(isGrey(*mapRegion("2")));
  EXPECT_TRUE(isGrey(*mapRegion("3")));
  EXPECT_TRUE(isGrey(*mapRegion("4")));
}

TEST_F(WorldMapTest, TheNextLevelsBubbleOpensAndATapOnItEntersTheLevelRememberingTheRegion) {
  openMap();
  // The bubble opens only after the buttons have appeared, so the test waits before it looks.
  seconds(2);
  ASSERT_NE(button("1-1"), nullptr);
  EXPECT_TRUE(button("1-1")->isInfoOpen()) << "the one level to play next";
  EXPECT_FALSE(button("1-2")->isAvailable());
  tapLevel("1-2");  // locked: no bubble, no level
  seconds(1);
  EXPECT_FALSE(button("1-2")->isInfoOpen());
  tapLevel("1-1");
  seconds(1);
  EXPECT_TRUE(log.contains("Level button tapped: 1-1"));
  EXPECT_EQ(scene().name(), "1-1");
  EXPECT_TRUE(log.contains("Entered level 1-1"));
  EXPECT_EQ(save().focusedRegion, region("1"));
  // needsSave is cleared by writing, so the remembered region is stored by the time the level
  // runs.
  EXPECT_FALSE(save().needsSave) << "written before leaving";
}

// On a tall screen the easy region's last level stands at the island's right edge: its long-titled bubble slides
// onto the screen, and a tap on the disc under it still enters the level.
TEST_F(WorldMapTest, ABubbleAtTheScreensEdgeStaysOnItAndATapOnTheDiscStillEntersTheLevel) {
  engine.device().setScreenSize(720, 1280);
  // With the other four levels won, "remote-villages" is the one to play next, so its bubble opens
  // without a tap.
  won({"1-1", "1-2", "1-3", "1-4"});
  save().didShowPropelhatExplanation = true;  // no message over the map
  openMap();
  seconds(2);
  UILevelButton* freight = button("remote-villages");
  ASSERT_NE(freight, nullptr);
  ASSERT_TRUE(freight->isInfoOpen()) << "the next level to play";
  Rect card = freight->buttonRect->screenRect();
  EXPECT_GE(card.x, 0);
  EXPECT_LE(card.xMax(), 720);
  // The offset is measured from the bubble's centred place; a negative one shows that it slid
  // left, away from the right edge.
  EXPECT_LT(freight->buttonRect->anchoredPosition().x, -1) << "centred over its disc it would leave the screen";
  tapLevel("remote-villages");
  seconds(1);
  EXPECT_TRUE(log.contains("Level button tapped: remote-villages"));
  EXPECT_EQ(scene().name(), "remote-villages");
}

// A region fits on the screen: the camera goes after the opened level only when its button would be out of sight.
TEST_F(WorldMapTest, TheCameraGoesAfterTheOpenedLevelOnlyWhenItIsOutOfTheClearMiddle) {
  openMap();
  CameraPosition& camera = *map().camera;
  // Taken right after opening, before the bubble appears, so a pan made for the level would show
  // as a distance from here.
  Vec3 home = camera.transform().position();
  seconds(2);
  ASSERT_TRUE(button("1-1")->isInfoOpen());
  EXPECT_LT(math::distance(camera.transform().position(), home), 0.01f) << "the whole region is in view";

  Vec3 cube = button("1-1")->floatingUI->attachedTo->transform().position();
  // Moves the view 80 units to the side of the cube, which puts the level's button out of sight.
  camera.panTo(cube + Vec3{80, 0, 0}, std::nullopt, true, false);
  frames(1);
  // The opening may already have used up this mark, so it is cleared before the level is announced
  // a second time.
  map().didPanToOpenLevel = false;
  map().didOpenLevel(*button("1-1"));
  seconds(2);
  // Follows the view direction down to the ground to find the point the camera looks at. The
  // result is empty when the ray misses the ground, hence the assertion before it is used.
  std::optional<Vec3> looked = horizontalPlaneHit(camera.transform().position(), camera.transform().forward(), 1000);
  ASSERT_TRUE(looked);
  EXPECT_LT(math::distance(*looked, cube), 2) << "off screen: the camera looks at it (the cube stands on its tile)";
}

TEST_F(WorldMapTest, AFirstWinFliesItsHatsToTheRowAndOpensTheNextLevelAfterItsLock) {
  justWon("1-1", LevelRating::hat2);
  openMap();
  EXPECT_TRUE(log.contains("Presenting the win of 1-1: hats 0 -> 2"));
  EXPECT_EQ(save().recentlyCompletedLevel, nullptr) << "presented once";
  // The save already holds the two hats at this moment; the row starts from the old count so that
  // they can fly in.
  EXPECT_EQ(stars().filledStars(), 0) << "the row as it was before the win";
  // Partway through the presentation: the buttons exist, the new level still shows its lock and
  // input is blocked. All of this must be reversed by the end.
  frames(30);
  ASSERT_NE(button("1-2"), nullptr);
  EXPECT_FALSE(button("1-2")->isAvailable()) << "a newly opened level shows its lock first";
  EXPECT_TRUE(map().eventSystem->isBlocking());
  seconds(6);
  EXPECT_EQ(stars().filledStars(), 2);
  EXPECT_TRUE(button("1-2")->isAvailable());
  EXPECT_TRUE(button("1-2")->isInfoOpen());
  EXPECT_FALSE(button("1-1")->isInfoOpen());
  EXPECT_FALSE(map().eventSystem->isBlocking());
}

TEST_F(WorldMapTest, AWinWithTheSameHatsFliesNothingAndAPropellerHatFliesAlone) {
  wonRegion("1");  // the propeller hat is unlocked
  save().didShowPropelhatExplanation = true;
  // The level already has three hats from wonRegion(), so this rating is no improvement and leaves
  // no win waiting, even though it is passed as a recent one.
  justWon("1-2", LevelRating::hat3);  // as before: nothing to present
  openMap();
  EXPECT_FALSE(log.contains("Presenting the win of 1-2")) << "a win that changes nothing is not kept";
  justWon("1-2", LevelRating::hat4);
  openMap();
  seconds(5);
  // Five levels with three hats each fill 15 stars. The fourth rating adds nothing to them; it
  // counts in the separate propeller row, one of five.
  EXPECT_EQ(stars().filledStars(), 15);
  EXPECT_EQ(stars().filledPropeller(), 1);
  EXPECT_EQ(stars().totalPropeller(), 5);
}

TEST_F(WorldMapTest, WinningTheLastLevelOfARegionUnlocksTheNextOneAndComesBack) {
  won({"1-1", "1-2"});
  justWon("1-3", LevelRating::hat3);  // the propeller hat's level: explained after the unlock
  // Drops 1-3 as the waiting win while its rating stays in the save, so the only win to present is
  // the region's last level, set two lines below.
  save().resetRecentlyCompletedLevel();
  won({"1-4"});
  justWon("remote-villages", LevelRating::hat3);
  // A precondition of the test: without a region that has just been completed, no unlock would be
  // presented and the checks below would fail for another reason.
  ASSERT_TRUE(region("1")->regionJustCompleted(save()));
  openMap();
  CameraPosition& camera = *map().camera;
  Vec3 home = camera.transform().position();
  // Samples the flight while the camera is away at the new region. The next wait covers its
  // return, when dragging and input must work again.
  seconds(6);
  EXPECT_TRUE(log.contains("Region unlocked: 2"));
  EXPECT_FALSE(camera.panningComponent->userInteractionEnabled) << "no dragging while it is presented";
  EXPECT_GT(math::distance(camera.transform().position(), home), 50) << "the camera flew to the new region";
  seconds(8);
  EXPECT_FALSE(isGrey(*mapRegion("2"))) << "in colour now";
  EXPECT_LT(math::distance(camera.transform().position(), home), 20) << "and back";
  EXPECT_TRUE(camera.panningComponent->userInteractionEnabled);
  EXPECT_FALSE(map().eventSystem->isBlocking());
  EXPECT_TRUE(log.contains("Explained the propeller hat"));
  EXPECT_TRUE(save().didShowPropelhatExplanation);
  EXPECT_EQ(engine.shared<LevelSelectPendingUnlock>().shouldUnlockNewRegionsFromRegion, nullptr);
}

// A map left after a region's buttons were shown but before its unlock began keeps the region waiting; the
// next time it is shown in this run the unlock is presented, though the win itself was presented before.
TEST_F(WorldMapTest, ARegionLeftWaitingPresentsItsUnlockTheNextTimeItIsShown) {
  wonRegion("1");
  // wonRegion() leaves no win to present, so this shared entry is the only thing that can start
  // the unlock.
  engine.shared<LevelSelectPendingUnlock>().shouldUnlockNewRegionsFromRegion = region("1");
  openMap();
  seconds(5);
  EXPECT_TRUE(log.contains("Region unlocked: 2"));
  EXPECT_EQ(engine.shared<LevelSelectPendingUnlock>().shouldUnlockNewRegionsFromRegion, nullptr);
  // The second opening finds the entry cleared. The log covers both openings, so a count of one
  // proves that nothing was repeated.
  openMap();
  seconds(5);
  EXPECT_EQ(log.count("Region unlocked: 2"), 1) << "once";
}

TEST_F(WorldMapTest, TheFirstHarderRegionExplainsItselfOnceAndSavesAtOnce) {
  wonRegion("1");
  save().setFocusedRegion(region("2"));
  openMap();
  seconds(2);
  EXPECT_EQ(log.count("Explained the harder regions"), 1);
  EXPECT_TRUE(save().didShowDifficultyExplanation);
  // The explanation is written straight away; if it were only marked, leaving the game now could
  // show it again.
  EXPECT_FALSE(save().needsSave);
  openMap();
  seconds(2);
  EXPECT_EQ(log.count("Explained the harder regions"), 1);
}

TEST_F(WorldMapTest, ALockedRegionShowsQuestionMarksWithoutStarsOrButtons) {
  // Nothing is won, so region 3 is still locked although the save names it as the focused one.
  save().setFocusedRegion(region("3"));
  openMap();
  seconds(1);
  EXPECT_TRUE(log.contains("Region shown: 3 (locked)"));
  EXPECT_EQ(map().regionPanel->titleLabel->text(), "???");
  EXPECT_EQ(stars().totalStars(), 0);
  EXPECT_EQ(button("3-1"), nullptr);
}

TEST_F(WorldMapTest, TheCornerButtonsLeaveForTheAirportAndTheShopBehindTheirWipes) {
  struct Case {
    const char* button;
    const char* scene;
    bool shopTitle;
  };
  // The headquarters open with their contract.
  save().completedContracts.push_back(ContractsHandler::of(engine).unlocksAirportContract);
  for (const Case& c : {Case{"Airport button", scenes::airport, false}, Case{"Shop button", scenes::shop, true}}) {
    // The previous case ended in another scene, so each case loads the map anew.
    openMap();
    seconds(1);
    SceneObject* button = scene().find(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    Color expected = c.shopTitle ? map().settingsSectionColor : Color::black();
    // Title and wipe are fetched before the tap, while the map's controller is certain to be in
    // the scene; map() has nothing to find once the scene has changed.
    Text* shopTitle = map().shopWipeTitle.get();
    UIWipeTransition* wipe = map().wipeTransition.get();
    tapScreen(engine, button->getComponent<RectTransform>()->screenRect().center());
    // Two frames let the tap start the wipe, with the map still loaded, so its colour and title
    // can be read.
    frames(2);
    EXPECT_EQ(wipe->graphic->color(), expected) << c.button;
    EXPECT_EQ(shopTitle->object().activeInHierarchy(), c.shopTitle) << c.button;
    bool reached = false;
    // Waits at most 60 frames and stops at the first one in the target scene, so a button that
    // leads nowhere fails the check instead of hanging the test.
    for (int frame = 0; frame < 60 && !reached; ++frame) {
      frames(1);
      reached = scene().name() == c.scene;
    }
    EXPECT_TRUE(reached) << c.button << " leads to " << c.scene;
  }
}

TEST_F(WorldMapTest, TheBackKeyLeavesTheGame) {
  openMap();
  engine.input().pushBack();
  frames(2);
  EXPECT_TRUE(engine.quitRequested());
}
