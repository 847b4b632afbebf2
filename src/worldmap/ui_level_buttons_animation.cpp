/*
 * Stages a region's level buttons on the world map. One main routine creates the buttons from left
 * to right, plays the hats of a level just won, draws the paths to newly opened levels and finally
 * opens a level's bubble. Its handle is kept so that a new show or hideLevels can stop it; the
 * paths of levels already open run in routines of their own, whose handles are kept for the same
 * reason. After a win the region's row and the buttons are first put back to their earlier state,
 * so that the animations have something to change.
 */
#include "worldmap/ui_level_buttons_animation.h"

#include <algorithm>

#include "anim/animation_behaviour.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "hud/floating_ui.h"
#include "interface/ui_event_system.h"
#include "progress/level_info.h"
#include "progress/world_info.h"
#include "worldmap/level_cube.h"
#include "worldmap/ui_level_button_rating_animation.h"
#include "worldmap/ui_region_panel.h"
#include "worldmap/ui_region_stars.h"
#include "worldmap/ui_region_title_animation.h"

namespace {
// The fourth hat adds no star: hat4 gives 3, and its propeller is counted separately.
int clampStars(LevelRating rating) { return std::clamp(static_cast<int>(rating), 0, 3); }

Transform* parentOf(const Ref<RectTransform>& rect) { return rect ? &rect->transform() : nullptr; }
}  // namespace

void UILevelButtonsAnimation::sortByPosition(std::vector<Ref<LevelCube>>& levelCubes) {
  // Whole units of x as the key of a stable sort: a strict order, and cubes side by side keep the authored one.
  auto key = [](const Ref<LevelCube>& cube) {
    // The cast cuts towards zero, so 3.2 and 3.9 tie, as do -0.5 and 0.5; an empty reference sorts
    // as 0.
    return cube ? static_cast<int>(cube->transform().position().x) : 0;
  };
  std::stable_sort(levelCubes.begin(), levelCubes.end(),
                   [&](const Ref<LevelCube>& a, const Ref<LevelCube>& b) { return key(a) < key(b); });
}

void UILevelButtonsAnimation::setInputBlocked(bool blocked) {
  if (UIEventSystem* events = eventSystem.get()) events->setBlocking(blocked);
}

Routine UILevelButtonsAnimation::startLevelButtonsRoutine(std::vector<Ref<LevelCube>>& levelCubes,
                                                          std::optional<LevelCompletedInfo> completed, bool openLevel,
                                                          bool showDifficultyExplanation,
                                                          bool showHelpfulPointingFinger) {
  sortByPosition(levelCubes);  // before the first wait: the caller's list is only read here
  std::vector<Ref<LevelCube>> cubes = levelCubes;
  if (levelButtonsRoutine) stopRoutine(levelButtonsRoutine);
  // The show runs as a routine of its own so that it can be stopped by its handle while the caller
  // merely waits for it to end.
  RoutineHandle handle = startRoutine(
      showLevelButtonsRoutine(cubes, completed, openLevel, showDifficultyExplanation, showHelpfulPointingFinger));
  levelButtonsRoutine = handle;
  // Waits on the local handle, since levelButtonsRoutine may already belong to a newer show by
  // then.
  co_await waitUntil([this, handle] { return !isRunning(handle); });
}

void UILevelButtonsAnimation::showLevels(std::vector<Ref<LevelCube>>& levelCubes,
                                         std::optional<LevelCompletedInfo> completed) {
  sortByPosition(levelCubes);
  if (levelButtonsRoutine) stopRoutine(levelButtonsRoutine);
  // Unlike startLevelButtonsRoutine this returns at once; it opens a level's bubble but asks for
  // neither the explanation nor the finger.
  levelButtonsRoutine = startRoutine(showLevelButtonsRoutine(levelCubes, completed, true, false, false));
}

