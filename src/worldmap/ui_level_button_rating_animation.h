#pragma once
// Presents the hats a level has just won on its button: the icon steps up hat by hat with a pop, a sound and a
// sparkle, each new hat leaves as a star (the propeller hat as itself) that swings out from the button, and then
// the stars fly one after another to their slots in the region's row. Positions are screen pixels.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "progress/level_rating.h"

class AudioEffect;
class FloatingUI;
class HatTheme;
class ParticleSystem;
class PositionAnimation;
class ScaleAnimation;
class UILevelButton;

class UILevelButtonRatingAnimation : public Component {
 public:
  Ref<UILevelButton> levelButton;
  Ref<ScaleAnimation> popAnimation;
  Ref<ParticleSystem> starsParticles;  // in the world, over the level's cube
  Template floatingStarPrefab, floatingPropelhatPrefab;  // each with a PositionAnimation
  Ref<FloatingUI> floatingUI;
  Ref<AudioEffect> soundEffectPlayer;
  std::shared_ptr<HatTheme> hatTheme;

  // Flying icons that have reached their slots.
  int starsAnimated() const { return starsAnimated_; }

  // From `from` to `to`, one hat a step; `starPositions` holds a target for every new hat, in order. Ends when
  // the last icon has left for its slot (their arrivals count up starsAnimated).
  Routine animateRating(LevelRating from, LevelRating to, std::vector<Vec3> starPositions);

 private:
  Routine flyToSlot(Ref<PositionAnimation> icon, float delay, Vec3 target);
  int starsAnimated_ = 0;
};
