/*
 * Drives one level's button and its information bubble. setLevel fills in the icon, texts and
 * difficulty colours; clicks then either open the bubble or report the choice through the
 * callback, which decides what happens next. The bubble's object being active is what counts as
 * open, both for isInfoOpen and for closing. While it is open, lateUpdate shifts it back inside
 * the canvas each frame.
 */
#include "worldmap/ui_level_button.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "anim/animation_behaviour.h"
#include "anim/audio_effect.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hud/hat_theme.h"
#include "progress/level_info.h"
#include "progress/localizations_handler.h"
#include "worldmap/ui_region_panel.h"

namespace {
// Seconds as a plain number: no decimals for whole seconds.
std::string secondsText(float seconds) {
  char buffer[32];
  // Times within a thousandth of a whole second count as whole: 90.0004 prints as "90s", while
  // 12.5 prints as "12.5s".
  if (std::fabs(seconds - std::round(seconds)) < 1e-3f)
    std::snprintf(buffer, sizeof buffer, "%ds", static_cast<int>(std::round(seconds)));
  else
    std::snprintf(buffer, sizeof buffer, "%gs", seconds);
  return buffer;
}

const char* difficultyKey(WorldInfo::Difficulty difficulty) {
  switch (difficulty) {
    case WorldInfo::Difficulty::easy: return "level difficulty easy";
    case WorldInfo::Difficulty::advanced: return "level difficulty advanced";
    case WorldInfo::Difficulty::difficult: return "level difficulty difficult";
    case WorldInfo::Difficulty::hardcore: return "level difficulty hardcore";
  }
  // Reached only by a value outside the enumeration; setLevel then leaves the difficulty label and
  // its pill as they were.
  return nullptr;
}
}  // namespace

void UILevelButton::onStart() {
  // The listeners hold a Ref and look the button up at each click, so a click that comes after the
  // component is gone does nothing.
  Ref<UILevelButton> self(this);
  if (Button* icon = iconButton.get())
    icon->onClick.addListener([self] {
      if (UILevelButton* b = self.get()) b->openLevelInfo();
    });
  if (Button* info = infoButton.get())
    info->onClick.addListener([self] {
      if (UILevelButton* b = self.get(); b && b->callback) b->callback->buttonSelected(*b);
    });
}

void UILevelButton::lateUpdate() { keepLevelInfoOnScreen(); }

// Works in canvas units and measures from the button's centre, not from the bubble's current
// place, so the shift does not add up over frames. Example: on a canvas 400 wide, a bubble 300
// wide has a half width of 158 with its margin; at centre 350 it would reach 508, so the shift is
// -108 and the bubble spans 92 to 392.
void UILevelButton::keepLevelInfoOnScreen() {
  RectTransform* bubble = buttonRect.get();
  Canvas* canvas = object().getComponentInParent<Canvas>();
  if (!bubble || !bubble->object().activeSelf() || !canvas || canvas->scaleFactor() <= 0) return;
  constexpr float margin = 8;
  float halfWidth = bubble->sizeDelta().x / 2 + margin;
  float center = transform().position().x / canvas->scaleFactor();  // canvas units from the screen's left edge
  float width = canvas->size().x;
  float shift = 0;
  if (center + halfWidth > width) shift = width - halfWidth - center;
  if (center + shift - halfWidth < 0) shift = halfWidth - center;  // a bubble wider than the screen keeps its left
  bubble->setAnchoredPosition({shift, bubble->anchoredPosition().y});
  // The opposite shift cancels the bubble's own movement for the start area.
  if (RectTransform* reach = startArea.get()) reach->setAnchoredPosition({-shift, reach->anchoredPosition().y});
}

bool UILevelButton::isInfoOpen() const {
  AnimationBehaviour* bubble = levelInfoAnimation.get();
  return bubble && bubble->object().activeSelf();
}

std::shared_ptr<const Sprite> UILevelButton::iconForRating(LevelRating rating) const {
  switch (rating) {
    case LevelRating::none: return levelAvailable;
    case LevelRating::hat1:
    case LevelRating::hat2:
    case LevelRating::hat3:
    // Without a hat theme a won level gets a null sprite.
    case LevelRating::hat4: return hatTheme ? hatTheme->iconForHat(rating) : nullptr;
  }
  throw std::logic_error("Unknown rating");
}

