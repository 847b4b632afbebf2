#pragma once
// The row of stars and propeller hats under a region's title: three stars a level, then one propeller-hat slot a
// level once the propeller hat is unlocked. Slots are 29 canvas units apart, centred in `maxWidth`; a row that
// would not fit squeezes its spacing to fill `maxWidth` exactly. Filling a slot while the player watches pops it.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class AudioEffect;
class Image;
class RectTransform;
class ScaleAnimation;
class SoundEffect;
class UIRegionTitleAnimation;
struct Sprite;

// One slot of the row.
class UIRegionStar : public Component {
 public:
  Ref<RectTransform> rectTransform;
  Ref<Image> image;
  Ref<ScaleAnimation> popAnimation;

  void onCreate() override;  // takes the parts on its own object
};

class UIRegionStars : public Component {
 public:
  static constexpr float slotSpacing = 29;

  float maxWidth = 400;
  std::shared_ptr<const Sprite> filledStar, emptyStar, filledPropelhat, emptyPropelhat;
  std::vector<Ref<UIRegionStar>> stars;  // the slots, in order
  Ref<UIRegionTitleAnimation> titleAnimation;
  Ref<AudioEffect> soundEffectPlayer;
  std::shared_ptr<SoundEffect> starSound, filledSound;

  int totalStars() const { return totalStars_; }
  int totalPropeller() const { return totalPropeller_; }
  int filledStars() const { return filledStars_; }
  int filledPropeller() const { return filledPropeller_; }

  void setTotalStars(int starCount, int propelhatCount);
  void setStarsFilled(int starsFilled, int propellerFilled);
  void fillStarAnimated(int index);
  void fillPropelhatAnimated(int index);
  // Where a slot is on the screen (pixels): the star `index`, or the propeller hat `index` after the stars.
  Vec3 positionOfStar(int index) const;
  Vec3 positionOfPropel(int index) const;
  // Reverses the order of the row's children (an authoring aid).
  void reverseChildren();

 private:
  UIRegionStar* slot(int index) const;
  void fillAnimated(int slotIndex, const std::shared_ptr<const Sprite>& sprite);
  int totalStars_ = 0, totalPropeller_ = 0, filledStars_ = 0, filledPropeller_ = 0;
};
