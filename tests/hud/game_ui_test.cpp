// The level interface as the level controller and the player use it: the intro, pausing and the end panels,
// icons over airplanes, flying passengers, flight lines, the cancel-route target and leaving the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "anim/scale_animation.h"
#include "engine/ui/text.h"
#include "hud/clock_parent.h"
#include "hud/game_ui_coins_panel.h"
#include "hud/game_ui_fixture.h"
#include "hud/ui_edge_markers.h"
#include "hud/game_ui_lose_panel.h"
#include "hud/game_ui_passenger_time_panel.h"
#include "hud/game_ui_pause_panel.h"
#include "hud/game_ui_win_screen.h"
#include "hud/ui_airplane_icon.h"
#include "hud/ui_cancel_route_button.h"
#include "interface/ui_message.h"
#include "interface/ui_wipe_transition.h"
#include "interface/ui_wipe_transition_graphic.h"
#include "routes/ui_line_renderer.h"

namespace {
// The tests build the interface from its template with makeUI, drive it through the calls the
// level controller and the player make, let frames or seconds pass, and then read both the
// interface's objects and the listener's list of calls. Most of them first let 2.5 seconds go by,
// so that the intro is out of the way. Tests that loop over cases clear the listener, which
// outlives the interfaces, and destroy each interface before making the next. The counting helper
// searches the hierarchy under the scene's roots by name and passes over objects already being
// destroyed.
int countNamed(Scene& scene, const std::string& name) {
  int n = 0;
  for (SceneObject* root : scene.roots())
    for (RectTransform* r : root->getComponentsInChildren<RectTransform>())
      if (r->object().name() == name && !r->object().isDestroying()) ++n;
  return n;
}
}  // namespace

TEST_F(GameUITest, TheLevelOpensCoveredWithItsIntroAndThePanelSettlesInTheCorner) {
  GameUI& ui = makeUI();
  frames(1);
  auto* wipe = ui.wipeTransition.get();
  ASSERT_TRUE(wipe);
  EXPECT_TRUE(shown(wipe)) << "the cover the previous scene left";
  EXPECT_TRUE(shown(ui.introPanel.get()));
  EXPECT_EQ(ui.titleLabels.front()->text(), "FIRST FLIGHT");
  EXPECT_EQ(ui.goalLabels.front()->text(), "Deliver 20 passengers");
  auto* move = ui.clock->object().getComponentInParent<GameUIPassengerTimePanel>();
  ASSERT_TRUE(move);
  expectVec2(ensureRectTransform(move->object()).anchoredPosition(), Vec2{move->centerPosition}, "centre at first");
  // The opening comes in two steps: the wipe must be off within 0.3 seconds, while the intro and
  // the panel's move have until 2.8 seconds.
  seconds(0.3);
  EXPECT_FALSE(shown(wipe)) << "uncovered and put away";
  seconds(2.5);
  EXPECT_FALSE(shown(ui.introPanel.get())) << "faded and hidden";
  expectVec2(ensureRectTransform(move->object()).anchoredPosition(), Vec2{move->cornerPosition}, "in its corner");
  EXPECT_TRUE(shown(ui.pauseButton.get()));
  EXPECT_FALSE(shown(ui.cancelRouteButton.get()));
}

// A tutorial hides the passengers and the time and shows them one by one: the level's name beside them goes and
// comes with the card, never alone at the top of the screen.
TEST_F(GameUITest, TheNameBesideTheCornerCardGoesAndComesWithIt) {
  GameUI& ui = makeUI();
  frames(1);
  auto* card = ui.clock->object().getComponentInParent<GameUIPassengerTimePanel>();
  ASSERT_TRUE(card && ui.cornerLevelName.get());
  ui.setTimeVisible(false);
  ui.setPassengersVisible(false);
  EXPECT_FALSE(card->object().activeSelf());
  EXPECT_FALSE(ui.cornerLevelName->activeSelf());
  // The time is still hidden here, so the passengers alone are enough to bring the card and the
  // name back. The card goes only when both of its parts are hidden.
  ui.setPassengersVisible(true);
  EXPECT_TRUE(card->object().activeSelf());
  EXPECT_TRUE(ui.cornerLevelName->activeSelf());
}

