// The freight tutorial's script over a small level: its vetoes at each step of the lesson, the landings that move
// it on, its panels (each waits for a tap where the lesson needs one), the freight explanation kept for after the
// check mark, and the spawn limits its content must keep so the lesson can always be finished.
#include "anim/ui_alpha_animation.h"
#include "engine/content_json.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "level/planes_manager.h"
#include "level/scripted/remote_villages_ui.h"
#include "level_fixture.h"
#include "routes/path_selection.h"

namespace {
// Red, Yellow and Blue along one strip; the small airplane comes in to Red, the big one waits at Blue.
std::string freightScene(int spawnLimit = 8) {
  // Yellow's limit alone varies, since Red and Blue start with four passengers waiting and Yellow
  // with none.
  std::string limit = std::to_string(spawnLimit);
  return R"({
    "map": {"rows": ["..........", "..........", ".........."]},
    "airports": [
      {"name": "Red", "tile": [1, 1], "yaw": 90, "color": "red", "spawnColors": ["yellow"], "initialPassengers": 4},
      {"name": "Yellow", "tile": [5, 1], "yaw": 90, "color": "yellow", "spawnColors": ["red"], "spawnLimit": )" +
         limit + R"(},
      {"name": "Blue", "tile": [8, 1], "yaw": 90, "color": "blue", "spawnColors": ["red"], "initialPassengers": 4}
    ],
    "airplanes": [
      {"name": "Small", "position": [0, 5, 0], "yaw": 90, "initialRoute": {"target": [1, 1]}},
      {"name": "Big", "kind": "heavy", "dockedAt": "Blue"}
    ],
    "freightAirplanes": [{"name": "Freight", "position": [100, 5, 10], "yaw": -90}],
    "freightTutorial": [{"red": "Red", "yellow": "Yellow", "blue": "Blue", "smallAirplane": "Small",
                         "bigAirplane": "Big", "freightAirplane": "Freight"}],
    "camera": {"landscape": [50, 60, -30]}
  })";
}

// A panel still fading in counts as shown once its alpha is past one half; a missing panel or one
// under an inactive parent does not count.
bool shows(const Ref<UIAlphaAnimation>& panel) {
  return panel && panel->object().activeInHierarchy() && panel->currentValue() > 0.5f;
}
}  // namespace

// Most steps are driven by calling the lesson's veto and landing handler directly, which spares
// the tests the flights; the first landing in the panel test is flown for real.
class FreightTutorialTest : public LevelTest {
 protected:
  // The level is built here and not in a constructor because ASSERT_NE returns from the function
  // it stands in, and a fatal failure here keeps the test body from running with a null lesson.
  void SetUp() override {
    built = build(freightScene());
    lesson = scene().findObjectOfType<RemoteVillagesUI>();
    ASSERT_NE(lesson, nullptr);
    frames(1);
  }
  Airplane& airplane(const std::string& name) { return *built.airplanes.at(name); }
  Airport& airport(const std::string& name) { return *built.airports.at(name); }
  PathSelection& drawing() { return *built.routeDrawing.selection; }
  PlanesManager& planes() { return *built.routeDrawing.planes; }
  // The world's z goes into the Vec2's y, and accepts() puts it back into z.
  Vec2 at(const std::string& airportName) {
    Vec3 p = airport(airportName).transform().position();
    return {p.x, p.z};
  }
  // The veto's answer for a route of `from` ending at `end` (ground x, z; none: an empty route).
  bool accepts(Airplane& from, std::optional<Vec2> end) {
    // The old path is cleared first, so the route is either empty or a single end point. The
    // airplane is handed over through the planes manager, as the selection alone does not name it.
    // Asking is not free of effects: an accepted route can move the lesson on, and a refused one
    // can bring up a panel.
    drawing().path().clear();
    if (end) drawing().path().push_back({end->x, 5, end->y});
    planes().movingAirplane = Ref<Airplane>(from);
    return lesson->shouldAcceptPath(drawing());
  }
  // Reports a landing to the lesson and nothing more: the airplane stays where it is and keeps its
  // passengers.
  void dock(const std::string& at, const std::string& who) { lesson->didDockAirplane(airport(at), airplane(who)); }
  // Runs real seconds, tapping whenever the lesson waits for it.
  void tapThrough(double seconds) {
    // Measured in unscaled time because the lesson slows the game while a panel is up, which would
    // stretch a wait in game time.
    double until = engine.clock().unscaledTime() + seconds;
    while (engine.clock().unscaledTime() < until) {
      if (lesson->isWaitingForTapToContinue()) lesson->tapToContinue->onClick.invoke();
      frames(1);
    }
  }

  BuiltLevel built;
  RemoteVillagesUI* lesson = nullptr;
};

