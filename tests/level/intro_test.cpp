// The intro tutorial's script over a small level: which routes it lets through at each step, how the level's
// events move it on (and that a second route to blue cannot skip the black airplane's lesson), its short opening
// after a crash, a logo clip that cannot play, and the crash that starts it again where the music was.
#include "anim/sound_memory.h"
#include "anim/ui_alpha_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "level/airplane_trigger.h"
#include "level/level_music.h"
#include "level/planes_manager.h"
#include "level/scripted/intro_ui.h"
#include "level_fixture.h"
#include "play/level_scene_args.h"
#include "progress/localizations_handler.h"
#include "progress/localized_label.h"
#include "routes/path_selection.h"

namespace {
// Red at the west end of a strip, Blue at the east end; the yellow airplane comes in from the west.
std::string introScene(const std::string& logoVideo) {
  // The clip's name goes into the JSON between quotes as it stands, so it must hold no quote or
  // backslash. There is an airplane for each opening: Yellow for the one with the logo, Yellow
  // again for the one after a crash.
  return R"({
    "map": {"rows": ["..........", "..........", ".........."]},
    "airports": [
      {"name": "Red", "tile": [1, 1], "yaw": 90, "color": "red", "spawnColors": ["blue"], "spawnRate": 1,
       "initialPassengers": 4},
      {"name": "Blue", "tile": [8, 1], "yaw": 90, "color": "blue", "spawnColors": ["red"], "spawnRate": 1,
       "initialPassengers": 4}
    ],
    "airplanes": [
      {"name": "Yellow", "position": [0, 5, 0], "yaw": 90},
      {"name": "Yellow again", "position": [0, 5, 20], "yaw": 90},
      {"name": "Second", "kind": "heavy", "position": [0, 5, 20], "yaw": 90}
    ],
    "freightAirplanes": [{"name": "Black", "position": [100, 5, 10], "yaw": -90}],
    "intro": [{"red": "Red", "blue": "Blue",
               "withBeginning": {"airplane": "Yellow", "target": [1, 1], "cameraFollow": 3},
               "withoutBeginning": {"airplane": "Yellow again", "target": [1, 1], "cameraFollow": 1},
               "blackAirplane": {"airplane": "Black", "target": [0, 1]},
               "secondAirplane": {"airplane": "Second", "target": [1, 1]},
               "takeoffTrigger": {"position": [20, 10], "radius": 4},
               "logoVideo": ")" + logoVideo + R"("}],
    "camera": {"landscape": [50, 60, -30]}
  })";
}

// A label counts as shown only if it still exists, its object and parents are active and it has
// faded in past the half. An active label that is still nearly transparent does not count.
bool shows(const Ref<UIAlphaAnimation>& label) {
  return label && label->object().activeInHierarchy() && label->currentValue() > 0.5f;
}
}  // namespace

class IntroTest : public LevelTest {
 protected:
  // Opens the intro scene as the game does, with its logo sequence or (`again`) after a crash.
  void open(bool again = false, const std::string& logoVideo = "video/breaker.ogv") {
    // The builder runs on every load of this scene, including the reload after a crash, and fills
    // built anew each time. References taken from built before a reload therefore belong to the
    // old scene. The clip's name is captured by value because the builder outlives this call.
    engine.registerScene("Intro test", [this, logoVideo](Scene& s) {
      LevelScene description = LevelScene::parse(introScene(logoVideo), "scenes/intro-test.json", colors());
      built = buildLevel(s, description, &level);
      for (auto& [name, airplane] : built.airplanes) airplane->overrideInstance = airplaneModelTemplate(model, built.art);
    });
    // A failed ASSERT leaves only open(), not the test that called it, so the lines after the call
    // still run.
    ASSERT_TRUE(engine.loadSceneNow("Intro test", LevelSceneArgs::of("test", again)));
    intro = scene().findObjectOfType<IntroUI>();
    ASSERT_NE(intro, nullptr);
    frames(1);
  }
  Airplane& airplane(const std::string& name) { return *built.airplanes.at(name); }
  Airport& airport(const std::string& name) { return *built.airports.at(name); }
  PathSelection& drawing() { return *built.routeDrawing.selection; }
  PlanesManager& planes() { return *built.routeDrawing.planes; }