TEST_F(GameUITest, PausingShowsThePanelAndTheCoinsAndResumingFadesItAway) {
  GameUI& ui = makeUI();
  seconds(2.5);
  ui.pauseGame();
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"paused"}));
  EXPECT_TRUE(shown(ui.pausePanel.get()));
  EXPECT_FALSE(shown(ui.pauseButton.get()));
  seconds(0.5);
  EXPECT_TRUE(ui.coinsPanel->isVisible());
  ui.unPauseGame();
  EXPECT_EQ(listener->calls.back(), "resumed");
  // Play controls come back in the same call as the resume, while the panel needs up to half a
  // second to fade and the coins up to a full second to leave.
  EXPECT_TRUE(shown(ui.pauseButton.get()));
  EXPECT_TRUE(shown(ui.pausePanel.get())) << "still fading";
  seconds(0.5);
  EXPECT_FALSE(shown(ui.pausePanel.get()));
  seconds(0.5);
  EXPECT_FALSE(ui.coinsPanel->isVisible()) << "the coins leave with the panel";
}

TEST_F(GameUITest, AMessageShownInTheLevelPausesItOverItsInterface) {
  GameUI& ui = makeUI();
  seconds(2.5);
  UIMessage& message = UIMessage::prefabShowMessage(scene(), uiMessageTemplate(), "The propeller hat", "…");
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"paused"}));
  EXPECT_TRUE(shown(ui.pausePanel.get()));
  // The call was given the scene and not this interface, so the message has to find the level's
  // interface by itself and hang itself under it.
  EXPECT_EQ(message.object().transform().parent(), &ui.object().transform()) << "on the level's canvas";
  message.dismiss();
  // Waits a second so that a resume made late, while the message closes, would show up in the list
  // too.
  seconds(1);
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"paused"})) << "the message never resumes the level";
}

TEST_F(GameUITest, PausingIsRefusedOnceTheLevelIsOver) {
  struct End {
    const char* name;
    void (*show)(GameUI&);
  };
  for (End end : {End{"crash", [](GameUI& g) { g.showCrashed(); }}, End{"win", [](GameUI& g) { g.showWin(3, 10); }},
                  End{"time out", [](GameUI& g) { g.showTimeout(); }}}) {
    listener->calls.clear();
    GameUI& ui = makeUI();
    seconds(2.5);
    end.show(ui);
    EXPECT_FALSE(shown(ui.pauseButton.get())) << end.name;
    // Calls the method directly, because a hidden button cannot be tapped: the refusal has to sit
    // in pauseGame itself and not only in the missing button.
    ui.pauseGame();
    EXPECT_TRUE(listener->calls.empty()) << end.name;
    EXPECT_FALSE(shown(ui.pausePanel.get())) << end.name;
    ui.object().destroy();
    frames(1);
  }
}

TEST_F(GameUITest, AnEndPanelClosesAPausePanelThatWasOpen) {
  // The crash panel comes a second after the crash: a pause made in that second must not outlive it.
  GameUI& ui = makeUI();
  seconds(2.5);
  ui.pauseGame();
  ui.showCrashed();
  // No frame has run since the crash was shown, so the pause panel must be gone at once, unlike on
  // a resume, where it fades.
  EXPECT_FALSE(shown(ui.pausePanel.get()));
  EXPECT_TRUE(shown(ui.crashPanel.get()));
}

