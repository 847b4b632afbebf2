/*
 * Fills a region panel with its title, star row and difficulty pill, and shows or hides it.
 * setRegion picks the two colours and the translation key by difficulty, sets the text, then has
 * the pill sized to it and starts a short routine that sets the label's colour once more. Parts
 * that aren't assigned are skipped one by one, so a panel with only some of them still works.
 */
#include "worldmap/ui_region_panel.h"

#include <algorithm>
#include <stdexcept>

#include "anim/ui_alpha_animation.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progress/localizations_handler.h"
#include "worldmap/ui_region_stars.h"

namespace {
// A value outside the enumeration has no name but its number.
[[noreturn]] void unknownDifficulty(WorldInfo::Difficulty difficulty) {
  throw std::logic_error("Unknown difficulty " + std::to_string(static_cast<int>(difficulty)));
}
}  // namespace

Color UIRegionPanel::colorForDifficulty(Difficulty difficulty) const {
  // There is no default case: a value outside the four drops out of the switch and reaches the
  // throw below it.
  switch (difficulty) {
    case Difficulty::easy: return easyColor;
    case Difficulty::advanced: return advancedColor;
    case Difficulty::difficult: return difficultColor;
    case Difficulty::hardcore: return hardcoreColor;
  }
  unknownDifficulty(difficulty);
}

Color UIRegionPanel::outlineColorForDifficulty(Difficulty difficulty) const {
  switch (difficulty) {
    case Difficulty::easy: return easyOutline;
    case Difficulty::advanced: return advancedOutline;
    case Difficulty::difficult: return difficultOutline;
    case Difficulty::hardcore: return hardcoreOutline;
  }
  unknownDifficulty(difficulty);
}

void UIRegionPanel::setRegion(const std::string& regionName, int totalStars, int filledStars, int totalPropeller,
                              int filledPropeller, std::optional<Difficulty> difficulty) {
  if (Text* title = titleLabel.get()) title->setText(regionName);
  if (UIRegionStars* row = stars.get()) {
    // The totals go first, because setStarsFilled loops over the totals stored here.
    row->setTotalStars(totalStars, totalPropeller);
    row->setStarsFilled(filledStars, filledPropeller);
  }
  Color color = difficulty ? colorForDifficulty(*difficulty) : noneColor;
  Color outline = difficulty ? outlineColorForDifficulty(*difficulty) : noneOutline;
  std::string key = difficulty ? std::string("level select region ") + WorldInfo::difficultyName(*difficulty)
                               : std::string("level select region");
  if (Image* pill = regionLabelBackground.get()) pill->setColor(outline);
  if (Text* label = regionLabel.get()) {
    label->setColor(color);
    // A key without a translation is shown as it is.
    label->setText(engine().shared<LocalizationsHandler>().translate(key).value_or(key));
    // Measured after setText, since the width comes from the new text.
    fitPillToLabel(*label);
    if (isActiveAndEnabled()) startRoutine(keepLabelColor(color));
  }
}

void UIRegionPanel::fitPillToLabel(Text& label) {
  // Some languages name a difficulty in two long words: the pill grows round them rather than cut them.
  Image* pill = regionLabelBackground.get();
  if (!pill) return;
  // With the default 170 and 12, a text 100 wide would need 124 and gets 170, while one 160 wide
  // gets 184.
  float width = std::max(minimumPillWidth, label.preferredSize().x + 2 * pillPadding);
  RectTransform& pillRect = pill->rectTransform();
  pillRect.setSizeDelta({width, pillRect.sizeDelta().y});
  label.rectTransform().setSizeDelta({width, label.rectTransform().sizeDelta().y});
}

Routine UIRegionPanel::keepLabelColor(Color color) {
  // A label re-styled in the same frame by something else ends the frame in the colour asked for here.
  co_await endOfFrame();
  // Fetched again after the wait, as the label may have gone in the meantime.
  if (Text* label = regionLabel.get()) label->setColor(color);
}

void UIRegionPanel::setVisible(bool visible, bool animated) {
  UIAlphaAnimation* fade = fadeAnimation.get();
  // Without a fade animation the whole object is switched on or off, and `animated` has no effect.
  if (!fade) {
    object().setActive(visible);
    return;
  }
  if (!animated) {
    fade->setImmediately(visible ? 1.0f : 0.0f);
    return;
  }
  // Starting from the current value lets a fade turned round halfway go on from there without a
  // jump.
  fade->perform(fade->currentValue(), visible ? 1.0f : 0.0f);
}
