/*
 * Drives a level's interface by passing values from the level to its panels, and button presses
 * back through the callback. Nearly every panel, sound and label is optional and is skipped when
 * absent. Panel visibility is itself the state: isPaused and endPanelShows read the panels' active
 * flags, so showing or hiding one also changes what pauseGame and unPauseGame allow. Leaving the
 * level goes through a routine that tells the listener, covers the screen and then asks for the
 * next scene, with leaving_ blocking a second start.
 */
#include "hud/game_ui.h"

#include <cmath>
#include <stdexcept>

#include "anim/audio_effect.h"
#include "anim/position_animation.h"
#include "anim/scale_animation.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hud/clock_parent.h"
#include "hud/game_ui_coins_panel.h"
#include "hud/game_ui_lose_panel.h"
#include "hud/game_ui_passenger_time_panel.h"
#include "hud/game_ui_passengers_panel.h"
#include "hud/game_ui_pause_panel.h"
#include "hud/game_ui_time_panel.h"
#include "hud/game_ui_win_screen.h"
#include "hud/ui_airplane_icon.h"
#include "hud/ui_cancel_route_button.h"
#include "interface/ui_wipe_transition.h"
#include "play/level_pause.h"
#include "progress/localizations_handler.h"
#include "progress/text_case.h"
#include "routes/ui_line_renderer.h"
#include "routes/ui_line_renderer_animation.h"

namespace {

// Reads the object's own flag, so a panel counts as shown even while one of its parents is
// inactive.
template <class T>
bool isShown(const Ref<T>& component) {
  return component && component->object().activeSelf();
}

template <class T>
void setShown(const Ref<T>& component, bool shown) {
  if (component) component->object().setActive(shown);
}

void setShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->setActive(shown);
}
}  // namespace

LocalizationsHandler& GameUI::localizations() {
  return localizationsHandler ? *localizationsHandler : engine().shared<LocalizationsHandler>();
}

// The raw pointer cannot tell whether the listener still exists, so the weak reference to its
// component decides. Ask again after every wait instead of keeping the result.
LevelUI::Callback* GameUI::callback() const {
  if (!callback_) return nullptr;
  return callbackOwner ? callback_ : nullptr;
}

void GameUI::setCallback(Callback* listener) {
  callback_ = listener;
  // A listener that is not a Component leaves callbackOwner empty, and callback() then answers
  // nullptr as if none had been set.
  callbackOwner = dynamic_cast<Component*>(listener);
}

// Enabling the interface again returns the panels to the opening state, with the intro showing and
// the pause and end panels hidden.
void GameUI::onEnable() {
  // A message shown over the level pauses it through this.
  scene().service<LevelPause>().offer(*this, [this] { pauseGame(); });
  setShown(introPanel, true);
  setShown(timeOutPanel, false);
  setShown(winPanel, false);
  setShown(crashPanel, false);
  setShown(pausePanel, false);
  setShown(cancelRouteButton, false);
}

void GameUI::onStart() {
  // A level opens under the cover the previous scene left, and uncovers itself.
  if (UIWipeTransition* wipe = wipeTransition.get()) {
    // The wipe's object is activated before its routine is asked for, here and on leaving the
    // level.
    wipe->object().setActive(true);
    wipe->setCovering(levelName);
    wipe->wipeIn(levelName, Color::black());
  }
}

void GameUI::setPassengerGoal(int count) {
  if (GameUIPassengersPanel* panel = passengersPanel.get()) panel->setPassengerGoal(count);
  if (goalLabels.empty()) return;
  // A missing translation empties the goal labels instead of leaving an earlier goal standing.
  std::string goal = localizations().translate("game goal", "number", std::to_string(count)).value_or("");
  for (const Ref<Text>& label : goalLabels)
    if (Text* t = label.get()) t->setText(goal);
}

void GameUI::setPassengerCount(int count, bool spinIcon) {
  if (GameUIPassengersPanel* panel = passengersPanel.get()) panel->setPassengersTransported(count, spinIcon);
}

void GameUI::setLevelName(const std::string& name) {
  // The upper-case form is what is kept, so the wipes show it and the listener receives it in
  // uiLevelSelectPressed.
  levelName = upperCased(name);
  for (const Ref<Text>& label : titleLabels)
    if (Text* t = label.get()) t->setText(levelName);
}