  // A route of `yellow` as route drawing hands it over, ending at `end` (ground x, z; none: an empty route).
  void draw(Airplane& from, std::optional<Vec2> end) {
    // This sets only what the intro reads from route drawing, the path and the moving airplane. No
    // question is asked and no event is sent; the tests do that themselves. Clearing first matters
    // because the selection is shared, and points of an earlier route would otherwise stay in
    // front.
    drawing().path().clear();
    // The second coordinate of the Vec2 is ground z; the 5 is the height at which the airplanes
    // are placed.
    if (end) drawing().path().push_back({end->x, 5, end->y});
    planes().movingAirplane = Ref<Airplane>(from);
  }
  Vec2 at(const std::string& airportName) {
    Vec3 p = airport(airportName).transform().position();
    return {p.x, p.z};
  }
  // Ends a route of the yellow airplane at an airport, as route drawing does once it is accepted.
  void route(const std::string& to) {
    draw(airplane("Yellow"), at(to));
    // The end is reported without asking shouldAcceptPath() first, so a test can send a route that
    // the lesson would have refused.
    intro->pathEnded(drawing());
  }
  // Reports a landing without any flight: the airplane stays where it is and only the lesson's
  // state is concerned.
  void dock(const std::string& at, const std::string& who = "Yellow") { intro->didDockAirplane(airport(at), airplane(who)); }
  void tapWhenAsked(double untilSeconds) {
    // The limit is a point on the unscaled clock, not a length of time: tapWhenAsked(30) runs
    // until the clock shows 30, however much of that has already passed.
    while (engine.clock().unscaledTime() < untilSeconds) {
      if (intro->isWaitingForTapToContinue()) intro->continueAfterTap();
      frames(1);
    }
  }

  BuiltLevel built;
  IntroUI* intro = nullptr;
};

TEST_F(IntroTest, TheYellowAirplaneLeavesOnlyWithThreePassengersAndFirstOnlyForAnAirport) {
  open();
  Airplane& yellow = airplane("Yellow");
  // The rule of three passengers is tested from the first landing on, so the lesson is brought
  // there first.
  dock("Red");
  ASSERT_EQ(intro->state(), IntroUI::State::didFirstLanding);
  yellow.setPassengers(2);
  EXPECT_FALSE(intro->shouldStartPath(drawing(), {}));
  draw(yellow, at("Blue"));
  EXPECT_FALSE(intro->shouldAcceptPath(drawing())) << "too few on board";
  // Two questions were answered with no above, but only one refusal may be logged.
  EXPECT_EQ(log.count("Intro: route refused, Yellow waits for 3 passengers"), 1);

  yellow.setPassengers(3);
  EXPECT_TRUE(intro->shouldStartPath(drawing(), {}));
  struct Case {
    std::optional<Vec2> end;
    bool accepted;
  } cases[] = {{std::nullopt, false}, {Vec2{60, 40}, false}, {at("Blue"), true}, {at("Red"), true}};
  // An empty route and one ending in open country are refused, and either airport will do. Red is
  // accepted here although a first route to red does not move the lesson on: what may be flown and
  // what counts as progress are separate rules.
  for (const Case& c : cases) {
    draw(yellow, c.end);
    EXPECT_EQ(intro->shouldAcceptPath(drawing()), c.accepted) << (c.end ? c.end->x : -1);
  }

  // A flight is a route followed by a landing, in that order, as each step waits for its own
  // event. No frames are run in between, so the steps follow from the events alone.
  route("Blue");
  dock("Blue");
  ASSERT_EQ(intro->state(), IntroUI::State::didLandInBlueAfterFirstDrag);
  draw(yellow, Vec2{60, 40});
  EXPECT_FALSE(intro->shouldAcceptPath(drawing())) << "the second flight still ends at an airport";
  route("Red");
  dock("Red");
  ASSERT_EQ(intro->state(), IntroUI::State::didLandInRedSecondTime);
  draw(yellow, Vec2{60, 40});
  EXPECT_TRUE(intro->shouldAcceptPath(drawing())) << "from the third flight on, any route goes";
  // Starting and accepting part ways here. With nobody on board a line may be started, yet the
  // finished route is still refused, unlike after the first landing, where two passengers were too
  // few even to start.
  yellow.setPassengers(0);
  EXPECT_TRUE(intro->shouldStartPath(drawing(), {})) << "starting is free again; leaving still needs three";
  EXPECT_FALSE(intro->shouldAcceptPath(drawing()));
}

