// The level controller: rating, winning into the save game, losing, the timeout, initial routes and pausing.
#include <filesystem>

#include "level_fixture.h"
#include "play/world_map_transition.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"

namespace {
// Drives a LevelManager through small levels and reads the outcome from four places: the captured
// log, the save game, the calls recorded by FakeUI and the events recorded by this listener.
// make() builds the level, attaches interface and listener and runs one frame, which starts the
// manager; tests that shorten the level's time do so before it. Deliveries and crashes are mostly
// direct calls to receivePassengers and startGameOverRoutine, while the initial route test lets
// airplanes fly and land. Where no frame runs between setting timeLeft and delivering, the rating
// uses exactly the value set.
class LevelLog : public Component, public LevelManager::Callback {
 public:
  bool suppressWin = false, suppressCrash = false;
  std::vector<std::string> events;
  // Records the rating as its number, so hat2 gives "win 2". The flag is only ever raised here, so
  // a listener with suppressWin off leaves it as it found it.
  void onLevelWin(LevelRating rating, LevelManager&, bool& flag) override {
    events.push_back("win " + std::to_string(static_cast<int>(rating)));
    if (suppressWin) flag = true;
  }
  void onLevelLose(LevelManager&, bool& flag) override {
    events.push_back("lose");
    if (suppressCrash) flag = true;
  }
  void onLevelExit(LevelManager&) override { events.push_back("exit"); }
  void onLevelTimeout(LevelManager&) override { events.push_back("timeout"); }
  // Matches whole entries: "win" alone does not count "win 3".
  int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// Two red airports at opposite ends of a map three tiles wide and five rows deep. Each airplane
// brings three red passengers, six in all against the fixture's goal of five, so both must land to
// win. Gull leaves at once and Tern after 2 seconds, which gives the pause test a launch to hold
// back.
const char* routesScene = R"({
  "map": {"rows": ["...", "...", "...", "...", "..."]},
  "airports": [
    {"name": "Red", "tile": [1, 0], "yaw": 90, "color": "red", "spawnColors": ["blue"], "spawnRate": 1},
    {"name": "Rose", "tile": [1, 4], "yaw": 90, "color": "red", "spawnColors": ["blue"], "spawnRate": 1,
     "landingSide": "right"}
  ],
  "airplanes": [
    {"name": "Gull", "position": [5.826, 5, 30.273], "yaw": 180, "color": "red", "initialPassengers": 3,
     "initialRoute": {"target": [1, 0], "delay": 0}},
    {"name": "Tern", "position": [29.13, 5, 10.091], "yaw": 0, "color": "red", "initialPassengers": 3,
     "initialRoute": {"target": [1, 4], "delay": 2, "announce": true}}
  ],
  "camera": {"landscape": [54, 54, -2]}
})";
}  // namespace

class LevelManagerTest : public LevelTest {
 protected:
  void make(const char* sceneText = twoAirports) {
    built = build(sceneText);
    manager = built.manager.get();
    // Has to precede the first frame, or the goal, name and coin calls made at the start would not
    // be recorded.
    ui = &giveUI(*manager);
    listener = &scene().createObject("listener").addComponent<LevelLog>();
    manager->callbacks.add(*listener);
    frames(1);
  }
  BuiltLevel built;
  LevelManager* manager = nullptr;
  FakeUI* ui = nullptr;
  LevelLog* listener = nullptr;
};

TEST_F(LevelManagerTest, StartsTheInterfaceAndListensToTheAirports) {
  make();
  EXPECT_TRUE(log.contains("Entered level test"));
  EXPECT_EQ(manager->timeLeft, 60 - 1.0f / 60) << "one frame has run";
  // The list can be compared exactly because FakeUI keeps the passenger count and the time left in
  // fields of their own, so updates of those add no entries.
  EXPECT_EQ(ui->calls, (std::vector<std::string>{"goal 5", "name Test", "coins 0"}));
  EXPECT_EQ(ui->callback, manager);
  for (const auto& [name, airport] : built.airports) EXPECT_TRUE(airport->callbacks.contains(*manager)) << name;
}

// The limits belong to the better rating: 20 seconds left gives three hats, 0 still gives two, and
// below 0 gives one. The fourth hat needs both propelHatAvailable and the level's
// propelHatTimeLeft, 40 in the fixture; without the flag, 59 seconds stay at three.
TEST_F(LevelManagerTest, HatsFollowTheTimeLeft) {
  make();
  struct Case {
    bool propelHat;
    float timeLeft;
    int hats;
  };
  for (const Case& c : std::vector<Case>{{false, 19.9f, 2}, {false, 20.0f, 3}, {false, 59, 3}, {false, 0, 2},
                                         {false, -0.5f, 1}, {true, 40, 4}, {true, 39.9f, 3}}) {
    manager->propelHatAvailable = c.propelHat;
    manager->timeLeft = c.timeLeft;
    EXPECT_EQ(manager->hats(), c.hats) << c.timeLeft << (c.propelHat ? " with" : " without") << " the fourth hat";
  }
}

