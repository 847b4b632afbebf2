#pragma once
// A level's button on the world map, kept over the level's cube: a disc with the level's number and, under it,
// the hats won there (or a lock). A tap on the disc opens the level's information bubble (number, name, goal,
// time and difficulty); a tap on the bubble, the disc's place included, starts the level.
#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "progress/level_rating.h"
#include "progress/world_info.h"

class AnimationBehaviour;
class AudioEffect;
class Button;
class FloatingUI;
class HatTheme;
class Image;
class LevelInfo;
class RectTransform;
class SceneObject;
class Text;
class UILevelButtonRatingAnimation;
class UIRegionPanel;
struct Sprite;

class UILevelButton : public Component {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    virtual void buttonOpened(UILevelButton& button) = 0;
    virtual void buttonSelected(UILevelButton& button) = 0;
  };

  Callback* callback = nullptr;  // the world map's controller, for the scene's life
  Ref<FloatingUI> floatingUI;
  Ref<UILevelButtonRatingAnimation> ratingAnimation;
  Ref<Text> titleLabel, passengersCountLabel, timeLabel, levelNumberLabel, difficultyLabel;  // the bubble's
  Ref<Text> iconNumberLabel;  // the number on the disc
  Ref<Image> levelIcon;       // the hats, or the lock
  Ref<Image> iconDisc;
  Ref<AnimationBehaviour> levelInfoAnimation;  // opens the bubble when enabled, closes it backwards
  Ref<Button> iconButton, infoButton;
  Ref<RectTransform> buttonRect;  // the bubble
  Ref<RectTransform> startArea;   // the bubble's part under the disc
  Ref<AnimationBehaviour> popinAnimation;
  Ref<AudioEffect> popSound;
  Ref<Image> difficultyBackground;
  Ref<UIRegionPanel> regionPanel;  // the difficulty colours
  Ref<SceneObject> pointingFinger;
  std::shared_ptr<HatTheme> hatTheme;
  std::shared_ptr<const Sprite> levelAvailable, levelLocked;
  float buttonWidth = 0;  // the bubble's width without a long title; taken from buttonRect when 0
  Color lockedDiscColor{0.78f, 0.81f, 0.86f, 1};

  const LevelInfo* level() const { return level_; }
  bool isAvailable() const { return available_; }
  bool isInfoOpen() const;

  void setLevel(const LevelInfo* level, LevelRating rating, bool available, WorldInfo::Difficulty difficulty);
  void setIcon(LevelRating rating, bool available);
  // The picture of a rating: the open level's for none, the hat theme's for hat1 … hat4; "Unknown rating" else.
  std::shared_ptr<const Sprite> iconForRating(LevelRating rating) const;
  void openLevelInfo();
  void closeLevelInfo();
  void showFinger();
  void popIn();
  void popOut();

  // Slides the open bubble sideways so that it stays on the screen, its start area staying under the disc.
  void keepLevelInfoOnScreen();

  void onStart() override;
  void lateUpdate() override;

 private:
  const LevelInfo* level_ = nullptr;
  bool available_ = false;
};
