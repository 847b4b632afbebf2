#pragma once
// Runs one level scene from its first frame to its end: the clock (scaled game seconds, counted only while not
// paused), the passenger goal, the hat rating, winning (stored in the save game), losing after a crash or at the
// timeout, pausing, the airplanes that enter on scripted routes, and leaving the level. One per level scene.
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/listeners.h"
#include "engine/template.h"
#include "level/airport.h"
#include "level/level_ui.h"
#include "level/planes_manager.h"
#include "play/android_button_handler.h"
#include "play/pauseable.h"
#include "progress/level_rating.h"

class Airplane;
class CameraMovement;
class GameplayObjects;
class HexGrid;
class HexTile;
class LevelInfo;
class ContractsHandler;
class SaveGameHandler;

class LevelManager : public Component,
                     public Pauseable,
                     public Airport::Callback,
                     public PlanesManager::Callback,
                     public LevelUI::Callback,
                     public AndroidButtonHandler {
 public:
  // An airplane that enters the level by itself: hidden until `delay` seconds of level time have passed, then
  // sent along a grid route to `target`.
  struct AirplaneRoute {
    Ref<Airplane> airplane;
    Ref<HexTile> target;
    float delay = 0;
    bool announceRoute = false;  // draw the route on the interface when the airplane starts
  };

  class Callback {
   public:
    virtual ~Callback() = default;
    // The level was won with `rating` (just stored); set the flag to show the win screen yourself later.
    virtual void onLevelWin(LevelRating rating, LevelManager& manager, bool& shouldNotShowWinScreen) {}
    // The crash routine starts; set the flag to suppress the crash panel.
    virtual void onLevelLose(LevelManager& manager, bool& shouldNotShowCrashScreen) {}
    // The player leaves the level from the interface, before the wipe.
    virtual void onLevelExit(LevelManager& manager) {}
    // The clock passed zero; once per level, whether or not the level ends there.
    virtual void onLevelTimeout(LevelManager& manager) {}
  };

  static constexpr float thirdHatSeconds = 20;  // the same for every level

  Listeners<Callback> callbacks;
  bool hideUI = false;                    // the level has no interface
  bool stopTimeCountdown = false;         // the clock never runs
  SaveGameHandler* saveGameHandler = nullptr;  // none: the engine's shared one
  ContractsHandler* contractsHandler = nullptr;  // none: the engine's shared one
  Template gameUIPrefab;                  // the interface, made on first use
  Ref<GameplayObjects> objects;
  Ref<HexGrid> hexGrid;
  Ref<CameraMovement> cameraMovement;
  Ref<Component> planesManager;           // the PlanesManager, joined as a listener at start
  const LevelInfo* level = nullptr;
  bool canNotPauseWithEscape = false;
  Ref<Airplane> initialCameraFocus;       // looked at when the level opens
  float focusDuration = 2;
  std::vector<AirplaneRoute> initialFlightTargets;
  bool paused = false;
  float timeLeft = 0;                     // goes below zero when the level does not end at the timeout
  float timePassed = 0;
  bool didPassTimeout = false;
  bool didWin = false;
  bool propelHatAvailable = false;        // the save game allows the fourth hat (read at level start)

  const LevelInfo* levelInfo() const { return level; }
  // The interface, made from gameUIPrefab on first use; none with hideUI or without one.
  LevelUI* gameUI();
  float timeAvailable() const;
  float blueTimeLeft() const;
  int passengerGoal() const;
  std::string levelName() const;
  // The rating the remaining time earns now (1 … 4).
  int hats() const;
  bool gameIsOver() const { return gameIsOver_; }
  int passengersTransported() const { return passengersTransported_; }
  int coinsCollected() const { return coinsCollected_; }

  void setAirplaneRoute(const AirplaneRoute& route);
  void receivePassengers(int passengers, int revenuePerPassenger, Vec3 location);
  void winLevel(std::optional<LevelRating> overrideHats = std::nullopt);
  void showWinScreen();
  void startGameOverRoutine();
  void returnToLevelSelect(const std::string& transitionTitle);
  void setPaused(bool paused) override { this->paused = paused; }
  // Pauses or resumes every pauseable of the level.
  void pauseLevel(bool paused);

  // Airport::Callback
  void didReceivePassengers(Airport& airport, int count) override;
  // PlanesManager::Callback: the cancel-route button shows while a stroke is drawn.
  void pathingStarted(PlanesManager& planesManager) override;
  void pathingEnded(PlanesManager& planesManager) override;
  // LevelUI::Callback
  void uiOnExit() override;
  void uiRetryPressed() override;
  void uiLevelSelectPressed(const std::string& transitionTitle) override;
  void uiSetPaused(bool paused) override;
  void uiRouteCancelPressed() override;
  // The back key, by priority among the scene's handlers: pauses or resumes; nothing once the level is over.
  int buttonPriority() const override { return 1; }
  void onBackButton() override;

  void onApplicationFocus(bool focused) override;
  void onStart() override;
  void update() override;

 private:
  Routine openingFocus();
  Routine crashRoutine();
  SaveGameHandler& handler();

  bool gameIsOver_ = false;
  int passengersTransported_ = 0;
  int coinsCollected_ = 0;
  bool uiMade_ = false;
  Ref<Component> gameUI_;
  RoutineHandle crashRoutine_;
};