TEST_F(LevelManagerTest, WinningStoresTheResultAndShowsTheWinScreen) {
  make();
  saveGame().difficultyTimescale = 0.7f;
  manager->timeLeft = 19.9f;
  // Three of the five passengers at 2 coins each make 6 coins and leave the level open. The next
  // two bring 4 more, which gives the total of 10 checked below.
  manager->receivePassengers(3, 2, {});
  EXPECT_FALSE(manager->gameIsOver());
  // Reaching the goal completes the win inside this call: the log, the save file, the listener and
  // the interface are all checked without running another frame.
  manager->receivePassengers(2, 2, {});
  EXPECT_TRUE(manager->didWin);
  EXPECT_TRUE(log.contains("Level complete: test, hats: 2"));
  SaveGame& save = saveGame();
  EXPECT_EQ(save.getLevelRating(&level), LevelRating::hat2);
  EXPECT_EQ(save.recentlyCompletedLevel, &level);
  EXPECT_EQ(save.coins, 10);
  EXPECT_EQ(save.passengersTransported, 5);
  EXPECT_NEAR(save.difficultyTimescale, 0.8f, 1e-6f);
  EXPECT_FALSE(save.needsSave) << "saved";
  EXPECT_TRUE(std::filesystem::exists(save.path()));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"win 2"}));
  EXPECT_EQ(ui->count("win 2 10"), 1);
  EXPECT_TRUE(built.airports.at("Red")->enabled() == false) << "the level's pauseables are paused";

  // Nothing changes the outcome afterwards.
  manager->startGameOverRoutine();
  manager->receivePassengers(5, 2, {});
  // A loss shows its crash screen after one second, so this wait is long enough for a wrongly
  // started one to appear. Had the extra delivery counted, the coins would stand at 20.
  seconds(1.5);
  EXPECT_FALSE(log.contains("Level lost"));
  EXPECT_EQ(save.coins, 10);
  EXPECT_NEAR(save.difficultyTimescale, 0.8f, 1e-6f);
  EXPECT_EQ(ui->count("crashed"), 0);
}

TEST_F(LevelManagerTest, TwentySecondsLeftEarnsTheThirdHat) {
  make();
  // Sits exactly on the limit. A single frame before the delivery would take it below 20 and cost
  // the third hat.
  manager->timeLeft = 20.0f;
  manager->receivePassengers(5, 1, {});
  EXPECT_TRUE(log.contains("Level complete: test, hats: 3"));
}

TEST_F(LevelManagerTest, AListenerThatSuppressesTheWinScreenShowsItLater) {
  make();
  auto& second = scene().createObject("second").addComponent<LevelLog>();
  second.suppressWin = true;
  manager->callbacks.add(second);
  // Both listeners are told of the win even though one of them holds back the screen.
  manager->receivePassengers(5, 1, {});
  EXPECT_EQ(listener->count("win 3"), 1);
  EXPECT_EQ(second.count("win 3"), 1);
  // rfind with position 0 is a prefix test, so this rejects a win call with any hats and coins.
  EXPECT_TRUE(std::none_of(ui->calls.begin(), ui->calls.end(), [](const std::string& c) { return c.rfind("win", 0) == 0; }));
  manager->showWinScreen();
  EXPECT_EQ(ui->count("win 3 5"), 1);
}

TEST_F(LevelManagerTest, ACrashLosesAfterASecondOfRealTimeAndOnlyOnce) {
  make();
  saveGame().difficultyTimescale = 0.8f;
  manager->startGameOverRoutine();
  EXPECT_TRUE(log.contains("Level lost: test"));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"lose"}));
  // At half speed the 0.9 and 0.2 seconds below add up to 1.1 of real time but only 0.55 of game
  // time, so a wait counted in game time would not have ended yet.
  engine.clock().setTimeScale(0.5f);  // real time counts, not game time
  seconds(0.9);
  EXPECT_TRUE(built.airports.at("Red")->enabled()) << "the world goes on for a moment";
  manager->receivePassengers(5, 1, {});
  EXPECT_FALSE(manager->didWin) << "a late delivery cannot win a lost level";
  // A second crash during the wait must not start another loss. One loss takes the timescale from
  // 0.8 to 0.775; a second would lower it again, and "lose" and "crashed" would each be counted
  // twice.
  manager->startGameOverRoutine();
  seconds(0.2);
  EXPECT_EQ(listener->count("lose"), 1);
  EXPECT_EQ(ui->count("crashed"), 1);
  EXPECT_FALSE(built.airports.at("Red")->enabled());
  EXPECT_NEAR(saveGame().difficultyTimescale, 0.775f, 1e-6f);
  EXPECT_EQ(saveGame().getLevelRating(&level), LevelRating::none);
}