TEST_F(GameUITest, TimeUpOnALevelThatGoesOnIsSaidUntilTheLevelEnds) {
  GameUI& ui = makeUI();
  seconds(2.5);
  EXPECT_FALSE(shown(ui.timeUpBanner.get()));
  ui.showTimeUp();
  ASSERT_TRUE(shown(ui.timeUpBanner.get()));
  Text* text = ui.timeUpBanner->getComponentInChildren<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Time's up: deliver the rest for one hat");
  EXPECT_FALSE(ui.timeUpBanner->getComponent<Image>()->raycastTarget) << "routes are drawn through it";
  // Ending the level takes the banner away within the same call; no frame passes before the check.
  ui.showWin(1, 5);
  EXPECT_FALSE(shown(ui.timeUpBanner.get())) << "the end screen says the rest";
}

TEST_F(GameUITest, ACheckOnAnAirplaneWithADistressIconReplacesIt) {
  GameUI& ui = makeUI();
  SceneObject& airplane = createObject("Airplane");
  airplane.transform().setPosition({10, 0, 5});
  ui.showIcon(LevelUI::AirplaneIcon::distress, airplane);
  frames(1);
  ASSERT_EQ(ui.airplaneIcons.size(), 1u);
  UIAirplaneIcon* distress = ui.airplaneIcons[0].get();
  EXPECT_EQ(distress->image->sprite(), ui.distressIcon);
  // The icon belongs five units above the airplane's own position, so that raised point is the one
  // projected. Its pixels are compared directly with the icon's world position, to within half a
  // pixel.
  Vec3 screen = camera->worldToScreenPoint(airplane.transform().position() + Vec3{0, 5, 0});
  Vec3 iconAt = ensureRectTransform(distress->object()).position();
  EXPECT_NEAR(iconAt.x, screen.x, 0.5f) << "over its airplane";
  EXPECT_NEAR(iconAt.y, screen.y, 0.5f);
  ui.showIcon(LevelUI::AirplaneIcon::check, airplane);
  // The old icon is still on its way out, so the list holds both for a while: the distress icon
  // first, then the check.
  EXPECT_EQ(ui.airplaneIcons.size(), 2u);
  seconds(0.5);
  // Destroying the icon empties its handle but does not shorten the list, which is why the check
  // is still found at index 1 below.
  EXPECT_FALSE(ui.airplaneIcons[0]) << "the distress icon went out and destroyed itself";
  ASSERT_TRUE(ui.airplaneIcons[1]);
  EXPECT_EQ(ui.airplaneIcons[1]->image->sprite(), ui.checkIcon);
  ui.hideIcon(airplane);
  // hideIcon drops the emptied handle at once, but the check stays in the list while it goes out.
  // Its object is gone half a second later.
  EXPECT_EQ(ui.airplaneIcons.size(), 1u) << "gone icons are dropped";
  seconds(0.5);
  EXPECT_EQ(countNamed(scene(), "Airplane icon"), 0);
  EXPECT_THROW(ui.showIcon(static_cast<LevelUI::AirplaneIcon>(7), airplane), std::logic_error);
  EXPECT_EQ(countNamed(scene(), "Airplane icon"), 0) << "a bad icon type leaves nothing behind";
}

TEST_F(GameUITest, AnAirplaneLeavingTheViewKeepsItsDistressIconInSightAndIsMarkedAtTheEdge) {
  GameUI& ui = makeUI();
  SceneObject& airplane = createObject("Airplane");
  airplane.transform().setPosition({400, 0, -300});  // far past the right edge and the top
  ui.showIcon(LevelUI::AirplaneIcon::distress, airplane);
  frames(1);
  ASSERT_EQ(ui.airplaneIcons.size(), 1u);
  Vec3 iconAt = ensureRectTransform(ui.airplaneIcons[0]->object()).position();
  EXPECT_GT(iconAt.x, 1000) << "at the right";
  EXPECT_LT(iconAt.x, 1280 - 20) << "inside the screen";
  EXPECT_LT(iconAt.y, 720 - 20);

  UIEdgeMarkers* markers = scene().findObjectOfType<UIEdgeMarkers>();
  ASSERT_NE(markers, nullptr);
  const Vec2 canvas{1000, 600};
  struct Case {
    Vec2 airplane;
    std::optional<Vec2> marker;
  };
  // Markers keep 27 units inside the canvas, so x runs from 27 to 973 and y from 27 to 573. An
  // airplane at x 990 is still on the canvas but beyond 973, so it is marked at 973, and one at
  // (-200, -50) is pulled in on both axes to (27, 27).
  for (const Case& c : {Case{{500, 300}, std::nullopt},            // well inside: no marker
                        Case{{990, 300}, Vec2{973, 300}},          // at the right edge
                        Case{{1400, 300}, Vec2{973, 300}},         // past it: held at the edge
                        Case{{-200, -50}, Vec2{27, 27}},           // past a corner
                        Case{{500, 640}, Vec2{500, 573}}}) {       // past the top
    std::optional<Vec2> at = markers->markerPosition(c.airplane, canvas);
    ASSERT_EQ(at.has_value(), c.marker.has_value()) << c.airplane.x << ", " << c.airplane.y;
    if (at) expectVec2(*at, *c.marker);
  }
}

