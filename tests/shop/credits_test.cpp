// The credits: the collection counts the campaign's levels alone, the list scrolls by itself ever faster until a
// touch takes over, the close button wipes back to the settings, and the list fits a screen held either way.
#include "engine/ui/scroll_rect.h"
#include "progress/level_info.h"
#include "progress/world_info.h"
#include "shop/credits_all_stars_panel.h"
#include "shop/credits_scene.h"
#include "shop/credits_text.h"
#include "shop_fixture.h"

namespace {

class CreditsTest : public ShopTest {
 protected:
  void rate(const char* levelId, LevelRating rating) {
    saveGame().setLevelRating(handler().levelWithId(std::string(levelId), false), rating, false);
  }
  int campaignLevels() {
    std::set<const LevelInfo*> levels;
    for (const WorldInfo* region : handler().allRegions)
      for (const WorldInfo::LevelEntry& entry : region->levels) levels.insert(entry.level);
    return static_cast<int>(levels.size());
  }
  int iconsShown() {
    int icons = 0;
    for (Image* image : scene().findObjectOfType<CreditsAllStarsPanel>()->object().getComponentsInChildren<Image>())
      icons += image->object().name() == "Icon";
    return icons;
  }
  CreditsScene& credits() { return *scene().findObjectOfType<CreditsScene>(); }
};

TEST_F(CreditsTest, TheCollectionCountsTheCampaignsLevelsOnly) {
  rate("intro", LevelRating::hat3);
  rate("1-1", LevelRating::hat4);  // three stars and the propeller hat
  rate("1-2", LevelRating::hat2);
  int n = campaignLevels();
  ASSERT_LT(n, static_cast<int>(handler().allLevels.size())) << "the intro is no campaign level";
  engine.loadSceneNow(scenes::credits);
  frames(1);
  EXPECT_TRUE(log.contains("empty stars: " + std::to_string(3 * n - 5) + ", filled stars: 5, empty hats: " +
                           std::to_string(n - 1) + ", filled hats: 1"));
  frames(1);
  EXPECT_EQ(iconsShown(), 3 * n) << "no hats before the propeller hat is unlocked";

  rate(handler().unlocksPropelhatLevel->levelId.c_str(), LevelRating::hat1);
  engine.loadSceneNow(scenes::credits);
  frames(2);
  EXPECT_EQ(iconsShown(), 4 * n) << "a star row and a hat for every level";
}

// A font is credited by a line naming its family, spaces aside (content check asks it of every shipped font).
TEST_F(CreditsTest, AFontWithoutALineOfItsOwnIsUncredited) {
  CreditsText text{{{"credits fonts", {"DejaVu Sans: Bitstream Vera licence", "Noto Sans CJK JP: SIL OFL 1.1"}}}};
  EXPECT_EQ(text.uncreditedFonts({"fonts/DejaVuSans-Bold.ttf", "fonts/NotoSansCJK-Regular-subset.otf",
                                  "fonts/Inconsolata-Regular.ttf", "fonts/Droid.ttf"}),
            (std::vector<std::string>{"fonts/Inconsolata-Regular.ttf", "fonts/Droid.ttf"}));
}

TEST_F(CreditsTest, TheListScrollsByItselfEverFasterUntilATouchTakesOver) {
  engine.loadSceneNow(scenes::credits);
  ScrollRect& list = *credits().scrollContents.get();
  seconds(0.9);
  EXPECT_EQ(list.scrollPosition(), 0) << "a second's pause first";
  seconds(1.1);
  EXPECT_GT(list.scrollPosition(), 0);
  EXPECT_FLOAT_EQ(credits().speed, CreditsScene::maxSpeed) << "reached within a second";
  float before = list.scrollPosition();
  seconds(1);
  EXPECT_NEAR(list.scrollPosition() - before, CreditsScene::maxSpeed, 1);

  engine.input().push(TouchEvent{0, TouchPhase::began, {640, 300}});
  frames(1);
  engine.input().push(TouchEvent{0, TouchPhase::ended, {640, 300}});
  frames(1);
  EXPECT_FALSE(credits().isAutoscrolling());
  float stopped = list.scrollPosition();
  seconds(1);
  EXPECT_EQ(list.scrollPosition(), stopped) << "for good";

  tap(credits().closeButton);
  for (int i = 0; i < 60 && scene().name() == scenes::credits; ++i) frames(1);
  EXPECT_EQ(scene().name(), scenes::shop);
}

// Each line wraps at the list's width: held upright, the list stays within the screen, and it widens again when
// the phone turns back.
TEST_F(CreditsTest, TheListFitsTheScreenEitherWayUp) {
  auto listSpan = [this] {
    Vec3 corners[4];
    credits().scrollContents->object().getComponent<RectTransform>()->worldCorners(corners);
    return std::pair{corners[0].x, corners[2].x};
  };
  engine.device().setScreenSize(720, 1280);
  engine.loadSceneNow(scenes::credits);
  frames(2);
  auto [left, right] = listSpan();
  EXPECT_GE(left, 0);
  EXPECT_LE(right, 720);
  float upright = right - left;

  engine.device().setScreenSize(1280, 720);
  frames(2);
  auto [wideLeft, wideRight] = listSpan();
  EXPECT_GT(wideRight - wideLeft, upright);
  EXPECT_GE(wideLeft, 0);
  EXPECT_LE(wideRight, 1280);
}

}  // namespace
