/*
 * Drives a level from onStart, which sets the clock, fills the interface and listens to the
 * airports and the planes manager, to its end. Each unpaused update releases delayed airplanes and
 * counts the clock down, while arrivals reported by the airports add up until the goal calls
 * winLevel. A win, a crash or a losing timeout sets gameIsOver_, and whichever comes first bars
 * the others. The interface is optional, so its pointer is tested before use.
 */
#include "level/level_manager.h"

#include <memory>

#include "camera/camera_movement.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/gameplay_objects.h"
#include "level/passenger_color.h"
#include "play/scene_names.h"
#include "play/world_map_transition.h"
#include "progress/airplane_info.h"
#include "progress/contracts_handler.h"
#include "progress/level_info.h"
#include "progress/save_game.h"
#include "progress/save_game_handler.h"
#include "routes/hex_grid.h"
#include "routes/hex_grid_pathfinding.h"
#include "routes/hex_tile.h"
#include "routes/multilist.h"
#include "routes/multistep_path.h"

namespace {
constexpr int pathBufferLength = 1000;
constexpr float routeHeight = 5;
constexpr int routeBlend = 6;
constexpr int focusPriority = 50;
}  // namespace

SaveGameHandler& LevelManager::handler() {
  return saveGameHandler ? *saveGameHandler : engine().shared<SaveGameHandler>();
}

// Instantiates the prefab once and keeps the first component found that is also a LevelUI; uiMade_
// is set before the search, so a prefab without one is not made again. A null reference casts to
// null, so callers get nullptr when there is no interface.
LevelUI* LevelManager::gameUI() {
  if (hideUI) return nullptr;
  if (!uiMade_) {
    uiMade_ = true;
    if (gameUIPrefab) {
      SceneObject& made = scene().instantiate(gameUIPrefab);
      for (Component* c : made.getComponentsInChildren<Component>(true))
        if (dynamic_cast<LevelUI*>(c)) {
          gameUI_ = Ref<Component>(c);
          break;
        }
    }
  }
  return dynamic_cast<LevelUI*>(gameUI_.get());
}

float LevelManager::timeAvailable() const { return level ? level->timeAvailable : 200; }

float LevelManager::blueTimeLeft() const {
  if (propelHatAvailable) return level ? static_cast<float>(level->propelHatTimeLeft) : 30;
  return level ? level->timeAvailable : 200;  // a threshold the remaining time never exceeds
}

int LevelManager::passengerGoal() const { return level ? level->passengerGoal : 100; }

std::string LevelManager::levelName() const { return level ? level->levelName : "New level"; }

// Tests run from the best rating down, on a clock that may be negative: 20 seconds left earn 3,
// 19.9 or exactly 0 earn 2, and −0.1 earns 1. The fourth hat needs both the unlocked flag and a
// level, which supplies its threshold.
int LevelManager::hats() const {
  if (propelHatAvailable && level && timeLeft >= static_cast<float>(level->propelHatTimeLeft)) return 4;
  if (timeLeft >= thirdHatSeconds) return 3;
  if (timeLeft >= 0) return 2;
  return 1;
}

void LevelManager::onStart() {
  if (!level) Log::error("LevelManager without a level", &object());
  Log::info("Entered level " + (level ? level->levelId : std::string()));
  propelHatAvailable = handler().getSaveGame().propelHatUnlocked();
  timeLeft = timeAvailable();
  if (LevelUI* ui = gameUI()) {
    ui->setPassengerGoal(passengerGoal());
    ui->setPassengerCount(0, false);
    ui->setLevelName(levelName());
    ui->setTotalCoins(handler().getSaveGame().coins);
    ui->setCallback(this);
  }
  if (GameplayObjects* registry = objects.get())
    for (const Ref<Airport>& airport : registry->airports)
      if (airport) airport->callbacks.add(*this);
  // Incomplete routes are only logged here; update() passes over them, and their airplane is not
  // hidden.
  for (const AirplaneRoute& route : initialFlightTargets) {
    if (!route.airplane)
      Log::error("Null airplane in flight route on LevelManager", &object());
    else if (!route.target)
      Log::error("Null target in flight route on LevelManager", &object());
    else
      route.airplane->object().setActive(false);  // hidden until its delay has passed
  }
  if (auto* planes = dynamic_cast<PlanesManager*>(planesManager.get())) planes->callbacks.addUnique(*this);
  startRoutine(openingFocus());
}