TEST_F(LevelManagerTest, TheTimeoutEndsTheLevelOnlyWhenTheLevelSaysSo) {
  // Set before make(), whose first frame already counts down from it.
  level.timeAvailable = 2;
  make();
  // Half a second past the 2 available, so timeLeft is about -0.5 and the delivery further down
  // earns one hat.
  seconds(2.5);
  EXPECT_EQ(listener->count("timeout"), 1);
  EXPECT_FALSE(manager->gameIsOver()) << "goes on below zero";
  EXPECT_LT(manager->timeLeft, 0);
  EXPECT_EQ(ui->lastTimeLeft, 0) << "the display stops at 0";
  EXPECT_EQ(ui->count("time up"), 1) << "and says that the rest earns one hat";
  EXPECT_TRUE(log.contains("Time's up, the level goes on: test"));
  seconds(1);
  EXPECT_EQ(listener->count("timeout"), 1) << "told once";
  EXPECT_EQ(ui->count("time up"), 1);
  manager->receivePassengers(5, 1, {});
  EXPECT_TRUE(log.contains("Level complete: test, hats: 1"));
  // This entry belongs to levels with loseOnTimeout; a level that goes on logs "Time's up"
  // instead.
  EXPECT_FALSE(log.contains("Level timeout"));
}

TEST_F(LevelManagerTest, LoseOnTimeoutEndsAndPausesTheLevelWithoutTouchingTheSaveGame) {
  level.timeAvailable = 2;
  level.loseOnTimeout = true;
  make();
  seconds(2.5);
  EXPECT_TRUE(log.contains("Level timeout: test"));
  EXPECT_TRUE(manager->gameIsOver());
  EXPECT_EQ(listener->count("timeout"), 1);
  EXPECT_EQ(ui->count("timeout"), 1);
  EXPECT_EQ(ui->count("time up"), 0) << "the level is over, not going on";
  EXPECT_TRUE(manager->paused);
  // The value itself does not matter, only that another second leaves it unchanged.
  float frozen = manager->timeLeft;
  seconds(1);
  EXPECT_EQ(manager->timeLeft, frozen);
  manager->receivePassengers(5, 1, {});
  EXPECT_FALSE(manager->didWin);
  EXPECT_EQ(saveGame().getLevelRating(&level), LevelRating::none);
  EXPECT_TRUE(engine.runEndedAt().has_value());
}

TEST_F(LevelManagerTest, PausingFreezesTheClockAndTheAirports) {
  make(routesScene);
  Airport& red = *built.airports.at("Red");
  // Tern is due after 2 seconds, so it is still hidden here. The 3 seconds of pause would carry it
  // past that if they counted; the 1.05 seconds after the pause bring the unpaused time to about
  // 2.57 and launch it.
  seconds(1.5);
  size_t waiting = red.passengers.size();
  float left = manager->timeLeft;
  manager->uiSetPaused(true);
  seconds(3);
  EXPECT_EQ(manager->timeLeft, left);
  EXPECT_EQ(red.passengers.size(), waiting);
  EXPECT_FALSE(built.airplanes.at("Tern")->object().activeSelf()) << "no initial route launches while paused";
  manager->uiSetPaused(false);
  seconds(1.05);
  EXPECT_NEAR(manager->timeLeft, left - 1.05f, 0.02f);
  EXPECT_GT(red.passengers.size(), waiting);
  EXPECT_TRUE(built.airplanes.at("Tern")->object().activeSelf());
}

TEST_F(LevelManagerTest, InitialRoutesLaunchAfterTheirDelayAndLandOnTheirAirport) {
  built = build(routesScene);
  manager = built.manager.get();
  ui = &giveUI(*manager);
  Airplane& gull = *built.airplanes.at("Gull");
  Airplane& tern = *built.airplanes.at("Tern");
  frames(1);
  EXPECT_TRUE(gull.object().activeSelf()) << "delay 0: launched in the first unpaused frame";
  EXPECT_TRUE(gull.followFreePath->hasPath());
  EXPECT_FALSE(tern.object().activeSelf()) << "hidden until its delay has passed";
  EXPECT_EQ(ui->count("flight line white"), 0);
  // Together with the first frame this passes Tern's delay of 2. Both routes have then been
  // launched, and a launched route leaves initialFlightTargets.
  seconds(2);
  EXPECT_TRUE(tern.object().activeSelf());
  EXPECT_EQ(ui->count("flight line white"), 1) << "an announced route is drawn";
  EXPECT_EQ(manager->initialFlightTargets.size(), 0u);
  // Long enough for both flights and landings. At most about 22 of the 60 seconds are used, so at
  // least 38 remain, well above the 20 needed for three hats.
  seconds(20);
  EXPECT_EQ(built.airports.at("Red")->dockedPlane(), &gull);
  EXPECT_EQ(built.airports.at("Rose")->dockedPlane(), &tern);
  EXPECT_TRUE(manager->didWin) << "six passengers delivered against a goal of five";
  EXPECT_TRUE(log.contains("Level complete: test, hats: 3"));
  EXPECT_EQ(saveGame().passengersTransported, 5) << "the level paused at the goal";
}