TEST_F(GameUITest, PassengersFlyToTheCounterATenthOfARealSecondApartEvenWhenTimeStands) {
  GameUI& ui = makeUI();
  seconds(2.5);
  // With scaled time stopped, passengers that waited on the game clock would never follow the
  // first one, so their spacing has to come from unscaled time.
  engine.clock().setTimeScale(0);
  // When each flying passenger first shows, in real seconds after the delivery.
  std::map<std::pair<uint32_t, uint32_t>, double> seen;  // by index and generation: slots are reused
  double start = engine.clock().unscaledTime();
  auto look = [&] {
    for (SceneObject* root : scene().roots())
      for (RectTransform* r : root->getComponentsInChildren<RectTransform>())
        if (ObjectId id = r->object().id(); r->object().name() == "Flying passenger")
          seen.try_emplace({id.index, id.generation}, engine.clock().unscaledTime() - start);
  };
  ui.animatePassengerPickups({20, 0, -10}, 3);
  // Looks once before any frame runs: the first passenger must exist as soon as the call returns,
  // which is why its time is checked against zero so tightly.
  look();
  for (int i = 0; i < 60; ++i) {
    frames(1);
    look();
  }
  std::vector<double> times;
  for (auto& [id, t] : seen) times.push_back(t);
  // The map is ordered by slot index and generation, which need not follow the order of
  // appearance, so the times are sorted before they are compared.
  std::sort(times.begin(), times.end());
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 0, 1e-6);
  EXPECT_NEAR(times[1], 0.1, 0.035);  // within two frames
  EXPECT_NEAR(times[2], 0.2, 0.035);
  EXPECT_EQ(countNamed(scene(), "Flying passenger"), 0) << "each lands on the counter and goes";
  engine.clock().setTimeScale(1);
}

TEST_F(GameUITest, FlightLinesTakeTheirStyleAndWipeThemselvesOut) {
  GameUI& ui = makeUI();
  std::vector<Vec3> path{{-30, 5, 0}, {0, 5, 10}, {30, 5, 0}};
  ui.showFlightLine(path, LevelUI::FlightLineStyle::blackSolid);
  ui.showFlightLine(path, LevelUI::FlightLineStyle::whiteDotted);
  std::vector<UILineRenderer*> lines = scene().findObjectsOfType<UILineRenderer>();
  ASSERT_EQ(lines.size(), 2u);
  // Relies on the search returning the lines in the order they were made: the black solid one
  // first, the white dotted one second.
  UILineRenderer& freight = *lines[0];
  UILineRenderer& player = *lines[1];
  EXPECT_TRUE(freight.enableSolidLines);
  EXPECT_EQ(freight.color(), ui.opponentFlightLineColor);
  EXPECT_EQ(std::make_tuple(freight.lineWidth, freight.quadSize, freight.pointSpacing),
            std::make_tuple(9.f, 15.f, 20.f));
  EXPECT_TRUE(shown(freight.warningIcon.get()));
  EXPECT_FALSE(player.enableSolidLines);
  EXPECT_EQ(player.color(), ui.playerFlightLineColor);
  EXPECT_EQ(std::make_tuple(player.lineWidth, player.quadSize, player.pointSpacing),
            std::make_tuple(12.f, 20.f, 20.f));
  EXPECT_FALSE(shown(player.warningIcon.get()));
  seconds(1.5);
  EXPECT_GT(freight.vertexStream.size(), 0u) << "drawn in";
  seconds(3);
  // Nothing asks the lines to go. They are drawn in by 1.5 seconds and have removed themselves by
  // 4.5.
  EXPECT_TRUE(scene().findObjectsOfType<UILineRenderer>().empty());
}

