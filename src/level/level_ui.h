#pragma once
// What level play asks of a level's heads-up display. The interface component of the HUD derives from it
// (class GameUI : public Component, public LevelUI), so GameUI::Callback, GameUI::AirplaneIcon and
// GameUI::FlightLineStyle name the types below. A level without an interface simply has none of it.
#include <string>
#include <vector>

#include "engine/math.h"

class RectTransform;
class SceneObject;
class Transform;

class LevelUI {
 public:
  enum class AirplaneIcon { distress = 0, danger = 1, check = 2 };
  enum class FlightLineStyle { whiteDotted = 0, blackSolid = 1 };

  // The interface's listener: the level controller.
  class Callback {
   public:
    virtual ~Callback() = default;
    // The player is leaving the level (retry or world map), before the wipe.
    virtual void uiOnExit() = 0;
    // The wipe has covered the screen; restart the level.
    virtual void uiRetryPressed() = 0;
    // The wipe has covered the screen; go to the world map with this title on the wipe (may be empty).
    virtual void uiLevelSelectPressed(const std::string& transitionTitle) = 0;
    virtual void uiSetPaused(bool paused) = 0;
    // Cancel the route being drawn.
    virtual void uiRouteCancelPressed() = 0;
  };

  virtual ~LevelUI() = default;

  // The listener must be a component (the level controller); held weakly.
  virtual void setCallback(Callback* callback) = 0;
  virtual void setPassengerGoal(int count) = 0;
  virtual void setPassengerCount(int count, bool spinIcon) = 0;
  virtual void setLevelName(const std::string& name) = 0;
  virtual void setTotalCoins(int total) = 0;
  // Seconds left (never below 0), the level's whole time and the fourth hat's threshold.
  virtual void setTimeLeft(float left, float total, float blueTime) = 0;
  // `count` passengers fly from the world point `from` to the passenger counter.
  virtual void animatePassengerPickups(Vec3 from, int count) = 0;
  virtual void showIcon(AirplaneIcon icon, SceneObject& attachTo) = 0;
  virtual void hideIcon(SceneObject& attachedTo) = 0;
  virtual void setCancelRouteButtonVisible(bool visible) = 0;
  virtual void setCancelRouteButtonHighlighted(bool highlighted) = 0;
  // Screen pixels, origin bottom-left.
  virtual bool isPointOverCancelRouteButton(Vec2 screenPoint) const = 0;
  virtual void showFlightLine(const std::vector<Vec3>& path, FlightLineStyle style) = 0;
  virtual void showTimeout() = 0;
  // The time ran out on a level that goes on: says that the rest of the passengers earn one hat.
  virtual void showTimeUp() = 0;
  virtual void showCrashed() = 0;
  virtual void showWin(int hats, int coinsEarned) = 0;
  virtual void pauseGame() = 0;
  virtual void unPauseGame() = 0;

  // For the tutorials, which show the interface a piece at a time; an interface without these parts ignores them.
  virtual void setIntroVisible(bool visible) {}
  virtual void setPauseButtonVisible(bool visible) {}
  virtual void setTimeVisible(bool visible) {}
  virtual void setPassengersVisible(bool visible) {}
  virtual void popPassengersPanel() {}
  virtual void popTimePanel() {}
  // The rectangles of the passengers and time displays (to point at), or none.
  virtual RectTransform* passengersPanelRect() const { return nullptr; }
  virtual RectTransform* timePanelRect() const { return nullptr; }
  // The player cannot leave the level from its panels, only go on once it is won.
  virtual void lockIntoLevel() {}
  // Leaves for the world map as the back button of a panel does, behind the wipe.
  virtual void goToLevelSelect() {}
};