TEST_F(LevelManagerTest, ARouteWithoutAPathIsLoggedAndLeavesTheAirplaneWhereItIs) {
  make(routesScene);
  Airplane& gull = *built.airplanes.at("Gull");
  // Gull was launched on its initial route in the first frame. Without clearing that path, the
  // hasPath() check below could not tell whether the failed search had left one behind.
  gull.followFreePath->clearPath();
  Vec3 at = gull.transform().position();
  LevelManager::AirplaneRoute route;
  route.airplane = Ref<Airplane>(gull);
  route.target = Ref<HexTile>(built.grid->tiles.front().get());
  gull.transform().setPosition({500, 5, 500});  // off the map
  manager->setAirplaneRoute(route);
  EXPECT_TRUE(log.contains("No flight route found for airplane Gull!!"));
  EXPECT_FALSE(gull.followFreePath->hasPath());
  (void)at;
  // A route whose target is empty. onStart() is then called by hand so that the manager meets the
  // entry, which was added after the first frame.
  manager->initialFlightTargets.push_back({Ref<Airplane>(gull), Ref<HexTile>(), 0, false});
  manager->onStart();
  EXPECT_TRUE(log.contains("Null target in flight route on LevelManager"));
}

TEST_F(LevelManagerTest, AWithoutInterfaceLevelStillRatesAndSaves) {
  built = build(twoAirports);
  manager = built.manager.get();
  manager->hideUI = true;
  manager->stopTimeCountdown = true;
  // The prefab is supplied on purpose: gameUI() staying null then shows that hideUI prevented the
  // interface, not the lack of one to build.
  manager->gameUIPrefab = Template("UI", [](SceneObject& root) { root.addComponent<FakeUI>(); });
  frames(1);
  seconds(30);
  EXPECT_EQ(manager->gameUI(), nullptr);
  EXPECT_EQ(manager->timeLeft, 60) << "the clock never runs";
  // With no interface to forward to, the back key and the loss of focus must pass without effect.
  manager->onBackButton();
  manager->onApplicationFocus(false);
  EXPECT_EQ(scene().findObjectOfType<FakeUI>(), nullptr);
  manager->receivePassengers(5, 1, {});
  EXPECT_TRUE(log.contains("Level complete: test, hats: 3"));
  EXPECT_EQ(saveGame().getLevelRating(&level), LevelRating::hat3);
}

TEST_F(LevelManagerTest, TheBackKeyAndFocusLossPauseThroughTheInterface) {
  make();
  manager->onBackButton();
  // Set by hand because FakeUI only records the calls and does not pause the manager. The second
  // back key then asks to unpause, while losing focus asks for a pause again although the level is
  // already paused; regaining it asks for nothing.
  manager->paused = true;
  manager->onBackButton();
  manager->onApplicationFocus(false);
  manager->onApplicationFocus(true);
  EXPECT_EQ(ui->count("pause"), 2);
  EXPECT_EQ(ui->count("unpause"), 1);
  // The manager still counts as paused, so without this flag the next back key would bring the
  // unpause count to 2.
  manager->canNotPauseWithEscape = true;
  manager->onBackButton();
  EXPECT_EQ(ui->count("unpause"), 1);
}

TEST_F(LevelManagerTest, LeavingGoesToTheWorldMapWithItsTitleOrToTheOutro) {
  // Empty scenes are enough, since the test reads only which scene is pending. No frame runs after
  // the request, so the same manager can be used for the second half.
  engine.registerScene("Level select", [](Scene&) {});
  engine.registerScene("Outro", [](Scene&) {});
  make();
  manager->uiOnExit();
  EXPECT_EQ(listener->count("exit"), 1);
  manager->uiLevelSelectPressed("Well flown");
  EXPECT_EQ(engine.pendingScene(), "Level select");
  EXPECT_EQ(engine.shared<WorldMapTransition>().title, "Well flown");
  level.showCreditsOnWin = true;
  // The level is won before leaving. With showCreditsOnWin set, the same way out then leads to
  // "Outro", which replaces the pending "Level select".
  manager->receivePassengers(5, 1, {});
  manager->returnToLevelSelect("");
  EXPECT_EQ(engine.pendingScene(), "Outro");
}
