#pragma once
// The heads-up display of a level: name, passengers against the goal, the seconds left with the clock, coins,
// pause and the pause panel, the intro screen, the end panels (won, time out, crashed), the cancel-route target
// shown while a route is drawn, icons over airplanes, announced flight lines and passengers flying to the counter.
// Made from its template by the level controller, which it talks back to only through Callback. Its own waits
// are real seconds, untouched by slow motion. Screen points are pixels, origin bottom-left.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "level/level_ui.h"

class AudioEffect;
class Canvas;
class ClockParent;
class GameUICoinsPanel;
class GameUILosePanel;
class GameUIPassengersPanel;
class GameUIPausePanel;
class GameUITimePanel;
class GameUIWinScreen;
class LocalizationsHandler;
class RectTransform;
class ScaleAnimation;
class Text;
class UIAirplaneIcon;
class UICancelRouteButton;
class UIWipeTransition;
struct Sprite;

class GameUI : public Component, public LevelUI {
 public:
  Ref<Component> callbackOwner;  // the listener, held weakly (see callback())
  std::vector<Ref<Text>> titleLabels;
  Ref<SceneObject> cornerLevelName;  // the name beside the passengers and time card: shown with the card
  std::vector<Ref<Text>> goalLabels;  // "Deliver N passengers"
  Ref<Canvas> canvas;
  Ref<UIWipeTransition> wipeTransition;
  LocalizationsHandler* localizationsHandler = nullptr;  // none: the run's shared one
  Ref<ScaleAnimation> passengersPanelPopAnimation, timePanelPopAnimation;
  Ref<GameUIPassengersPanel> passengersPanel;
  Ref<GameUITimePanel> timePanel;
  Ref<ClockParent> clock;
  Ref<SceneObject> introPanel;
  Ref<GameUILosePanel> timeOutPanel;
  Ref<SceneObject> timeUpBanner;  // "Time's up: deliver the rest for one hat"
  Ref<GameUIWinScreen> winPanel;
  Ref<GameUILosePanel> crashPanel;
  Ref<GameUIPausePanel> pausePanel;
  Ref<GameUICoinsPanel> coinsPanel;
  Ref<SceneObject> pauseButton;
  Ref<UICancelRouteButton> cancelRouteButton;
  Template floatingPassengerPrototype;  // a PositionAnimation flying a passenger, made under floatingPassengerParent
  Ref<SceneObject> floatingPassengerParent;
  std::shared_ptr<const Sprite> distressIcon, dangerIcon, checkIcon;
  Template airplaneIconsPrefab;  // a UIAirplaneIcon
  Ref<SceneObject> airplaneIconsParent;
  Ref<AudioEffect> checkSound, distressSound;
  Ref<SceneObject> flightLinesPanel;
  Template dottedLineRendererPrefab;  // a UILineRenderer with its UILineRendererAnimation
  Color playerFlightLineColor = Color::white();
  Color opponentFlightLineColor = Color{0.1f, 0.1f, 0.12f, 1};
  Ref<AudioEffect> warningLineSound, announcementLineSound;
  std::string levelName;
  std::vector<Ref<UIAirplaneIcon>> airplaneIcons;

  static constexpr float pickupSpeed = 4000;  // pixels per second of a flying passenger
  static constexpr float thirdHatSeconds = 20;

  // The listener (nullptr once its component is gone).
  Callback* callback() const;

  // LevelUI
  void setCallback(Callback* callback) override;
  void setPassengerGoal(int count) override;
  void setPassengerCount(int count, bool spinIcon) override;
  void setLevelName(const std::string& name) override;
  void setTotalCoins(int total) override;
  void setTimeLeft(float left, float total, float blueTime) override;
  void animatePassengerPickups(Vec3 from, int count) override;
  void showIcon(AirplaneIcon iconType, SceneObject& attachTo) override;
  void hideIcon(SceneObject& attachedTo) override;
  void setCancelRouteButtonVisible(bool visible) override;
  void setCancelRouteButtonHighlighted(bool highlighted) override;
  bool isPointOverCancelRouteButton(Vec2 screenPoint) const override;
  void showFlightLine(const std::vector<Vec3>& path, FlightLineStyle style) override;
  void showTimeout() override;
  void showTimeUp() override;
  void showCrashed() override;
  void showWin(int hats, int coinsEarned) override;
  void pauseGame() override;
  void unPauseGame() override;

  // Bound to the buttons.
  void cancelRoute();
  void retry();
  void goToLevelSelect() override;

  // For the tutorials (LevelUI).
  void setIntroVisible(bool visible) override;
  void setPauseButtonVisible(bool visible) override;
  void setTimeVisible(bool visible) override;
  void setPassengersVisible(bool visible) override;
  void popPassengersPanel() override;
  void popTimePanel() override;
  RectTransform* passengersPanelRect() const override;
  RectTransform* timePanelRect() const override;
  void lockIntoLevel() override;

  bool isPaused() const;
  bool isLeaving() const { return leaving_; }

  void onEnable() override;
  void onStart() override;

 private:
  Routine pickups(Vec3 from, int count);
  Routine retryRoutine();
  Routine leaveRoutine();
  bool endPanelShows() const;
  // The corner card goes when the tutorials hide both the passengers and the time.
  void showCornerCardWhileItHoldsAnything();
  void closePausePanel();
  LocalizationsHandler& localizations();

  Callback* callback_ = nullptr;  // valid only while callbackOwner lives
  bool leaving_ = false;
};