// The cubes come by value because the list must outlive the waits, and each reference is looked up
// again where it is used, as a cube may disappear in between.
Routine UILevelButtonsAnimation::showLevelButtonsRoutine(std::vector<Ref<LevelCube>> levelCubes,
                                                         std::optional<LevelCompletedInfo> completed, bool openLevel,
                                                         bool showDifficultyExplanation,
                                                         bool showHelpfulPointingFinger) {
  int selectIndex = -1;
  std::vector<LevelButtonAndCube> newlyUnlocked;
  Ref<UILevelButton> completedButton;
  UIRegionStars* row = nullptr;
  if (UIRegionPanel* panel = regionPanel.get()) row = panel->stars.get();
  if (completed) {
    setInputBlocked(true);
    // The row as it stood before the win: the hats arrive in it one by one.
    if (row) {
      // Takes out the level's present stars and puts its old ones back: with 7 filled and a win
      // from hat1 to hat3, 7 - 3 + 1 = 5.
      int stars = row->filledStars() - clampStars(completed->ratingNow) + clampStars(completed->ratingBefore);
      int propellers = row->filledPropeller();
      // Only a win that newly reaches hat4 takes a propeller back; repeating a level that already
      // had it leaves the count alone.
      if (completed->ratingBefore < completed->ratingNow && completed->ratingNow == LevelRating::hat4) --propellers;
      row->setStarsFilled(stars, propellers);
    }
  }
  for (size_t i = 0; i < levelCubes.size(); ++i) {
    LevelCube* cube = levelCubes[i].get();
    if (!cube || !callback) continue;
    const LevelInfo* level = cube->level;
    bool available = callback->levelIsAvailable(level);
    LevelRating rating = callback->ratingOfLevel(level);
    // Only the first win of a level opens others: if it had hats before, the levels depending on
    // it are shown open from the start.
    bool unlockedNow = completed && completed->ratingBefore == LevelRating::none &&
                       callback->isLevelDependent(level, completed->level) && available;
    // Later matches replace earlier ones, so the last open level without hats is chosen. This must
    // use the stored rating, before the completed level is set back to its old one below, or a
    // level just won for the first time could be picked.
    if (rating == LevelRating::none && available) selectIndex = static_cast<int>(i);
    bool shownAvailable = available;
    if (completed) {
      if (level == completed->level)
        rating = completed->ratingBefore;  // the old hats first
      else
        shownAvailable = available && !unlockedNow;  // the lock first
    }
    UILevelButton& button = createLevelButton(*cube, rating, shownAvailable);
    if (unlockedNow) newlyUnlocked.push_back({Ref<UILevelButton>(button), Ref<LevelCube>(cube)});
    if (completed && level == completed->level) completedButton = Ref<UILevelButton>(button);
    co_await wait(0.1f);
  }
  // Returns at once when there was no win, as completedButton is then empty.
  co_await animateRecentlyCompletedLevel(completedButton, completed);
  for (const LevelButtonAndCube& opened : newlyUnlocked) {
    // Awaited, so the path is drawn before its level unlocks; createLevelButton drew none because
    // the button was still locked.
    co_await showPathRoutine(opened.cube);
    UILevelButton* button = opened.button.get();
    LevelCube* cube = opened.cube.get();
    if (!button || !cube) continue;
    // Replaces the lock with the open icon and makes the button clickable.
    button->setLevel(cube->level, LevelRating::none, true,
                     cube->world ? cube->world->difficulty : WorldInfo::Difficulty::easy);
    button->popIn();
  }
  if (openLevel && selectIndex >= 0 && selectIndex < static_cast<int>(visibleLevelButtons.size()))
    if (UILevelButton* button = visibleLevelButtons[static_cast<size_t>(selectIndex)].get()) {
      button->openLevelInfo();
      if (showHelpfulPointingFinger) button->showFinger();
      if (callback) callback->didOpenLevel(*button);
    }
  if (showDifficultyExplanation)
    if (SceneObject* explanation = difficultyExplanation.get()) {
      explanation->setActive(true);
      if (Transform* parent = explanation->transform().parent()) parent->setAsLastSibling();
    }
  setInputBlocked(false);
}

Routine UILevelButtonsAnimation::animateRecentlyCompletedLevel(Ref<UILevelButton> buttonRef,
                                                               std::optional<LevelCompletedInfo> completed) {
  if (!completed || !buttonRef) co_return;
  co_await wait(0.5f);
  // Zero or less means the level was repeated without improvement, and the row needs no change.
  int count = static_cast<int>(completed->ratingNow) - static_cast<int>(completed->ratingBefore);
  if (count <= 0) co_return;
  bool propellerObtained = completed->ratingNow == LevelRating::hat4;
  int starsObtained = clampStars(completed->ratingNow) - clampStars(completed->ratingBefore);
  UIRegionPanel* panel = regionPanel.get();
  UIRegionStars* row = panel ? panel->stars.get() : nullptr;
  std::vector<Vec3> targets;
  for (int k = 0; k < count; ++k) {
    if (!row) break;
    // The slots are worked out before the row changes, hence the + k. Example: from hat2 to hat4
    // with 5 stars filled, the first icon goes to star slot 5 and the second to the next propeller
    // slot.
    targets.push_back(propellerObtained && k == count - 1 ? row->positionOfPropel(row->filledPropeller())
                                                          : row->positionOfStar(row->filledStars() + k));
  }
  UILevelButton* button = buttonRef.get();
  Ref<UILevelButtonRatingAnimation> rating = button ? button->ratingAnimation : Ref<UILevelButtonRatingAnimation>();
  if (!rating) co_return;
  co_await rating->animateRating(completed->ratingBefore, completed->ratingNow, targets);
  int arrived = 0;
  // Checks once a frame how many icons have landed and fills one slot for each; the inner loop
  // catches up when several land in the same frame.
  while (arrived < count) {
    UILevelButtonRatingAnimation* animation = rating.get();
    if (!animation) break;  // the button went away with its icons
    for (; arrived < animation->starsAnimated() && arrived < count; ++arrived) {
      // Without a row the arrival is still counted, otherwise the loop would not end.
      if (!row) continue;
      if (propellerObtained && arrived == count - 1)
        row->fillPropelhatAnimated(row->filledPropeller());
      else
        row->fillStarAnimated(row->filledStars());
    }
    if (arrived < count) co_await nextFrame();
  }
  // The title celebrates only when this win brought the row's last star; going from hat3 to hat4
  // adds a propeller but no star, so it does not count.
  if (row && starsObtained > 0 && row->filledStars() == row->totalStars())
    if (UIRegionTitleAnimation* title = panel->titleAnimation.get()) title->beginAnimation();
  co_await wait(0.5f);
}