TEST_F(IntroTest, EventsMoveTheLessonOnOneStepAtATimeAndASecondRouteToBlueWaitsForTheBlackAirplane) {
  open();
  route("Blue");
  EXPECT_EQ(intro->state(), IntroUI::State::introLogosSequence) << "no route counts before the first landing";
  dock("Red");
  // The repeated landing must change nothing, as the step it belongs to is already done.
  dock("Red");
  EXPECT_EQ(intro->state(), IntroUI::State::didFirstLanding);
  route("Red");
  EXPECT_EQ(intro->state(), IntroUI::State::didFirstLanding) << "the first route goes to blue";
  route("Blue");
  dock("Blue");
  route("Red");
  dock("Red");
  route("Blue");
  ASSERT_EQ(intro->state(), IntroUI::State::didThirdDragRedToBlue);

  route("Blue");  // a second route to blue before the yellow airplane is past the take-off trigger
  EXPECT_EQ(intro->state(), IntroUI::State::didThirdDragRedToBlue);
  AirplaneTrigger* trigger = intro->takeoffTrigger.get();
  ASSERT_NE(trigger, nullptr);
  // No time passes in this test, so the trigger is switched on by hand; an inactive one would not
  // fire.
  trigger->object().setActive(true);  // as the lesson does once the black airplane is out
  ASSERT_TRUE(trigger->trigger(airplane("Black")));
  route("Blue");
  EXPECT_EQ(intro->state(), IntroUI::State::didThirdDragRedToBlue) << "the black airplane's passing is no take-off";
  // The black airplane's passing has used the trigger up, and it recovers only with time. Without
  // this line the yellow airplane's passing would not fire it, and the lesson would stay where it
  // is.
  trigger->available = true;
  ASSERT_TRUE(trigger->trigger(airplane("Yellow")));
  route("Blue");
  EXPECT_EQ(intro->state(), IntroUI::State::didDragAwayFromAirplaneToBlue);

  dock("Red");
  EXPECT_EQ(intro->state(), IntroUI::State::didDragAwayFromAirplaneToBlue) << "only the second airplane's landing";
  dock("Red", "Second");
  route("Blue");
  route("Red");
  EXPECT_EQ(intro->state(), IntroUI::State::didDragFirstAirplaneAfterSecondAirplaneApproaching);
  // The total guards the states between the checks: a repeated landing or an early route that had
  // slipped through as a step would raise it above ten.
  EXPECT_EQ(log.count("Intro step"), 10);
}

TEST_F(IntroTest, TheLessonWaitsForTapsAndShowsTheInterfaceAPieceAtATime) {
  open();
  EXPECT_FALSE(drawing().enabled()) << "no drawing under the logo";
  EXPECT_TRUE(built.manager->stopTimeCountdown);
  // Long enough for the whole logo sequence and the flight in. Nobody taps, so the lesson must
  // then be standing at its first explanation.
  seconds(25);
  EXPECT_EQ(intro->state(), IntroUI::State::didFirstLanding) << "the yellow airplane came in by itself";
  ASSERT_TRUE(intro->isWaitingForTapToContinue());
  EXPECT_TRUE(shows(intro->passengerPickupExplanation));
  EXPECT_TRUE(intro->tapToContinue->object().activeInHierarchy());
  EXPECT_FALSE(drawing().enabled());
  seconds(10);
  EXPECT_TRUE(intro->isWaitingForTapToContinue()) << "it waits for as long as it takes";
  // The button's own click is used here instead of continueAfterTap(), so that the connection
  // between the two is tested as well.
  intro->tapToContinue->onClick.invoke();
  // Leaves time for one card to fade out and the next to fade in, since shows() looks at the
  // current fade value.
  seconds(2);
  EXPECT_TRUE(drawing().enabled());
  EXPECT_TRUE(shows(intro->dragLineExplanation));
  EXPECT_FALSE(shows(intro->passengerPickupExplanation));
  EXPECT_EQ(drawing().timeControl, PathSelection::TimeControl::normal);
}

TEST_F(IntroTest, AfterACrashTheLessonRunsWithoutLogoOrTapsButShowsEveryExplanation) {
  open(true);
  EXPECT_EQ(log.count("Intro again, without the logo sequence"), 1);
  EXPECT_FALSE(airplane("Yellow").object().activeSelf()) << "the other opening's airplane";
  // Less than half of the 25 s that the full opening is given, which is enough only because the
  // logo is left out.
  seconds(12);
  EXPECT_EQ(intro->state(), IntroUI::State::didFirstLanding);
  EXPECT_FALSE(intro->isWaitingForTapToContinue());
  // The log is checked too, because a prompt that came and went within the 12 s would not show in
  // the state at the end.
  EXPECT_EQ(log.count("Intro: tap to continue"), 0);
  EXPECT_TRUE(drawing().enabled());
  EXPECT_TRUE(shows(intro->dragLineExplanation));
  EXPECT_FALSE(intro->logoVideoParent->activeSelf());
  EXPECT_FALSE(intro->presentsLabel->object().activeSelf());
}

TEST_F(IntroTest, ALogoClipThatCannotPlayGivesWayToTheTitleAndTheLessonStillBegins) {
  // The scene itself is valid; only the clip cannot be played, so the fault must be met while the
  // intro runs and not when the scene is read.
  open(false, "video/none.ogv");
  seconds(8);
  EXPECT_TRUE(shows(intro->titleLabel));
  EXPECT_FALSE(intro->logoVideoParent->activeSelf());
  EXPECT_EQ(log.count("Couldn't play the intro's logo: "), 1);
  // 28 s in all: the failed clip must not hold up the landing or the first explanation.
  seconds(20);
  EXPECT_TRUE(shows(intro->passengerPickupExplanation));
  EXPECT_TRUE(intro->isWaitingForTapToContinue());
}

