// The settings list: every setting changes where the player taps it, is saved at once and takes effect at once;
// the frame-rate chooser offers what the display can show; the music comes back where it stopped.
#include "anim/audio_effect.h"
#include "engine/render/camera.h"
#include "engine/ui/scroll_rect.h"
#include "shop/shop_fps_panel.h"
#include "shop/shop_section.h"
#include "shop_fixture.h"

namespace {

TEST_F(ShopTest, OpensOnTheSettingsAndSavesEverySwitchTheMomentItIsTapped) {
  openShop();
  EXPECT_TRUE(log.contains("Opening shop"));
  ASSERT_TRUE(shop().settingsSection);
  EXPECT_TRUE(shop().settingsSection->object().activeInHierarchy());
  EXPECT_FALSE(shop().languagesSection->object().activeInHierarchy());

  // Each row ties a button to its label, its live save-game field and its stored field through
  // pointers to members, so one loop can run the same checks on every switch.
  struct Switch {
    const char* name;
    Ref<Button> ShopSettings::*button;
    Ref<Text> ShopSettings::*value;  // none: the orientation, whose label names it
    bool SaveGame::*setting;
    bool SaveGameData::*storedAs;
  };
  const Switch switches[] = {
      {"sounds", &ShopSettings::soundsButton, &ShopSettings::soundsValueLabel, &SaveGame::soundsEnabled,
       &SaveGameData::soundsEnabled},
      {"music", &ShopSettings::musicButton, &ShopSettings::musicValueLabel, &SaveGame::musicEnabled,
       &SaveGameData::musicEnabled},
      {"colour-blind mode", &ShopSettings::colorblindModeButton, &ShopSettings::colorblindModeValueLabel,
       &SaveGame::colorblindModeEnabled, &SaveGameData::colorblindModeEnabled},
      {"orientation lock", &ShopSettings::orientationButton, nullptr, &SaveGame::orientationLock,
       &SaveGameData::orientationLock},
  };
  for (const Switch& s : switches) {
    // The state before the tap is read, not assumed, so the loop's checks hold whichever way a
    // switch starts. Each row is tapped once and stays flipped. The checks after the loop
    // therefore need the orientation lock to have started off: this tap turns it on, and the
    // second tap further down gives the device back autoRotation.
    bool before = saveGame().*s.setting;
    tap(settings().*s.button);
    EXPECT_EQ(saveGame().*s.setting, !before) << s.name;
    EXPECT_EQ(stored().*s.storedAs, !before) << s.name << " is in the file at once";
    if (s.value) {
      // The label must show the new state, so a switch that was on before the tap now reads "Off".
      EXPECT_EQ(textOf(settings().*s.value), before ? "Off" : "On") << s.name;
    }
  }
  EXPECT_EQ(engine.device().orientationLock, ScreenOrientation::landscape) << "the lock applies at once";
  EXPECT_EQ(textOf(settings().orientationValueLabel), "Landscape");
  tap(settings().orientationButton);
  EXPECT_EQ(engine.device().orientationLock, ScreenOrientation::autoRotation);
}

TEST_F(ShopTest, TheMusicFallsSilentAndComesBackWhereItStopped) {
  openShop();
  AudioEffect& music = *shop().music.get();
  ASSERT_TRUE(music.isPlaying());
  seconds(2);
  tap(settings().musicButton);
  EXPECT_FALSE(music.isPlaying());
  seconds(1);
  tap(settings().musicButton);
  EXPECT_TRUE(music.isPlaying());
  // The accepted range is 2.4 to 2.8 s. A tune begun again would read close to 0, and one that ran
  // on through the silent second would read about 3.6, so either would fail.
  EXPECT_NEAR(music.currentSeek(), 2.6, 0.2) << "mid-tune, where it stopped";
}

TEST_F(ShopTest, TheFrameRateChooserSavesTheRateAndOffersOnlyWhatTheDisplayShows) {
  openShop();
  tap(settings().framerateButton);
  frames(30);
  ShopFPSPanel* chooser = scene().findObjectOfType<ShopFPSPanel>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_FALSE(chooser->framerate120Button->object().activeSelf()) << "a 60 Hz display";
  tap(chooser->framerate60Button);
  EXPECT_EQ(saveGame().fpsSetting, FPSSetting::fps60);
  EXPECT_EQ(stored().fps, 60);
  EXPECT_EQ(textOf(settings().framerateValueLabel), "60 fps");
  frames(30);
  EXPECT_EQ(scene().findObjectOfType<ShopFPSPanel>(), nullptr) << "the chooser is gone";

  // The rate changes while no chooser is open, so the panel opened next is the one that has to
  // show the 120 button.
  engine.device().displayRefreshRate = 144;
  tap(settings().framerateButton);
  frames(30);
  // The panel is looked up again because the first one is gone by now, and the old pointer must
  // not be used.
  chooser = scene().findObjectOfType<ShopFPSPanel>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->framerate120Button->object().activeSelf());
  tap(chooser->framerate120Button);
  EXPECT_EQ(stored().fps, 120);

  // Only the first entry names std::pair: the list's element type is deduced from it and the other
  // braces convert to it. 45 and 0 stand for rates without a text of their own, which come out as
  // "-- fps".
  for (auto [rate, text] : {std::pair{30, "30 fps"}, {60, "60 fps"}, {120, "120 fps"}, {45, "-- fps"}, {0, "-- fps"}})
    EXPECT_EQ(ShopSettings::framerateText(rate), text);
}

TEST_F(ShopTest, TheBackKeyClosesTheChooserFirstThenLeavesForTheMapInTheShopsColour) {
  openShop();
  tap(settings().framerateButton);
  frames(30);
  pressBack();
  frames(30);
  EXPECT_EQ(scene().findObjectOfType<ShopFPSPanel>(), nullptr);
  EXPECT_EQ(scene().name(), scenes::shop);
  // The rate goes straight into the save game, past the chooser, so no tap can have applied it.
  // The last check then shows the device running at the saved 30 once the map is open.
  saveGame().fpsSetting = FPSSetting::fps30;
  pressBack();
  // The wait ends on the first frame in another scene and after 60 frames at the latest, so a back
  // key that does nothing fails the next check instead of hanging the test.
  for (int i = 0; i < 60 && scene().name() == scenes::shop; ++i) frames(1);
  EXPECT_EQ(scene().name(), scenes::levelSelect);
  EXPECT_EQ(engine.device().targetFrameRate, 30) << "the shop's own pace ends with it";
}

}  // namespace
