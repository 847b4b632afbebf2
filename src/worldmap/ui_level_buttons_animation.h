#pragma once
// The buttons of the region shown on the world map: made one after another over the region's level cubes, each
// open level drawing the dotted path to the levels after it. After a win it presents the result: the hats fly from
// the level's button to the region's star row, levels opened by the win first show their lock and then pop open,
// and the next level to play opens its bubble. Input is blocked while a win is presented.
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "progress/level_rating.h"
#include "worldmap/ui_level_button.h"

class FloatingUI;
class LevelCube;
class LevelInfo;
class RectTransform;
class SceneObject;
class UIEventSystem;
class UIRegionPanel;

class UILevelButtonsAnimation : public Component {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    virtual LevelRating ratingOfLevel(const LevelInfo* level) = 0;
    virtual bool levelIsAvailable(const LevelInfo* level) = 0;
    // `onLevel` is one of `level`'s dependencies.
    virtual bool isLevelDependent(const LevelInfo* level, const LevelInfo* onLevel) = 0;
    virtual void didOpenLevel(UILevelButton& button) = 0;
  };
  struct LevelCompletedInfo {
    const LevelInfo* level = nullptr;
    LevelRating ratingBefore = LevelRating::none;
    LevelRating ratingNow = LevelRating::none;
  };
  struct LevelButtonAndCube {
    Ref<UILevelButton> button;
    Ref<LevelCube> cube;
  };

  Template levelButtonPrefab;      // a UILevelButton with its FloatingUI
  Ref<RectTransform> levelButtonParent;
  Template levelPathPointPrefab;   // a FloatingUI with an AnimationBehaviour that pops it in and away
  Ref<RectTransform> pathPointParent;
  Ref<UIRegionPanel> regionPanel;
  Ref<UIEventSystem> eventSystem;
  Ref<SceneObject> difficultyExplanation;
  std::vector<RoutineHandle> levelPathPointRoutines;
  std::vector<Ref<FloatingUI>> levelPathPoints;
  std::vector<Ref<UILevelButton>> visibleLevelButtons;  // in creation order
  RoutineHandle levelButtonsRoutine;
  Callback* callback = nullptr;                         // the world map's controller, for the scene's life
  UILevelButton::Callback* levelButtonCallback = nullptr;

  // Cubes in order of their x (whole units: cubes less than a unit apart keep their order).
  static void sortByPosition(std::vector<Ref<LevelCube>>& levelCubes);

  // Sorts `levelCubes` in place, shows their buttons (stopping any showing under way) and ends when they are
  // shown; `openLevel` opens the bubble of the last open level not yet won.
  Routine startLevelButtonsRoutine(std::vector<Ref<LevelCube>>& levelCubes, std::optional<LevelCompletedInfo> completed,
                                   bool openLevel, bool showDifficultyExplanation, bool showHelpfulPointingFinger);
  // The same without waiting.
  void showLevels(std::vector<Ref<LevelCube>>& levelCubes, std::optional<LevelCompletedInfo> completed);
  void hideLevels();
  void closeLevelInfos(UILevelButton* except);
  UILevelButton& createLevelButton(LevelCube& cube, LevelRating rating, bool available);

 private:
  Routine showLevelButtonsRoutine(std::vector<Ref<LevelCube>> levelCubes, std::optional<LevelCompletedInfo> completed,
                                  bool openLevel, bool showDifficultyExplanation, bool showHelpfulPointingFinger);
  Routine animateRecentlyCompletedLevel(Ref<UILevelButton> button, std::optional<LevelCompletedInfo> completed);
  Routine showPathRoutine(Ref<LevelCube> cube);
  Routine hideLevelButtonsRoutine(std::vector<Ref<UILevelButton>> buttons, std::vector<Ref<FloatingUI>> points);
  void setInputBlocked(bool blocked);
};
