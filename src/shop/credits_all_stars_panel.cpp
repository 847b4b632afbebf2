/*
 * Counts the stars and hats a save game has earned over the campaign and shows them as rows of
 * filled and empty icons. The counts share one list of distinct levels, so filled and empty icons
 * add up to the same total. onStart does the counting once; later changes to the save game do not
 * alter the panel.
 */
#include "shop/credits_all_stars_panel.h"

#include <algorithm>
#include <set>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"
#include "progress/world_info.h"

namespace {
// Every level of the regions, once each, in region order.
std::vector<const LevelInfo*> campaignLevels(const SaveGameHandler& handler) {
  std::vector<const LevelInfo*> levels;
  // A level can be listed in several regions; insert reports whether it is new, so its stars count
  // once, at its first place.
  std::set<const LevelInfo*> seen;
  for (const WorldInfo* region : handler.allRegions)
    if (region)
      for (const WorldInfo::LevelEntry& entry : region->levels)
        if (entry.level && seen.insert(entry.level).second) levels.push_back(entry.level);
  return levels;
}

std::string format(std::string text, std::initializer_list<int> values) {
  int i = 0;
  for (int value : values) {
    std::string token = "{" + std::to_string(i++) + "}";
    // Replaces the first occurrence of a placeholder; a value without one is skipped.
    if (size_t at = text.find(token); at != std::string::npos) text.replace(at, token.size(), std::to_string(value));
  }
  return text;
}
}  // namespace

SaveGameHandler& CreditsAllStarsPanel::handler() const {
  return saveGameHandler ? *saveGameHandler : engine().shared<SaveGameHandler>();
}

int CreditsAllStarsPanel::campaignLevelCount() const { return static_cast<int>(campaignLevels(handler()).size()); }

int CreditsAllStarsPanel::countStars(const SaveGame& saveGame) const {
  int stars = 0;
  // The top rating, hat4, is clamped to hat3: its extra is counted by countHats instead. A level
  // thus gives at most three stars, which the 3 * n in onStart relies on.
  for (const LevelInfo* level : campaignLevels(handler()))
    stars += std::clamp(static_cast<int>(level->getRating(saveGame)), 0, static_cast<int>(LevelRating::hat3));
  return stars;
}

int CreditsAllStarsPanel::countHats(const SaveGame& saveGame) const {
  int hats = 0;
  for (const LevelInfo* level : campaignLevels(handler()))
    if (level->getRating(saveGame) == LevelRating::hat4) ++hats;
  return hats;
}

void CreditsAllStarsPanel::addIcon(RectTransform*& row, int& inRow, const std::shared_ptr<const Sprite>& sprite) {
  RectTransform* panel = object().getComponent<RectTransform>();
  // Starts a new row when there is none or the current one is full. Both row and inRow are the
  // caller's variables, so the position carries over from call to call.
  if (!row || inRow == iconsPerRow) {
    row = &createUIObject(scene(), "Row", panel);
    auto& layout = row->object().addComponent<HorizontalLayoutGroup>();
    layout.setSpacing(4);
    layout.setChildAlignment(TextAnchor::middleCenter);
    row->object().addComponent<LayoutElement>().setPreferredHeight(iconSize);
    inRow = 0;
  }
  RectTransform& rect = createUIObject(scene(), "Icon", row);
  rect.setSizeDelta({iconSize, iconSize});
  Image& image = rect.object().addComponent<Image>();
  image.setSprite(sprite);
  image.setPreserveAspect(true);
  image.raycastTarget = false;
  ++inRow;
}

void CreditsAllStarsPanel::onStart() {
  const SaveGame& saveGame = handler().getSaveGame();
  int stars = countStars(saveGame), hats = countHats(saveGame), n = campaignLevelCount();
  Log::info(format("empty stars: {0}, filled stars: {1}, empty hats: {2}, filled hats: {3}",
                   {3 * n - stars, stars, n - hats, hats}));
  RectTransform* row = nullptr;
  int inRow = 0;
  for (int i = 0; i < stars; ++i) addIcon(row, inRow, starFilled);
  // With 10 levels and 22 stars, 30 - 22 = 8 empty stars follow the filled ones.
  for (int i = 0; i < 3 * n - stars; ++i) addIcon(row, inRow, starEmpty);
  // Until the propeller hat is unlocked the hats appear in the log but not on the panel.
  if (!saveGame.propelHatUnlocked()) return;
  // Clearing row is enough, since addIcon then resets inRow itself.
  row = nullptr;  // the hats on rows of their own
  for (int i = 0; i < hats; ++i) addIcon(row, inRow, propelHatFilled);
  for (int i = 0; i < n - hats; ++i) addIcon(row, inRow, propelHatEmpty);
}
