// The win screen: the hats one after another with their sounds, the clock's pops, the stars of the fourth hat,
// the coins counted into the total and the buttons at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "anim/audio_effect.h"
#include "anim/scale_animation.h"
#include "anim/sound_effect_library.h"
#include "engine/content.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "hud/clock_parent.h"
#include "hud/game_ui_coins_panel.h"
#include "hud/game_ui_fixture.h"
#include "hud/game_ui_win_screen.h"
#include "hud/hat_theme.h"
#include "support/temp_folder.h"

namespace {
// The win screen is watched rather than asked: play makes a new interface, lets the intro pass,
// shows the win and samples the screen after each frame into one record, while callbacks on the
// clock's two pops add their names to it. The tests compare that record with the expected times
// and order, then read the final state from the interface the fixture still holds. The hat theme
// tests at the end need no level and call the theme and its loader directly.
struct Seen {
  std::vector<std::pair<double, std::shared_ptr<const Sprite>>> hats;  // when each picture first showed
  std::vector<std::string> pops;                                     // clock parts, in the order they popped
  int mostStars = 0;
  // Negative until the button has been seen interactable; real times count from the moment the win
  // is shown.
  double tappableAt = -1;
};

// Writes the name of a clock part down each time its pop begins.
class PopLog : public AnimationBehaviour::Callback {
 public:
  PopLog(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void animationBegin(AnimationBehaviour&) override { log_.push_back(name_); }

 private:
  std::string name_;
  // Both clock parts write to the same list, which is what keeps the order between yellow and
  // green.
  std::vector<std::string>& log_;
};
}  // namespace

class WinScreenTest : public GameUITest {
 protected:
  Seen play(int hats, int coins, double seconds) {
    GameUI& ui = makeUI();
    this->seconds(2.5);
    GameUIWinScreen& win = *ui.winPanel;
    ClockParent& clock = *ui.clock;
    Seen seen;
    double start = engine.clock().time();
    ui.showWin(hats, coins);
    PopLog green("green", seen.pops), yellow("yellow", seen.pops);
    clock.greenPopAnimation->registerCallback(green);
    clock.yellowPopAnimation->registerCallback(yellow);
    while (engine.clock().time() - start < seconds) {
      frames(1);
      double t = engine.clock().time() - start;
      Image& hat = *win.hatImage;
      // Adds an entry only when the picture differs from the last one noted, so a hat that stays
      // for many frames counts once.
      if (hat.object().activeInHierarchy() && (seen.hats.empty() || seen.hats.back().second != hat.sprite()))
        seen.hats.emplace_back(t, hat.sprite());
      int stars = 0;
      for (Transform* child : win.starParent->transform().children())
        if (!child->object().isDestroying()) ++stars;
      // Keeps the peak, because the stars may already be gone when the sampling ends.
      seen.mostStars = std::max(seen.mostStars, stars);
      if (seen.tappableAt < 0 && win.tapToContinueButton->interactable()) seen.tappableAt = t;
    }
    return seen;
  }
};

TEST_F(WinScreenTest, ThreeHatsComeOneAfterAnotherAndTheClockPopsYellowThenGreen) {
  Seen seen = play(3, 12, 6);
  const HatTheme& theme = *ui->winPanel->hatTheme;
  ASSERT_EQ(seen.hats.size(), 3u);
  EXPECT_EQ(seen.hats[0].second, theme.iconHat1);
  EXPECT_EQ(seen.hats[1].second, theme.iconHat2);
  EXPECT_EQ(seen.hats[2].second, theme.iconHat3);
  // The screen accepts taps from 1.0 seconds, the first hat follows half a second later, and the
  // others come at 1.8 and 2.1.
  EXPECT_NEAR(seen.hats[0].first, 1.5, 0.02) << "after the fade and the tap delay";
  EXPECT_NEAR(seen.hats[1].first - seen.hats[0].first, 0.3, 0.02);
  EXPECT_NEAR(seen.hats[2].first - seen.hats[1].first, 0.3, 0.02);
  EXPECT_NEAR(seen.tappableAt, 1.0, 0.02);
  EXPECT_EQ(seen.pops, (std::vector<std::string>{"yellow", "green"}));
  EXPECT_EQ(seen.mostStars, 0);
  // makeUI starts the total at 100, so 12 coins make 112.
  EXPECT_EQ(ui->coinsPanel->totalCoins, 112) << "the level's coins counted into the total shown";
  EXPECT_TRUE(ui->coinsPanel->isVisible());
  EXPECT_TRUE(shown(ui->winPanel->backButton.get()));
  EXPECT_TRUE(shown(ui->winPanel->retryButton.get()));
}

TEST_F(WinScreenTest, OneHatShowsOnlyTheFirstPictureAndFourBringStars) {
  Seen one = play(1, 0, 4);
  ASSERT_EQ(one.hats.size(), 1u);
  EXPECT_EQ(one.hats[0].second, ui->winPanel->hatTheme->iconHat1);
  EXPECT_TRUE(one.pops.empty());
  // The first interface has to go before play makes another, which then takes its place in `ui`.
  ui->object().destroy();
  frames(1);
  Seen four = play(4, 30, 6);
  ASSERT_EQ(four.hats.size(), 4u);
  EXPECT_EQ(four.hats[3].second, ui->winPanel->hatTheme->iconHat4);
  EXPECT_EQ(four.mostStars, GameUIWinScreen::starCount);
  EXPECT_EQ(ui->coinsPanel->totalCoins, 130);
}

TEST_F(WinScreenTest, ALevelThatLocksThePlayerInOffersNoRetry) {
  makeUI().lockIntoLevel();
  seconds(2.5);
  ui->showWin(2, 0);
  seconds(6);
  EXPECT_TRUE(shown(ui->winPanel->backButton.get()));
  EXPECT_FALSE(shown(ui->winPanel->retryButton.get()));
}

TEST(HatTheme, SoundsAndPitchesByRatingRefuseUnknownRatings) {
  HatTheme theme;
  theme.soundHat3 = std::make_shared<SoundEffect>();
  theme.soundPitch3 = 1.3f;
  // No hat is a valid rating with no sound and a pitch of 0; only values outside the ratings
  // throw.
  EXPECT_EQ(theme.soundForHat(LevelRating::none), nullptr);
  EXPECT_EQ(theme.soundPitchForHat(LevelRating::none), 0);
  EXPECT_EQ(theme.soundForHat(LevelRating::hat3), theme.soundHat3);
  EXPECT_EQ(theme.soundPitchForHat(LevelRating::hat3), 1.3f);
  EXPECT_THROW(theme.soundForHat(static_cast<LevelRating>(5)), std::logic_error);
  EXPECT_THROW(theme.soundPitchForHat(static_cast<LevelRating>(-1)), std::logic_error);
}

TEST(HatTheme, AFaultyThemeNamesTheFileAndTheField) {
  // The content root is shared state, so it is kept here and put back at the end for the tests
  // that follow.
  std::string original = content::root();
  TempFolder folder("skylanes-hat-theme");
  std::filesystem::create_directories(folder / "ui");
  content::setRoot(folder.string());
  // The sheet knows a single sprite, "hat", so any other name in the rows is a fault.
  auto sheet = std::make_shared<SpriteSheet>(nullptr, std::vector<std::shared_ptr<const Sprite>>{
                                                          std::make_shared<Sprite>(Sprite{"hat", nullptr, {}, {}, 1})});
  SoundEffectLibrary sounds;  // empty: no sound is known
  struct Case {
    const char* json;
    const char* fault;
  };
  // Each row gets further through the loader: a missing icon field, then an icon name the sheet
  // lacks, then a sound, reached only because all four icons are good.
  for (Case c : {Case{R"({"iconHat1": "hat"})", "ui/hat_theme.json: iconHat2"},
                 Case{R"({"iconHat1": "cap", "iconHat2": "hat", "iconHat3": "hat", "iconHat4": "hat"})",
                      "iconHat1: no sprite \"cap\""},
                 Case{R"({"iconHat1": "hat", "iconHat2": "hat", "iconHat3": "hat", "iconHat4": "hat",
                          "soundHat1": "pop"})",
                      "soundHat1: no sound effect \"pop\""}}) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded, and truncating removes the row before.
    std::ofstream(folder / "ui/hat_theme.json", std::ios::trunc) << c.json;
    try {
      HatTheme::load(HatTheme::file, *sheet, sounds);
      // Reached only if the load did not throw. It records a failure without leaving the test, so
      // the content root is still put back.
      ADD_FAILURE() << "loaded " << c.json;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
  content::setRoot(original);
}