TEST_F(IntroTest, ACrashFadesToWhiteAndOpensTheIntroAgainWithoutItsLogoTheMusicGoingOnWhereItWas) {
  open();
  tapWhenAsked(30);
  float tune = built.music->musicPosition();
  // The tune must be well under way for the last check to mean anything: one begun anew would be
  // near 0, far outside the 1.5 s allowed around a position above 20.
  ASSERT_GT(tune, 20);
  planes().crashAirplane(airplane("Yellow"), "in a test");
  planes().showCrash(airplane("Yellow").transform().position());
  EXPECT_FALSE(engine.runEndedAt().has_value()) << "a headless run goes on into the restart";
  double crashed = engine.clock().unscaledTime();
  // Waits for full white, with two ways out in case it is never seen: the restart and a limit of
  // 10 s. The restart has to be tested before intro is read, as the pointer belongs to the scene
  // that the reload leaves behind. Time is taken from the unscaled clock, so slowed game time
  // cannot stretch the limit.
  while (log.count("Intro again, without the logo sequence") == 0 && engine.clock().unscaledTime() < crashed + 10) {
    if (intro->whiteFadePanel->currentValue() > 0.999f) break;
    frames(1);
  }
  EXPECT_GT(engine.clock().unscaledTime() - crashed, 2) << "the world goes on a moment before the white fade";
  // Same limit as above, counted from the crash and not from the white, and without touching
  // intro, which may go out of date in any of these frames.
  while (log.count("Intro again, without the logo sequence") == 0 && engine.clock().unscaledTime() < crashed + 10)
    frames(1);
  ASSERT_EQ(log.count("Intro again, without the logo sequence"), 1);
  EXPECT_EQ(log.count("Level lost: test"), 1);
  // The reload has made a new IntroUI, so the pointer is fetched again before anything is checked
  // on it. built was refilled by the scene's builder, and its music below is that of the new
  // level.
  intro = scene().findObjectOfType<IntroUI>();
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(intro->skipBeginning);
  EXPECT_GT(intro->whiteFadePanel->currentValue(), 0.9f) << "it opens from white";
  EXPECT_NEAR(built.music->musicPosition(), tune, 1.5f) << "the tune goes on from where the crash left it";
}

TEST_F(IntroTest, APlayerWhoHasWonTheIntroBeforeMaySkipIt) {
  open();
  EXPECT_FALSE(intro->skipButton->object().activeInHierarchy()) << "a first run goes through";
  saveGame().setLevelRating(&level, LevelRating::hat2, false);
  // Opened as a normal start, not as one after a crash, so only the saved rating can account for
  // the button. Both openings build the same level, the one the rating was saved for.
  open();
  ASSERT_TRUE(intro->skipButton->object().activeInHierarchy());
  intro->skipButton->onClick.invoke();
  EXPECT_EQ(log.count("Intro skipped"), 1);
}

// A lesson's text may name an icon ("pay you {COIN-ICON}"): the card shows the picture, never the token, in every
// language.
TEST_F(IntroTest, TheLessonsShowTheIconsTheirTextsNameAsPictures) {
  open();
  auto& handler = engine.shared<LocalizationsHandler>();
  for (int language : {LocalizationsHandler::english, 15, 22}) {  // and German, Japanese
    // The handler keeps this function after the loop's turn has ended, so the language is captured
    // by value. The setting has to be in place before the reload that reads it.
    handler.languageSetting = [language] { return language; };
    handler.reloadLocalization();
    // Pointers to the members are listed, so each card is looked at through the intro's own
    // reference.
    for (const Ref<UIAlphaAnimation>* card :
         {&intro->passengerPickupExplanation, &intro->passengerDeliverExplanation, &intro->dragLineExplanation,
          &intro->winConditionExplanation, &intro->loseConditionExplanation, &intro->checkmarkExplanation,
          &intro->secondAirplaneExplanation, &intro->dontCrashExplanation, &intro->dragMidairExplanation}) {
      ASSERT_TRUE(*card);
      LocalizedLabel* label = (*card)->object().getComponentInChildren<LocalizedLabel>(true);
      Text* text = (*card)->object().getComponentInChildren<Text>(true);
      ASSERT_TRUE(label && text);
      label->applyLocalization();
      // Any opening brace counts as a token left over, whichever icon it names, so a misspelled
      // token in one language is found too.
      EXPECT_EQ(text->text().find('{'), std::string::npos) << label->key << ": " << text->text();
      if (label->key == "intro passenger deliver") {
        // The check for braces would also pass if the token had simply been dropped, so for this
        // card the picture itself is required.
        EXPECT_NE(text->text().find("<sprite=2>"), std::string::npos) << text->text();
      }
    }
  }
}