void GameUI::setTotalCoins(int total) {
  if (GameUICoinsPanel* coins = coinsPanel.get()) {
    // A new total also clears the earned amount, which hides its labels.
    coins->setTotal(total);
    coins->setEarned(0);
  }
}

void GameUI::setTimeLeft(float left, float total, float blueTime) {
  if (GameUITimePanel* panel = timePanel.get())
    panel->setSecondsRemaining(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(blueTime)));
  ClockParent* c = clock.get();
  if (!c) return;
  // A level without time has its clock run out at once instead of dividing by zero.
  if (!(total > 0)) {
    c->setTimeElapsed(1, 1, 1, false);
    return;
  }
  c->setTimeElapsed(1 - left / total, 1 - blueTime / total, 1 - thirdHatSeconds / total, false);
}

void GameUI::animatePassengerPickups(Vec3 from, int count) { startRoutine(pickups(from, count)); }

// Parameters are taken by value because the routine outlives the call that started it. A count of
// zero or less makes nothing.
Routine GameUI::pickups(Vec3 from, int count) {
  if (!floatingPassengerPrototype) co_return;
  for (int i = 0; i < count; ++i) {
    // Looked up again for each passenger, since the camera or the panel can go away during the
    // wait. The remaining passengers are then dropped.
    Camera* camera = Camera::main(scene());
    GameUIPassengersPanel* panel = passengersPanel.get();
    if (!camera || !panel) co_return;
    SceneObject* parent = floatingPassengerParent.get();
    SceneObject& passenger = scene().instantiate(floatingPassengerPrototype, parent ? &parent->transform() : nullptr);
    passenger.setActive(true);
    if (PositionAnimation* flight = passenger.getComponent<PositionAnimation>()) {
      // The start is projected when each passenger sets off, so later ones follow a camera that
      // has moved. Depth is cleared because only the screen position matters to the flight.
      Vec3 start = camera->worldToScreenPoint(from);
      start.z = 0;
      Vec3 end = ensureRectTransform(panel->object()).worldCenter();
      flight->space = PositionAnimation::Space::world;
      flight->fromPosition = start;
      flight->toPosition = end;
      // Speed is constant, so a distance of 1000 pixels takes 0.25 seconds.
      flight->duration = glm::length(end - start) / pickupSpeed;
      flight->beginAnimation();
    }
    co_await waitReal(0.1f);
  }
}

// Replaces whatever icon the airplane carries. The picture and sound are chosen first, so an
// unknown type throws before the old icon is touched. Danger and distress differ in picture but
// share one sound.
void GameUI::showIcon(AirplaneIcon iconType, SceneObject& attachTo) {
  std::shared_ptr<const Sprite> sprite;
  AudioEffect* sound = nullptr;
  switch (iconType) {
    case AirplaneIcon::check:
      sprite = checkIcon;
      sound = checkSound.get();
      break;
    case AirplaneIcon::danger:
      sprite = dangerIcon;
      sound = distressSound.get();
      break;
    case AirplaneIcon::distress:
      sprite = distressIcon;
      sound = distressSound.get();
      break;
    default: throw std::logic_error("Unknown case");
  }
  // This must come before the new icon joins the list, or the new one would be animated out as
  // well.
  hideIcon(attachTo);
  if (!airplaneIconsPrefab) return;
  SceneObject* parent = airplaneIconsParent.get();
  SceneObject& made = scene().instantiate(airplaneIconsPrefab, parent ? &parent->transform() : nullptr);
  UIAirplaneIcon* icon = made.getComponent<UIAirplaneIcon>();
  if (!icon) return;
  if (sound) sound->play();
  icon->show(sprite, attachTo);
  airplaneIcons.emplace_back(icon);
}

void GameUI::hideIcon(SceneObject& attachedTo) {
  // Icons whose objects are gone are dropped first, because the loop below follows every reference
  // without checking it. An icon being animated out stays listed until its object is gone.
  std::erase_if(airplaneIcons, [](const Ref<UIAirplaneIcon>& icon) { return !icon; });
  for (const Ref<UIAirplaneIcon>& icon : airplaneIcons)
    if (icon->attachedTo() == &attachedTo) icon->animateOut();
}

void GameUI::setCancelRouteButtonVisible(bool visible) { setShown(cancelRouteButton, visible); }