// Changes only the pictures, not available_ or the texts, so the rating animation can call it for
// each hat. A locked level shows the lock whatever its rating.
void UILevelButton::setIcon(LevelRating rating, bool available) {
  if (Image* icon = levelIcon.get()) icon->setSprite(available ? iconForRating(rating) : levelLocked);
  if (Image* disc = iconDisc.get()) disc->setColor(available ? Color::white() : lockedDiscColor);
}

void UILevelButton::setLevel(const LevelInfo* level, LevelRating rating, bool available,
                             WorldInfo::Difficulty difficulty) {
  level_ = level;
  available_ = available;
  setIcon(rating, available);
  RectTransform* bubble = buttonRect.get();
  // The width is taken once, before any title widens the bubble; measuring it on later calls would
  // add the extra width again and again.
  if (bubble && buttonWidth == 0) buttonWidth = bubble->sizeDelta().x;
  if (Button* icon = iconButton.get()) icon->setInteractable(available);
  // A null level still updates the icon and the clickability but keeps the previous texts.
  if (!level) return;

  LocalizationsHandler& texts = engine().shared<LocalizationsHandler>();
  if (Text* title = titleLabel.get()) {
    title->setText(level->levelName);
    if (bubble)
      bubble->setSizeDelta({buttonWidth + std::max(title->preferredSize().x - 200, 0.0f), bubble->sizeDelta().y});
  }
  if (Text* passengers = passengersCountLabel.get()) passengers->setText(std::to_string(level->passengerGoal));
  if (Text* time = timeLabel.get()) time->setText(secondsText(level->timeAvailable));
  std::string number = std::to_string(level->levelNumber);
  if (Text* numberLabel = levelNumberLabel.get())
    numberLabel->setText(texts.translate("level number", "number", number).value_or(number));
  if (Text* disc = iconNumberLabel.get()) disc->setText(number);

  // The region panel knows the difficulties' colours; one outside the enumeration is its error.
  std::optional<Color> background, ink;
  if (UIRegionPanel* colours = regionPanel.get()) {
    background = colours->colorForDifficulty(difficulty);
    ink = colours->outlineColorForDifficulty(difficulty);
  }
  Text* label = difficultyLabel.get();
  const char* key = difficultyKey(difficulty);
  if (!label || !key) return;
  label->setText(texts.translate(key).value_or(key));
  if (ink) label->setColor(*ink);
  // The pill fits the word: its width follows the label's.
  if (Image* pill = difficultyBackground.get()) {
    if (background) pill->setColor(*background);
    RectTransform& rect = pill->rectTransform();
    // Must come after setText, since the width is measured from the new word; 22 is the room left
    // around it.
    rect.setSizeDelta({label->preferredSize().x + 22, rect.sizeDelta().y});
  }
}

void UILevelButton::openLevelInfo() {
  if (AnimationBehaviour* bubble = levelInfoAnimation.get()) {
    bubble->object().setActive(true);
    bubble->beginAnimation();
  }
  // The disc lets taps through to the bubble's start area beneath it.
  if (Image* disc = iconDisc.get()) disc->raycastTarget = false;
  if (callback) callback->buttonOpened(*this);
}

void UILevelButton::closeLevelInfo() {
  AnimationBehaviour* bubble = levelInfoAnimation.get();
  // Closing a closed bubble does nothing, so callers may close a whole list of buttons without
  // checking each one.
  if (!bubble || !bubble->object().activeSelf()) return;
  if (Image* disc = iconDisc.get()) disc->raycastTarget = true;
  // The bubble's object is left active here so that the backward animation can be seen.
  bubble->beginAnimationBack();
  if (SceneObject* finger = pointingFinger.get()) finger->setActive(false);
}

void UILevelButton::showFinger() {
  if (SceneObject* finger = pointingFinger.get()) finger->setActive(true);
}

void UILevelButton::popIn() {
  if (AudioEffect* sound = popSound.get()) sound->play();
  if (AnimationBehaviour* pop = popinAnimation.get()) pop->beginAnimation();
}

void UILevelButton::popOut() {
  if (AnimationBehaviour* pop = popinAnimation.get()) pop->beginAnimationBack();
}