TEST_F(GameUITest, TheCancelRouteTargetGrowsWhenHighlightedAndTakesStrokesOnlyWhileShown) {
  GameUI& ui = makeUI();
  seconds(2.5);
  UICancelRouteButton& button = *ui.cancelRouteButton;
  RectTransform& rect = ensureRectTransform(button.object());
  Vec2 centre = Vec2{rect.worldCenter()};
  EXPECT_FALSE(ui.isPointOverCancelRouteButton(centre)) << "hidden";
  ui.setCancelRouteButtonVisible(true);
  EXPECT_TRUE(ui.isPointOverCancelRouteButton(centre));
  // A point one full width w from the centre. The plain target reaches only w / 2 to the side and
  // misses it; highlighted, the target is 3w wide and covers it.
  Vec2 beside = centre + Vec2{rect.screenRect().width, 0};
  EXPECT_FALSE(ui.isPointOverCancelRouteButton(beside));
  EXPECT_FALSE(shown(button.title.get()));
  ui.setCancelRouteButtonHighlighted(true);
  EXPECT_EQ(button.transform().localScale(), Vec3(3, 3, 3));
  EXPECT_TRUE(shown(button.title.get()));
  EXPECT_TRUE(ui.isPointOverCancelRouteButton(beside)) << "a bigger target";
  // Hiding must also drop the highlight, or the next route would start with the target already
  // enlarged.
  ui.setCancelRouteButtonVisible(false);
  ui.setCancelRouteButtonVisible(true);
  EXPECT_EQ(button.transform().localScale(), Vec3(1, 1, 1)) << "shown again plain";
}

TEST_F(GameUITest, LeavingTellsTheControllerAroundTheWipeWithATitleForHowTheLevelEnded) {
  struct Case {
    const char* name;
    void (*end)(GameUI&);
    bool retry;
    // The whole list expected once the wipe has covered the screen. Only its first entry, the
    // exit, may be there before that.
    std::vector<std::string> calls;
  };
  for (const Case& c :
       {Case{"retry", nullptr, true, {"exit", "retry"}},
        Case{"map while playing", nullptr, false, {"exit", "level select: FIRST FLIGHT"}},
        Case{"map after a crash", [](GameUI& g) { g.showCrashed(); }, false, {"exit", "level select: "}},
        Case{"map after a win", [](GameUI& g) { g.showWin(2, 5); }, false,
             {"exit", "level select: Level complete!"}}}) {
    listener->calls.clear();
    GameUI& ui = makeUI();
    seconds(2.5);
    // A null end means the player leaves while the level is still being played.
    if (c.end) c.end(ui);
    if (c.retry)
      ui.retry();
    else
      ui.goToLevelSelect();
    // In the map rows this is a different choice from the first one, so it also shows that a late
    // retry cannot replace the way out already taken: the list must still end with the level
    // select.
    ui.retry();  // a second press while the wipe runs changes nothing
    EXPECT_EQ(listener->calls, std::vector<std::string>{"exit"}) << c.name;
    seconds(0.25);
    EXPECT_EQ(listener->calls, c.calls) << c.name;
    // The second call reaches the controller only with the wipe at full progress, so the change of
    // scene is never seen uncovered.
    EXPECT_EQ(ui.wipeTransition->graphic->progress(), 1) << c.name << ": covered first";
    ui.object().destroy();
    frames(1);
  }
}
