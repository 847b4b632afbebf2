// The coin counter: its labels, counting up and down step by step with its sounds, and keeping clear of a notch.
#include <gtest/gtest.h>

#include "anim/audio_effect.h"
#include "anim/fast_spin.h"
#include "anim/sound_effect_library.h"
#include "anim/ui_position_animation.h"
#include "engine/ui/text.h"
#include "hud/game_ui_coins_panel.h"
#include "hud/hud_fixture.h"
#include "interface/adjust_canvas_scale_to_portrait.h"

// Puts a coin panel together by hand and follows its counting frame by frame. Counting starts the
// loop sound, moves the total step by step, and puts the end sound on the same player when it is
// done. countFrames() takes that change of sound as its finishing mark, so the tests can measure
// how long a count lasts, with or without the slide before it.
class CoinsPanelTest : public HudTest {
 protected:
  CoinsPanelTest() {
    RectTransform& rect = uiObject("coins");
    rect.setAnchors({1, 1}, {1, 1});
    rect.setPivot({1, 1});
    panel = &rect.object().addComponent<GameUICoinsPanel>();
    // The panel hangs from the top right corner, so x = -10 is 10 units inside the right edge and
    // x = 300 is beyond it. It starts at the hidden place.
    panel->visiblePosition = {-10, -90, 0};
    panel->hiddenPosition = {300, -90, 0};
    rect.setAnchoredPosition({300, -90});
    auto& slide = rect.object().addComponent<UIPositionAnimation>();
    slide.duration = 0.3f;
    panel->positionAnimation = slide;
    total = &uiObject("total", &rect).object().addComponent<Text>();
    plus = &uiObject("plus", &rect).object().addComponent<Text>();
    earned = &uiObject("earned", &rect).object().addComponent<Text>();
    panel->totalLabel = *total;
    panel->plusLabel = *plus;
    panel->earnedLabel = *earned;
    panel->coinSpin = uiObject("coin", &rect).object().addComponent<FastSpin>();
    player = &createObject("sound", &rect.transform()).addComponent<AudioEffect>();
    panel->soundPlayer = *player;
    SoundEffectLibrary& sounds = SoundEffectLibrary::of(engine);
    panel->coinsLoopSound = sounds.get("coin_count_loop");
    panel->coinsLoopEndSound = sounds.get("coin_count_end");
  }

  // Frames until the count is done (its end sound has started), at most `limit`.
  int countFrames(int limit = 1000) {
    // A frame runs before each look, so a count that ends in its first frame gives 1, and -1 means
    // the limit ran out. The end sound must not already be on the player, or the answer is 1
    // whatever the count does.
    for (int n = 1; n <= limit; ++n) {
      frames(1);
      if (player->sound == panel->coinsLoopEndSound) return n;
    }
    return -1;
  }

  GameUICoinsPanel* panel = nullptr;
  Text *total = nullptr, *plus = nullptr, *earned = nullptr;
  AudioEffect* player = nullptr;
};

TEST_F(CoinsPanelTest, TheSignAndAmountShowOnlyForAnAmount) {
  panel->setTotal(1234);
  EXPECT_EQ(total->text(), "<mspace=18>1234</mspace>");
  // The sign has a label of its own, so -25 becomes "-" and "25".
  panel->setEarned(-25);
  EXPECT_TRUE(plus->object().activeSelf());
  EXPECT_EQ(plus->text(), "-");
  EXPECT_EQ(earned->text(), "<mspace=18>25</mspace>");
  panel->setEarned(7);
  EXPECT_EQ(plus->text(), "+");
  panel->setEarned(0);
  EXPECT_FALSE(plus->object().activeSelf());
  EXPECT_FALSE(earned->object().activeSelf());
}

TEST_F(CoinsPanelTest, CountingZeroShowsOneStepAndStillEndsWithItsSound) {
  panel->setTotal(50);
  // Without a starting total the count goes on from the one shown, 50.
  panel->countEarning(std::nullopt, 0);
  EXPECT_EQ(player->sound, panel->coinsLoopSound) << "the loop plays while counting";
  EXPECT_EQ(countFrames(), 1);
  EXPECT_EQ(panel->totalCoins, 50);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(CoinsPanelTest, APurchaseCountsDownAndALargeAmountTakesAboutTwoSeconds) {
  frames(1);
  panel->countEarning(1000, -300);
  // With three of the 301 steps taken at once, 298 are left. At three a frame that is 99.3, so the
  // hundredth frame finishes the count.
  int n = countFrames();
  EXPECT_EQ(panel->totalCoins, 700);
  EXPECT_FALSE(plus->object().activeSelf());
  EXPECT_FALSE(earned->object().activeSelf());
  // 301 steps (0 … 300) at more than 300 × 0.5 / 60 = 2.5 a frame: three a frame, the first three at once.
  EXPECT_EQ(n, 100);
}

TEST_F(CoinsPanelTest, ShowingSlidesInFirstAndWaitsHalfASecond) {
  panel->showAndCountEarning(10, 5);
  frames(6);
  EXPECT_TRUE(panel->isVisible()) << "on its way in";
  int n = countFrames();
  EXPECT_EQ(panel->totalCoins, 15);
  // At 60 frames a second the 0.3 s slide and the 0.5 s wait take 48 frames. Six have already run,
  // so about 42 remain, and the count adds frames of its own.
  EXPECT_GE(n, 45) << "the slide and the half second come before the count";
  expectVec2(ensureRectTransform(panel->object()).anchoredPosition(), {-10, -90});
}

TEST_F(CoinsPanelTest, InPortraitTheShownPanelKeepsClearOfTheNotchAndFollowsATurn) {
  canvas.object().addComponent<AdjustCanvasScaleToPortrait>();  // a turn changes the canvas width, as in a level
  panel->setVisible(true, false);
  frames(1);
  expectVec2(ensureRectTransform(panel->object()).anchoredPosition(), {-10, -90}, "landscape ignores the notch");
  engine.device().setScreenSize(720, 1280);
  engine.device().safeArea = {0, 0, 720, 1200};  // an 80 pixel notch at the top
  frames(30);
  // The notch is in pixels and the panel's position in canvas units, so the 80 pixels are divided
  // by the canvas scale. At a scale of 0.8 they would be 100 units, putting the panel at y = -190.
  float scale = canvas.transform().localScale().x;
  expectVec2(ensureRectTransform(panel->object()).anchoredPosition(), {-10, -90 - 80 / scale}, "moved below it");
  panel->setVisible(false, false);
  EXPECT_FALSE(panel->isVisible());
}