// Creates the button, adding the component if the prefab lacks it, and records it in
// visibleLevelButtons, which hideLevels and closeLevelInfos work from.
UILevelButton& UILevelButtonsAnimation::createLevelButton(LevelCube& cube, LevelRating rating, bool available) {
  SceneObject& o = scene().instantiate(levelButtonPrefab, parentOf(levelButtonParent));
  o.setName("Level button " + (cube.level ? cube.level->levelId : std::string()));
  UILevelButton* button = o.getComponent<UILevelButton>();
  if (!button) button = &o.addComponent<UILevelButton>();
  button->callback = levelButtonCallback;
  button->regionPanel = regionPanel;
  button->setLevel(cube.level, rating, available, cube.world ? cube.world->difficulty : WorldInfo::Difficulty::easy);
  if (FloatingUI* floating = button->floatingUI.get()) {
    // Attached and positioned before it is activated, so that it does not first appear in the
    // wrong place.
    floating->attachedTo = Ref<SceneObject>(cube.object());
    floating->updateCanvasPosition();
  }
  o.setActive(true);
  button->popIn();
  // Runs beside the main routine, so the dots appear while further buttons are still being
  // created.
  if (available) levelPathPointRoutines.push_back(startRoutine(showPathRoutine(Ref<LevelCube>(cube))));
  visibleLevelButtons.emplace_back(button);
  return *button;
}

// Drops dots along the cube's path, 0.05 seconds apart, after a pause of 0.3 seconds.
Routine UILevelButtonsAnimation::showPathRoutine(Ref<LevelCube> cubeRef) {
  co_await wait(0.3f);
  LevelCube* cube = cubeRef.get();
  if (!cube) co_return;
  // A copy, because the cube may go away during the waits of the loop.
  std::vector<Ref<SceneObject>> points = cube->pathPointCubes;
  for (const Ref<SceneObject>& point : points) {
    if (!point) continue;
    SceneObject& dot = scene().instantiate(levelPathPointPrefab, parentOf(pathPointParent));
    dot.setActive(true);
    FloatingUI* floating = dot.getComponent<FloatingUI>();
    if (floating) {
      floating->attachedTo = point;
      floating->updateCanvasPosition();
      levelPathPoints.emplace_back(floating);
    }
    if (auto* pop = dot.getComponent<AnimationBehaviour>()) pop->beginAnimation();
    co_await wait(0.05f);
  }
}

// The routines are stopped first so that they add no more buttons or dots while the old ones
// leave. Swapping the lists out hands the old items to the hiding routine and leaves the members
// empty, so a new show can begin while the old buttons are still popping out.
void UILevelButtonsAnimation::hideLevels() {
  for (RoutineHandle& handle : levelPathPointRoutines) stopRoutine(handle);
  levelPathPointRoutines.clear();
  if (levelButtonsRoutine) stopRoutine(levelButtonsRoutine);
  std::vector<Ref<UILevelButton>> buttons;
  std::vector<Ref<FloatingUI>> points;
  buttons.swap(visibleLevelButtons);
  points.swap(levelPathPoints);
  startRoutine(hideLevelButtonsRoutine(std::move(buttons), std::move(points)));
}

Routine UILevelButtonsAnimation::hideLevelButtonsRoutine(std::vector<Ref<UILevelButton>> buttons,
                                                         std::vector<Ref<FloatingUI>> points) {
  // Buttons leave 0.025 seconds apart, so ten take a quarter of a second; the dots then shrink
  // back together.
  for (const Ref<UILevelButton>& ref : buttons) {
    if (UILevelButton* button = ref.get()) button->popOut();
    co_await wait(0.025f);
  }
  for (const Ref<FloatingUI>& ref : points)
    if (FloatingUI* point = ref.get())
      if (auto* pop = point->object().getComponent<AnimationBehaviour>()) pop->beginAnimationBack();
}

// With a null `except` every visible button is asked to close.
void UILevelButtonsAnimation::closeLevelInfos(UILevelButton* except) {
  for (const Ref<UILevelButton>& ref : visibleLevelButtons)
    if (UILevelButton* button = ref.get(); button && button != except) button->closeLevelInfo();
}
