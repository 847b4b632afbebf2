/*
 * Lays out one row of slots in which the stars come first and the propeller hats follow, and swaps
 * sprites to show which are won. setTotalStars has to run before the other calls, because the
 * stored star total is the offset of the first hat. Slots are reached through slot(), so counts
 * beyond the row's length are ignored.
 */
#include "worldmap/ui_region_stars.h"

#include <algorithm>

#include "anim/audio_effect.h"
#include "anim/scale_animation.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "worldmap/ui_region_title_animation.h"

void UIRegionStar::onCreate() {
  // Parts that were already assigned are kept.
  if (!rectTransform) rectTransform = Ref<RectTransform>(object().getComponent<RectTransform>());
  if (!image) image = Ref<Image>(object().getComponent<Image>());
  if (!popAnimation) popAnimation = Ref<ScaleAnimation>(object().getComponent<ScaleAnimation>());
}

UIRegionStar* UIRegionStars::slot(int index) const {
  if (index < 0 || index >= static_cast<int>(stars.size())) return nullptr;
  return stars[static_cast<size_t>(index)].get();
}

void UIRegionStars::setTotalStars(int starCount, int propelhatCount) {
  totalStars_ = starCount;
  totalPropeller_ = propelhatCount;
  int n = math::clamp(starCount + propelhatCount, 0, static_cast<int>(stars.size()));
  float spare = maxWidth - slotSpacing * static_cast<float>(n);
  float overflow = std::max(-spare, 0.0f);
  spare = std::max(spare, 0.0f);
  // Ten slots in 400 leave 110 spare: the step stays 29 and the first centre is at 55 + 14.5 =
  // 69.5. Sixteen need 464, so the overflow of 64 takes 4 off each step: 25 apart, from 12.5 to
  // 387.5.
  float step = n > 0 ? slotSpacing - overflow / static_cast<float>(n) : slotSpacing;
  for (int j = 0; j < static_cast<int>(stars.size()); ++j) {
    UIRegionStar* star = slot(j);
    if (!star) continue;
    star->object().setActive(j < n);
    if (j >= n) continue;
    if (RectTransform* rect = star->rectTransform.get()) {
      Vec2 at = rect->anchoredPosition();
      rect->setAnchoredPosition({spare / 2 + step / 2 + step * static_cast<float>(j), at.y});
    }
  }
}

void UIRegionStars::setStarsFilled(int starsFilled, int propellerFilled) {
  filledStars_ = starsFilled;
  filledPropeller_ = propellerFilled;
  for (int i = 0; i < totalStars_; ++i)
    if (UIRegionStar* star = slot(i); star && star->image) star->image->setSprite(i < starsFilled ? filledStar : emptyStar);
  for (int i = 0; i < totalPropeller_; ++i)
    if (UIRegionStar* star = slot(totalStars_ + i); star && star->image)
      star->image->setSprite(i < propellerFilled ? filledPropelhat : emptyPropelhat);
  // Hats don't count towards completion, and a row without stars isn't complete.
  if (UIRegionTitleAnimation* title = titleAnimation.get()) title->set(totalStars_ > 0 && starsFilled == totalStars_);
}

void UIRegionStars::fillAnimated(int slotIndex, const std::shared_ptr<const Sprite>& sprite) {
  if (UIRegionStar* star = slot(slotIndex)) {
    if (Image* image = star->image.get()) image->setSprite(sprite);
    if (ScaleAnimation* pop = star->popAnimation.get()) pop->beginAnimation();
  }
  if (AudioEffect* player = soundEffectPlayer.get(); player && starSound) {
    player->sound = starSound;
    player->overridePitch = 0;
    player->play();
  }
}

void UIRegionStars::fillStarAnimated(int index) {
  // The count follows from the index, so slots are to be filled in ascending order: filling index
  // 4 records five stars.
  filledStars_ = index + 1;
  fillAnimated(index, filledStar);
}

void UIRegionStars::fillPropelhatAnimated(int index) {
  filledPropeller_ = index + 1;
  fillAnimated(totalStars_ + index, filledPropelhat);
}

Vec3 UIRegionStars::positionOfStar(int index) const {
  UIRegionStar* star = slot(index);
  // A missing slot gives the row's own position, so callers always get a point.
  return star ? star->transform().position() : transform().position();
}

Vec3 UIRegionStars::positionOfPropel(int index) const { return positionOfStar(totalStars_ + index); }

void UIRegionStars::reverseChildren() {
  std::vector<Transform*> children = transform().children();
  // The list is a copy, so moving children doesn't disturb the loop: the last child goes to place
  // 0, the one before it to 1, and so on.
  for (size_t i = 0; i < children.size(); ++i) children[children.size() - 1 - i]->setSiblingIndex(static_cast<int>(i));
}