void GameUI::setCancelRouteButtonHighlighted(bool highlighted) {
  if (UICancelRouteButton* button = cancelRouteButton.get()) button->setHighlighted(highlighted);
}

bool GameUI::isPointOverCancelRouteButton(Vec2 screenPoint) const {
  UICancelRouteButton* button = cancelRouteButton.get();
  // Checks the parents too, unlike isShown, so a button inside a hidden parent cannot catch the
  // point.
  if (!button || !button->object().activeInHierarchy()) return false;
  return ensureRectTransform(button->object()).containsScreenPoint(screenPoint);
}

void GameUI::showFlightLine(const std::vector<Vec3>& path, FlightLineStyle style) {
  if (!dottedLineRendererPrefab) return;
  SceneObject* panel = flightLinesPanel.get();
  SceneObject& made = scene().instantiate(dottedLineRendererPrefab, Vec3{0, 0, 0}, math::identity(),
                                          panel ? &panel->transform() : nullptr);
  made.setActive(true);
  UILineRenderer* line = made.getComponent<UILineRenderer>();
  if (!line) return;
  line->path = path;
  line->camera = Camera::main(scene());
  // blackSolid gets a thinner solid line with a warning icon and the warning sound. Any other
  // style gets the player's colour, the wider line and the announcement sound.
  bool freight = style == FlightLineStyle::blackSolid;
  line->enableSolidLines = freight;
  line->setColor(freight ? opponentFlightLineColor : playerFlightLineColor);
  line->lineWidth = freight ? 9 : 12;
  line->quadSize = freight ? 15 : 20;
  line->pointSpacing = 20;
  // Requested after the path, camera and sizes are set, so that the rebuilt line uses all of them.
  line->setVerticesDirty();
  if (freight) {
    line->showWarningIcon();
    if (AudioEffect* sound = warningLineSound.get()) sound->play();
  } else if (AudioEffect* sound = announcementLineSound.get()) {
    sound->play();
  }
  if (auto* animation = made.getComponent<UILineRendererAnimation>()) animation->beginAnimation();
}

bool GameUI::endPanelShows() const {
  return isShown(crashPanel) || isShown(winPanel) || isShown(timeOutPanel);
}

void GameUI::closePausePanel() { setShown(pausePanel, false); }

void GameUI::showTimeout() {
  // The level is over: a pause panel left open, or opened now, would let "resume" set the world moving again.
  closePausePanel();
  setShown(timeUpBanner, false);
  setShown(pauseButton, false);
  setShown(timeOutPanel, true);
}

// The banner does not end the level: pausing stays possible, and the banner remains until one of
// the end panels is shown.
void GameUI::showTimeUp() { setShown(timeUpBanner, true); }

void GameUI::showCrashed() {
  closePausePanel();
  setShown(timeUpBanner, false);
  setShown(pauseButton, false);
  setShown(crashPanel, true);
}

void GameUI::showWin(int hats, int coinsEarned) {
  closePausePanel();
  setShown(timeUpBanner, false);
  if (GameUIWinScreen* win = winPanel.get()) {
    // The panel is made active before showHat, so whatever that starts runs on an active object.
    win->object().setActive(true);
    win->showHat(hats, coinsEarned);
  }
  setShown(pauseButton, false);
}

bool GameUI::isPaused() const { return isShown(pausePanel); }

void GameUI::pauseGame() {
  // Once an end panel shows or the level is being left, pausing is refused, including the request
  // offered to LevelPause in onEnable.
  if (endPanelShows() || leaving_) return;
  if (Callback* cb = callback()) cb->uiSetPaused(true);
  setShown(pausePanel, true);
  setShown(pauseButton, false);
}

void GameUI::unPauseGame() {
  if (Callback* cb = callback()) cb->uiSetPaused(false);
  // Resuming lets the panel fade, whereas the end panels remove it at once through
  // closePausePanel. A panel that is already inactive is left alone.
  if (GameUIPausePanel* panel = pausePanel.get(); panel && panel->object().activeSelf()) panel->fadeAway();
  // Keeps the pause button hidden if the level ended while it was paused.
  if (!endPanelShows()) setShown(pauseButton, true);
}

void GameUI::cancelRoute() {
  if (Callback* cb = callback()) cb->uiRouteCancelPressed();
}

