// The special worlds on the map: what stands there at the start for the badge regions completed, the badge a win
// presents (the camera at the submarine, the new badge lit, the submarine surfacing once two of the three badge
// regions are completed, and never skipped when the third completes first or with the others), and the
// underwater region the submarine level's first win presents, shown at once on later starts.
#include "engine/render/particles.h"
#include "level/submarine/submarine_boss_badge.h"
#include "world_map_fixture.h"
#include "worldmap/level_select_badges.h"
#include "worldmap/level_select_submarine.h"
#include "worldmap/submarine_world_badges.h"

namespace {
// The levels of each badge region; the last one is the win that completes it.
const std::vector<std::vector<const char*>> badgeRegionLevels = {
    {"2-1", "2-2", "2-3"}, {"3-1", "3-2", "3-3", "3-4"}, {"4-1", "4-2", "4-3"}};
}  // namespace

class BadgesTest : public WorldMapTest {
 protected:
  BadgesTest() {
    save().didShowDifficultyExplanation = true;
    save().didShowPropelhatExplanation = true;
    wonRegion("1");
  }
  // Completes badge region `index` (0 … 2): its levels won before, or the last one just now.
  void complete(size_t index, bool justNow) {
    const std::vector<const char*>& levels = badgeRegionLevels[index];
    for (size_t i = 0; i + 1 < levels.size(); ++i) won({levels[i]});
    if (justNow) justWon(levels.back(), LevelRating::hat3);
    else won({levels.back()});
  }
  SubmarineWorldBadges& badges() { return *scene().findObjectOfType<SubmarineWorldBadges>(true); }
  bool shown(const std::string& regionId) { return mapRegion(regionId)->object().activeSelf(); }
  int litBadges() {
    int lit = 0;
    for (const auto& info : badges().badges) lit += info.badge->object().activeInHierarchy() && info.badge->isActivated();
    return lit;
  }
  // Some log line is exactly `line`.
  bool said(const std::string& line) {
    for (const std::string& m : log.messages())
      if (m == line) return true;
    return false;
  }
  std::string logText() {
    std::string all;
    for (const std::string& m : log.messages()) all += m + "\n";
    return all;
  }
  // Frames until the presentation after a win has let the map go (and a little after).
  void presentTheWin() {
    while (!log.contains("Presenting the win") && engine.clock().time() < 5) frames(1);
    seconds(25);
  }
};

TEST_F(BadgesTest, AtTheStartTheSpecialWorldsShowWhatTheBadgeRegionsCompletedEarned) {
  struct Case {
    int completed;
    bool submarineRegion, submarineUp, waterParticles;
  };
  for (const Case& c : std::vector<Case>{
           {0, false, false, true}, {1, true, false, true}, {2, true, true, false}, {3, true, true, false}}) {
    SCOPED_TRACE(c.completed);
    save().upgradeDidUnlockBadges = c.completed > 0;  // they saw the badges on an earlier start
    for (int i = 0; i < c.completed; ++i) complete(static_cast<size_t>(i), false);
    openMap();
    EXPECT_EQ(shown("5"), c.submarineRegion);
    EXPECT_FALSE(shown("6")) << "the underwater region waits for the submarine level";
    EXPECT_EQ(badges().submarineIsUp(), c.submarineUp);
    EXPECT_EQ(litBadges(), c.completed);
    EXPECT_TRUE(save().upgradeDidUnlockBadges);
    LevelSelectBadgesController& controller = *scene().findObjectOfType<LevelSelectBadgesController>(true);
    EXPECT_EQ(controller.waterRingsParticles->object().activeSelf(), c.waterParticles);
    EXPECT_EQ(controller.waterBubblesParticles->object().activeSelf(), c.waterParticles);
  }
}

TEST_F(BadgesTest, EachBadgeRegionCompletedLightsItsBadgeAndTheSecondBringsTheSubmarineUp) {
  struct Case {
    size_t region;
    const char* presented;
    bool surfaces;
  };
  save().upgradeDidUnlockBadges = true;
  for (const Case& c : std::vector<Case>{{0, "Presenting 1 badge", false},
                                         {1, "Presenting 1 badge, then the submarine", true},
                                         // Two needed, three there: the third lights its badge with the submarine
                                         // already up, neither hidden nor surfacing again.
                                         {2, "Presenting 1 badge", false}}) {
    SCOPED_TRACE(c.region);
    log.clear();
    complete(c.region, true);
    openMap();
    presentTheWin();
    EXPECT_TRUE(said(c.presented)) << logText();
    EXPECT_EQ(log.count("Badge lit: Badge of " + std::to_string(c.region + 2)), 1) << logText();
    EXPECT_EQ(log.contains("Submarine surfacing"), c.surfaces) << logText();
    if (c.surfaces) {
      for (const Ref<ParticleSystem>& p : {badges().waterRingsParticles, badges().waterBubblesParticles})
        EXPECT_EQ(p->rateOverTime, 0) << "the bubbles stop once it is up";
    }
    EXPECT_EQ(badges().submarineIsUp(), c.region >= 1);
    EXPECT_EQ(litBadges(), static_cast<int>(c.region) + 1);
    EXPECT_EQ(engine.shared<BadgePresentations>().shouldUnlockBadgesFromRegion, nullptr);
    save().recentlyCompletedLevel = nullptr;
  }
}

TEST_F(BadgesTest, APlayerWhoCompletedEveryBadgeRegionBeforeThereWereBadgesSeesThemAllAndTheSubmarineSurface) {
  save().upgradeDidUnlockBadges = false;
  for (size_t i = 0; i < 3; ++i) complete(i, false);
  justWon("1-4", LevelRating::hat3);  // any win brings the map's presentation
  openMap();
  EXPECT_FALSE(badges().submarineIsUp()) << "under water until its presentation";
  presentTheWin();
  EXPECT_TRUE(log.contains("Presenting 3 badges, then the submarine")) << logText();
  EXPECT_TRUE(log.contains("Submarine surfacing"));
  EXPECT_TRUE(badges().submarineIsUp());
  EXPECT_EQ(litBadges(), 3);
}

TEST_F(BadgesTest, TheSubmarineLevelsFirstWinPresentsTheUnderwaterRegionWhichLaterStartsShowAtOnce) {
  save().upgradeDidUnlockBadges = true;
  complete(0, false);
  complete(1, false);
  justWon("submarine", LevelRating::hat3);
  openMap();
  EXPECT_FALSE(shown("6")) << "it is presented, not there at once";
  EXPECT_EQ(save().focusedRegion, region("5"));
  presentTheWin();
  EXPECT_TRUE(log.contains("Underwater region rising")) << logText();
  EXPECT_TRUE(log.contains("Underwater region open"));
  EXPECT_TRUE(shown("6"));
  EXPECT_FALSE(shown("5")) << "the submarine has gone";
  EXPECT_FALSE(engine.shared<BadgePresentations>().shouldUnlockAquaRegion);

  save().recentlyCompletedLevel = nullptr;
  log.clear();
  openMap();
  EXPECT_TRUE(shown("6"));
  EXPECT_FALSE(shown("5"));
  EXPECT_FALSE(log.contains("Underwater region rising"));
  EXPECT_NEAR(mapRegion("6")->transform().position().y, 0, 1e-4f) << "at its height on the map";
}