// Renews the focus request each frame until focusDuration has passed on the engine's clock, so the
// camera keeps up with a moving airplane. Both references are fetched again after each wait, since
// either object may have gone meanwhile.
Routine LevelManager::openingFocus() {
  if (!initialCameraFocus) co_return;
  double start = engine().clock().time();
  while (engine().clock().time() - start < focusDuration) {
    co_await endOfFrame();
    CameraMovement* camera = cameraMovement.get();
    Airplane* focus = initialCameraFocus.get();
    if (camera && focus) camera->requestFocus(focus->transform().position(), *this, focusPriority);
  }
  if (CameraMovement* camera = cameraMovement.get()) camera->unrequestFocus(*this);
}

void LevelManager::update() {
  if (paused) return;
  float dt = engine().clock().deltaTime();
  // Counted even with stopTimeCountdown, so delayed airplanes still enter a level whose clock
  // stands still.
  timePassed += dt;
  for (size_t i = 0; i < initialFlightTargets.size();) {
    AirplaneRoute route = initialFlightTargets[i];
    if (route.airplane && route.target && !route.airplane->object().activeSelf() && route.delay < timePassed) {
      route.airplane->object().setActive(true);
      setAirplaneRoute(route);
      // The next entry moves into index i, so i advances only when nothing is erased: with the
      // second of three routes due, the third is looked at next, again at index 1.
      initialFlightTargets.erase(initialFlightTargets.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  if (stopTimeCountdown) return;
  timeLeft -= dt;
  // The interface sees the clock stop at zero, while timeLeft itself runs on below it and lowers
  // the rating.
  if (LevelUI* ui = gameUI()) ui->setTimeLeft(std::max(timeLeft, 0.0f), timeAvailable(), blueTimeLeft());
  if (timeLeft < 0 && !didPassTimeout) {
    didPassTimeout = true;
    // A losing timeout ends the run without touching the save game; otherwise the level can still
    // be won. A level already over shows neither message, but the listeners still hear of the
    // timeout.
    if (level && level->loseOnTimeout && !gameIsOver_) {
      gameIsOver_ = true;
      Log::info("Level timeout: " + level->levelId);
      engine().noteRunEnded();
      pauseLevel(true);
      if (LevelUI* ui = gameUI()) ui->showTimeout();
    } else if (level && !gameIsOver_) {
      Log::info("Time's up, the level goes on: " + level->levelId);
      if (LevelUI* ui = gameUI()) ui->showTimeUp();
    }
    callbacks.forEach([&](Callback& c) { c.onLevelTimeout(*this); });
  }
}

// Joins up to three parts in flying order: the airplane's forward path, a line through the grid
// and, when an airport stands at the target, its landing path. With an airport the follower stops
// at the end; otherwise it flies on.
void LevelManager::setAirplaneRoute(const AirplaneRoute& route) {
  Airplane* airplane = route.airplane.get();
  HexTile* target = route.target.get();
  if (!airplane || !target) return;
  GameplayObjects* registry = objects.get();
  Airport* landing = registry ? registry->airportAtPoint(target->gridPoint) : nullptr;
  FollowFreePath::Mode mode = landing ? FollowFreePath::Mode::stopAtEnd : FollowFreePath::Mode::continueAfterEnd;

  std::unique_ptr<Multilist> flight;
  HexGrid* grid = hexGrid.get();
  HexGridPathfinding* pathfinding = grid ? grid->pathfinding.get() : nullptr;
  std::vector<GridPoint> buffer(pathBufferLength);
  // A negative count means no route and also stands for a missing grid or pathfinding; flight then
  // stays null and the error below is logged.
  int count = pathfinding ? pathfinding->findPath(GridPoint(airplane->transform().position()), target->gridPoint, buffer) : -1;
  if (count >= 0) {
    auto points = std::make_shared<PointList>();
    points->push_back(airplane->transform().position());
    // Ten points for each pair of neighbouring grid points, at 0.0 to 0.9 of the way, so a shared
    // corner is not added twice. A count of 3 gives 2 × 10 points plus the airplane's position, 21
    // in all.
    for (int i = 1; i < count; ++i) {
      Vec3 from = buffer[i - 1].worldPoint(), to = buffer[i].worldPoint();
      for (int step = 0; step < 10; ++step)
        points->push_back(math::lerpUnclamped(from, to, step * 0.1f) + math::up * routeHeight);
    }
    flight = std::make_unique<Multilist>();
    flight->blendIndicies = routeBlend;
    if (MultistepPath* forward = airplane->forwardPath.get()) {
      forward->recalculateWorldPoints();  // from where the airplane is now
      flight->add(forward->worldPoints());
    }
    flight->add(points);
    if (landing)
      if (MultistepPath* approach = landing->landingPath()) flight->add(approach->worldPoints());
  }
  if (!flight) {
    Log::error("No flight route found for airplane " + airplane->description() + "!!", &airplane->object());
    return;
  }
  if (FollowFreePath* follower = airplane->followFreePath.get()) follower->setPath(*flight, mode);
  if (route.announceRoute)
    if (LevelUI* ui = gameUI())
      ui->showFlightLine(flight->toArray(), airplane->isFreight() ? LevelUI::FlightLineStyle::blackSolid
                                                                   : LevelUI::FlightLineStyle::whiteDotted);
}

// Revenue and place come from the docked airplane. Without one the passengers still count towards
// the goal, but bring no coins and are shown at the airport.
void LevelManager::didReceivePassengers(Airport& airport, int count) {
  Airplane* docked = airport.dockedPlane();
  const AirplaneInfo* info = docked ? docked->instanceInfo() : nullptr;
  Vec3 where = docked ? docked->transform().position() : airport.transform().position();
  receivePassengers(count, info ? info->revenue : 0, where);
}

// Raises the totals before testing the goal, so the arrival that reaches it is part of what
// winLevel stores. 4 passengers at 5 coins each add 20 coins.
void LevelManager::receivePassengers(int passengers, int revenuePerPassenger, Vec3 location) {
  passengersTransported_ += passengers;
  coinsCollected_ += passengers * revenuePerPassenger;
  if (LevelUI* ui = gameUI()) {
    ui->setPassengerCount(passengersTransported_, true);
    ui->animatePassengerPickups(location, passengers);
  }
  if (passengersTransported_ >= passengerGoal()) winLevel();
}

// Ends the level once, stores the result, then lets the listeners hold back the win screen. The
// cast relies on LevelRating's values matching the 1 … 4 of hats().
void LevelManager::winLevel(std::optional<LevelRating> overrideHats) {
  LevelRating rating = overrideHats ? *overrideHats : static_cast<LevelRating>(hats());
  if (gameIsOver_) return;
  gameIsOver_ = true;
  didWin = true;
  Log::info("Level complete: " + (level ? level->levelId : std::string()) +
            ", hats: " + std::to_string(static_cast<int>(rating)));
  pauseLevel(true);
  if (level) {
    SaveGame& save = handler().getSaveGame();
    // Only the rating depends on the level being available in this save; coins, passengers and
    // difficulty are added either way.
    if (level->isAvailable(save)) save.setLevelRating(level, rating, true);
    save.addCoins(coinsCollected_, false);
    save.addTransportedPassengers(passengersTransported_);
    save.addDifficulty(0.1f);
    // After the rating: a win of the level that opens the daily contract already counts for it.
    (contractsHandler ? *contractsHandler : ContractsHandler::of(engine())).onLevelCompleted(save, level);
    save.saveIfNeeded();
  }
  bool suppressed = false;
  callbacks.forEach([&](Callback& c) {
    // Each listener gets a fresh flag, so one that leaves it false cannot undo another's request.
    bool flag = false;
    c.onLevelWin(rating, *this, flag);
    suppressed = suppressed || flag;
  });
  if (!suppressed) showWinScreen();
}

void LevelManager::showWinScreen() {
  // A scripted ending shows the win screen later: a headless run goes on until then.
  engine().noteRunEnded();
  if (LevelUI* ui = gameUI()) ui->showWin(hats(), coinsCollected_);
}

// Sets gameIsOver_ before the crash routine's wait, so a delivery during that second can no longer
// win the level. A loss takes 0.025 off the difficulty where a win adds 0.1.
void LevelManager::startGameOverRoutine() {
  if (gameIsOver_) return;
  gameIsOver_ = true;
  Log::info("Level lost: " + (level ? level->levelId : std::string()));
  engine().noteRunEnded();
  SaveGame& save = handler().getSaveGame();
  save.addDifficulty(-0.025f);
  save.saveIfNeeded();
  if (crashRoutine_) stopRoutine(crashRoutine_);
  crashRoutine_ = startRoutine(crashRoutine());
}

Routine LevelManager::crashRoutine() {
  bool suppressed = false;
  callbacks.forEach([&](Callback& c) {
    bool flag = false;
    c.onLevelLose(*this, flag);
    suppressed = suppressed || flag;
  });
  // The world goes on for a moment: other airplanes may still deliver or crash.
  co_await waitReal(1);
  // The level is paused even when a listener has suppressed the panel.
  pauseLevel(true);
  if (!suppressed)
    if (LevelUI* ui = gameUI()) ui->showCrashed();
}

void LevelManager::returnToLevelSelect(const std::string& transitionTitle) {
  if (didWin && level && level->showCreditsOnWin) {
    engine().loadScene(scenes::outro);
    return;
  }
  engine().shared<WorldMapTransition>().title = transitionTitle;
  engine().loadScene(scenes::levelSelect);
}

void LevelManager::pauseLevel(bool pause) {
  if (GameplayObjects* registry = objects.get()) registry->setPaused(pause);
}

void LevelManager::pathingStarted(PlanesManager&) {
  if (LevelUI* ui = gameUI()) ui->setCancelRouteButtonVisible(true);
}

void LevelManager::pathingEnded(PlanesManager&) {
  if (LevelUI* ui = gameUI()) ui->setCancelRouteButtonVisible(false);
}

void LevelManager::uiOnExit() {
  callbacks.forEach([&](Callback& c) { c.onLevelExit(*this); });
}

void LevelManager::uiRetryPressed() { engine().loadScene(scene().name(), scene().args()); }

void LevelManager::uiLevelSelectPressed(const std::string& transitionTitle) { returnToLevelSelect(transitionTitle); }

void LevelManager::uiSetPaused(bool pause) {
  // The player's own pauses (the button, the back key, the window losing focus), for reading a run.
  Log::info(std::string(pause ? "Level paused: " : "Level resumed: ") + (level ? level->levelId : std::string()));
  pauseLevel(pause);
}

void LevelManager::uiRouteCancelPressed() {
  if (auto* planes = dynamic_cast<PlanesManager*>(planesManager.get())) planes->cancelPathing();
}

// Asks the interface to pause or resume instead of calling pauseLevel, so without an interface the
// key does nothing.
void LevelManager::onBackButton() {
  LevelUI* ui = gameUI();
  // A finished level stays paused behind its end screen: unpausing it would let it play on.
  if (!ui || canNotPauseWithEscape || gameIsOver_) return;
  if (paused)
    ui->unPauseGame();
  else
    ui->pauseGame();
}

// Losing the focus pauses; regaining it does nothing, so the level does not resume by itself.
// canNotPauseWithEscape does not hold this back.
void LevelManager::onApplicationFocus(bool focused) {
  if (focused || gameIsOver_) return;
  if (LevelUI* ui = gameUI()) ui->pauseGame();
}