TEST_F(FreightTutorialTest, EachStepOfTheLessonRefusesTheRoutesThatWouldTeachTheWrongThing) {
  using State = RemoteVillagesUI::State;
  Airplane& small = airplane("Small");
  Airplane& big = airplane("Big");
  dock("Red", "Small");
  ASSERT_EQ(lesson->state(), State::landedFirst);
  small.setPassengers(3);
  struct Case {
    const char* what;
    Airplane* from;
    int passengers;
    std::optional<Vec2> end;
    bool accepted;
    State after;
  };
  Vec2 openCountry{40, 30};
  // The rows share one lesson and run in order, each starting from the state the row before left.
  // The third moves it to didFlyToYellow, so blue is asked about once on either side of that step;
  // reordering the rows changes their answers.
  for (const Case& c : std::vector<Case>{
           {"an empty route", &small, 3, std::nullopt, false, State::landedFirst},
           {"blue, right after the landing", &small, 3, at("Blue"), false, State::landedFirst},
           {"open country counts as the flight to yellow", &small, 3, openCountry, true, State::didFlyToYellow},
           {"blue on the way", &small, 3, at("Blue"), false, State::didFlyToYellow},
           {"back to red", &small, 3, at("Red"), false, State::didFlyToYellow},
           {"an empty route still", &small, 3, std::nullopt, false, State::didFlyToYellow},
           {"yellow", &small, 3, at("Yellow"), true, State::didFlyToYellow},
           {"any airplane with few on board, before yellow is reached", &big, 1, openCountry, true,
            State::didFlyToYellow},
       }) {
    c.from->setPassengers(c.passengers);
    EXPECT_EQ(accepts(*c.from, c.end), c.accepted) << c.what;
    EXPECT_EQ(lesson->state(), c.after) << c.what;
  }
  // Blue was refused twice above, yet this message comes once.
  EXPECT_EQ(log.count("Freight tutorial: route to blue refused"), 1);

  dock("Red", "Big");
  dock("Yellow", "Big");
  EXPECT_EQ(lesson->state(), State::didFlyToYellow) << "the big airplane's landing waits for the small one's";
  dock("Yellow", "Small");
  ASSERT_EQ(lesson->state(), State::didLandInYellow);
  // The limit is three on board: 0 and 2 are refused, 3 and 6 pass.
  for (int passengers : {0, 2, 3, 6}) {
    big.setPassengers(passengers);
    EXPECT_EQ(accepts(big, at("Blue")), passengers >= 3) << passengers << " on board";
  }
  // The message carries the number on board, so the refusal with nobody on board is not counted
  // here.
  EXPECT_EQ(log.count("Freight tutorial: route refused, Big has 2 passengers on board"), 1);
  dock("Blue", "Big");
  EXPECT_EQ(lesson->state(), State::didLandInYellow) << "blue is not one of the watched airports";
  dock("Red", "Big");
  EXPECT_EQ(lesson->state(), State::didLandBigAirplane);
  // One line for each step reached: landedFirst, didFlyToYellow, didLandInYellow and
  // didLandBigAirplane. Landings that changed nothing add none.
  EXPECT_EQ(log.count("Freight tutorial step"), 4);
}

TEST_F(FreightTutorialTest, PanelsStopTheDrawingUntilTappedAndTheFreightOneComesOnlyAfterTheCheckMark) {
  EXPECT_FALSE(drawing().enabled()) << "the small airplane comes in by itself";
  // Time for the real flight to Red; the five seconds after the check let the first panel come up
  // and start waiting for its tap.
  seconds(30);
  ASSERT_EQ(lesson->state(), RemoteVillagesUI::State::landedFirst) << "it landed at Red on its own";
  seconds(5);
  ASSERT_TRUE(lesson->isWaitingForTapToContinue());
  EXPECT_TRUE(shows(lesson->colorExplanation));
  EXPECT_FALSE(drawing().enabled());
  EXPECT_EQ(drawing().timeControl, PathSelection::TimeControl::slow);
  lesson->tapToContinue->onClick.invoke();
  seconds(1);
  EXPECT_FALSE(shows(lesson->colorExplanation));
  EXPECT_TRUE(drawing().enabled());
  EXPECT_EQ(drawing().timeControl, PathSelection::TimeControl::normal);

  // Selected long before the lesson is over, so its panel must be absent at the count of 0 below
  // and appear once after the check mark.
  lesson->freightAirplaneSelected(planes());  // touched early: kept for later
  Airplane& small = airplane("Small");
  // With three on board the refusal is about the colour of the destination; with one, further
  // down, it brings the panel about an empty airplane instead.
  small.setPassengers(3);
  ASSERT_FALSE(accepts(small, at("Blue")));
  tapThrough(6);
  EXPECT_EQ(log.count("Freight tutorial: showing Colours"), 2) << "the full colour lesson again";
  ASSERT_TRUE(accepts(small, at("Yellow")));
  // The accepted route to Yellow has moved the lesson on, so a wrong destination now brings the
  // short reminder and not the full colour lesson.
  ASSERT_FALSE(accepts(small, at("Red")));
  tapThrough(3);
  EXPECT_EQ(log.count("Freight tutorial: showing Colour reminder"), 1);
  dock("Yellow", "Small");
  small.setPassengers(1);
  ASSERT_FALSE(accepts(small, at("Red")));
  tapThrough(3);
  EXPECT_EQ(log.count("Freight tutorial: showing Empty airplane"), 1);
  EXPECT_EQ(log.count("Freight tutorial: showing Freight airplane"), 0) << "not before the check mark";
  // The last landing the lesson waits for; the eight seconds after it have to hold both the check
  // mark and the freight panel.
  dock("Red", "Big");
  tapThrough(8);
  EXPECT_EQ(log.count("Freight tutorial: showing Checkmark"), 1);
  EXPECT_EQ(log.count("Freight tutorial: showing Freight airplane"), 1);
  EXPECT_EQ(log.count("Freight tutorial: the lesson is over"), 1);
  EXPECT_TRUE(drawing().enabled());
}

TEST_F(FreightTutorialTest, EveryAirportMustKeepSpawningUntilThreeWaitSoTheLessonCanBeFinished) {
  // The lesson turns the big airplane back with fewer than three on board, so an airport that
  // stops at two could leave the player stuck. Parsing alone must refuse such content, and the
  // catch is written out to check that the message names the airport.
  try {
    LevelScene::parse(freightScene(2), "scenes/test.json", colors());
    ADD_FAILURE() << "a spawn limit of 2 was accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("airport 'Yellow' must keep spawning until 3 passengers wait"),
              std::string::npos) << e.what();
  }
}