void GameUI::retry() {
  if (leaving_ || !callback()) return;
  // Set before the routine starts and never cleared, so a second press, or the other exit button,
  // does nothing for the rest of this interface's life.
  leaving_ = true;
  startRoutine(retryRoutine());
}

void GameUI::goToLevelSelect() {
  if (leaving_ || !callback()) return;
  leaving_ = true;
  startRoutine(leaveRoutine());
}

// The listener hears of the exit before the wipe and of the retry only once the screen is covered.
// It is looked up again after the wait because it may be gone by then. Without a wipe both calls
// follow directly.
Routine GameUI::retryRoutine() {
  if (Callback* cb = callback()) cb->uiOnExit();
  if (UIWipeTransition* wipe = wipeTransition.get()) {
    wipe->object().setActive(true);
    co_await wipe->wipeOutRoutine(levelName, Color::black());
  }
  if (Callback* cb = callback()) cb->uiRetryPressed();
}

Routine GameUI::leaveRoutine() {
  if (Callback* cb = callback()) cb->uiOnExit();
  // The wipe's title depends on how the level stands: the translated completion text after a win,
  // none after a crash, otherwise the level name. It is settled before the wait, so later panel
  // changes do not affect it. The listener gets the same title, or an empty string for none.
  std::optional<std::string> title = levelName;
  if (isShown(winPanel))
    title = localizations().translate("game level complete");
  else if (isShown(crashPanel))
    title = std::nullopt;
  if (UIWipeTransition* wipe = wipeTransition.get()) {
    wipe->object().setActive(true);
    co_await wipe->wipeOutRoutine(title, Color::black());
  }
  if (Callback* cb = callback()) cb->uiLevelSelectPressed(title.value_or(""));
}

void GameUI::setIntroVisible(bool visible) { setShown(introPanel, visible); }
void GameUI::setPauseButtonVisible(bool visible) { setShown(pauseButton, visible); }

void GameUI::setTimeVisible(bool visible) {
  if (GameUITimePanel* panel = timePanel.get()) panel->object().setActive(visible);
  showCornerCardWhileItHoldsAnything();
}

void GameUI::setPassengersVisible(bool visible) {
  if (GameUIPassengersPanel* panel = passengersPanel.get()) panel->object().setActive(visible);
  showCornerCardWhileItHoldsAnything();
}

// The card is found through the passengers panel, so without that panel nothing changes.
void GameUI::showCornerCardWhileItHoldsAnything() {
  GameUIPassengersPanel* passengers = passengersPanel.get();
  if (!passengers) return;
  auto* card = passengers->object().getComponentInParent<GameUIPassengerTimePanel>();
  if (!card) return;
  GameUITimePanel* time = timePanel.get();
  // The panels' own flags are read because hiding the card makes both inactive in the hierarchy.
  // Judged by that, the card could never come back.
  bool holdsAnything = passengers->object().activeSelf() || (time && time->object().activeSelf());
  card->object().setActive(holdsAnything);
  // A name with nothing beside it would float alone at the top of the screen.
  if (SceneObject* name = cornerLevelName.get()) name->setActive(holdsAnything);
}

void GameUI::popPassengersPanel() {
  if (ScaleAnimation* pop = passengersPanelPopAnimation.get()) pop->beginAnimation();
}

void GameUI::popTimePanel() {
  if (ScaleAnimation* pop = timePanelPopAnimation.get()) pop->beginAnimation();
}

// Gives the rectangle of the object that pops, which need not be the panel's own, and nullptr when
// there is no pop animation.
RectTransform* GameUI::passengersPanelRect() const {
  ScaleAnimation* pop = passengersPanelPopAnimation.get();
  return pop ? pop->object().getComponent<RectTransform>() : nullptr;
}

RectTransform* GameUI::timePanelRect() const {
  ScaleAnimation* pop = timePanelPopAnimation.get();
  return pop ? pop->object().getComponent<RectTransform>() : nullptr;
}

void GameUI::lockIntoLevel() {
  if (GameUIWinScreen* win = winPanel.get()) win->lockIntoLevel();
  if (GameUILosePanel* panel = timeOutPanel.get()) panel->lockIntoLevel();
  if (GameUILosePanel* panel = crashPanel.get()) panel->lockIntoLevel();
  if (GameUIPausePanel* panel = pausePanel.get()) panel->lockIntoLevel();
}
