#pragma once
// The player's collection in the credits: a star for every star earned and still to earn over the campaign's
// levels (those of the regions: the intro, tutorials and test levels count for nothing), filled ones first, and,
// once the propeller hat is unlocked, a hat for every level, those won with it first. Logs the totals as it
// starts.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

class SaveGame;
class SaveGameHandler;
class RectTransform;
struct Sprite;

class CreditsAllStarsPanel : public Component {
 public:
  static constexpr int iconsPerRow = 15;

  SaveGameHandler* saveGameHandler = nullptr;  // none: the run's
  std::shared_ptr<const Sprite> starFilled, starEmpty, propelHatFilled, propelHatEmpty;
  float iconSize = 30;  // canvas units

  // Stars earned: each campaign level's rating up to three.
  int countStars(const SaveGame& saveGame) const;
  // Campaign levels won with the propeller hat.
  int countHats(const SaveGame& saveGame) const;
  int campaignLevelCount() const;

  void onStart() override;

 private:
  SaveGameHandler& handler() const;
  void addIcon(RectTransform*& row, int& inRow, const std::shared_ptr<const Sprite>& sprite);
};
