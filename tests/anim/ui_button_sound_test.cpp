// Button clicks: the press sounds at once, the click that ends a quick tap does not sound again, and every button
// of a scene plays through one shared copy of the click player.
#include <gtest/gtest.h>

#include "anim/audio_effect.h"
#include "anim/ui_button_sound.h"
#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

// Real touches are pushed into the engine's input and the sounds are counted in the null audio
// backend's record, so the whole path from finger to played clip is covered. A test places its
// buttons, runs a frame before the first touch, and then plays out taps with touch and frames. The
// time between press and release decides whether the click sounds a second time.
class UIButtonSoundTest : public EngineTest {
 protected:
  // The same size as the canvas, so the button centres can serve directly as touch points.
  UIButtonSoundTest() { engine.device().setScreenSize(800, 600); }

  Button& button(const std::string& name, Vec2 center) {
    RectTransform& r = createUIObject(scene(), name, &canvas.rectTransform());
    r.setAnchors({0, 0}, {0, 0});
    r.setSizeDelta({100, 100});
    r.setPosition({center.x, center.y, 0});
    r.object().addComponent<Image>();
    return r.object().addComponent<Button>();
  }
  // Runs a frame after the event, so press and release are handled in separate frames.
  void touch(TouchPhase phase, Vec2 p) {
    engine.input().push(TouchEvent{0, phase, p});
    frames(1);
  }
  // Counts over the whole record, so a test with several taps compares against an earlier count.
  int clicks() {
    int n = 0;
    for (const PlayedSound& p : engine.audio().nullBackend()->played()) n += p.clip == "click";
    return n;
  }

  Canvas& canvas = createCanvas(scene(), "canvas", {800, 600});
};

TEST_F(UIButtonSoundTest, AQuickTapSoundsOnceAndASlowOneAtPressAndClick) {
  UIButtonSound::addTo(button("ok", {200, 300}));
  frames(1);
  struct Tap {
    int heldFrames;  // 1/60 s each
    int sounds;
  };
  // Three frames are 0.05 s and give one sound; nine are 0.15 s and give two.
  for (Tap tap : {Tap{3, 1}, Tap{9, 2}}) {
    int before = clicks();
    touch(TouchPhase::began, {200, 300});
    EXPECT_EQ(clicks(), before + 1) << "the press sounds before the finger lifts";
    // One frame of the hold has already run inside touch.
    frames(tap.heldFrames - 1);
    touch(TouchPhase::ended, {200, 300});
    EXPECT_EQ(clicks() - before, tap.sounds) << "held for " << tap.heldFrames << " frames";
    // Half a second of rest keeps one tap from affecting the next.
    frames(30);
  }
}

TEST_F(UIButtonSoundTest, ButtonsShareOneCopyOfTheScenesClickPlayer) {
  Button& ok = button("ok", {200, 300});
  Button& cancel = button("cancel", {600, 300});
  UIButtonSound::addTo(ok);
  UIButtonSound::addTo(cancel);
  int closed = 0;
  cancel.onClick.addListener([&] {
    ++closed;
    cancel.object().setActive(false);  // a panel closing under its own button
  });
  frames(1);
  touch(TouchPhase::began, {200, 300});
  touch(TouchPhase::ended, {200, 300});
  touch(TouchPhase::began, {600, 300});
  frames(10);
  touch(TouchPhase::ended, {600, 300});
  EXPECT_EQ(closed, 1);
  // One from the quick tap on ok, and two from cancel, held for eleven frames: its press and its
  // click.
  EXPECT_EQ(clicks(), 3) << "the click of the closing button still sounds";
  for (const PlayedSound& p : engine.audio().nullBackend()->played()) EXPECT_EQ(p.objectName, "Button click");
  int players = 0;
  // The argument true includes inactive objects, without which the template would not be counted.
  for (AudioEffect* e : scene().findObjectsOfType<AudioEffect>(true)) players += e->object().name() == "Button click";
  EXPECT_EQ(players, 2) << "the inactive template and the one copy that plays";
  EXPECT_EQ(log.count("Missing sound"), 0);
}

TEST_F(UIButtonSoundTest, AButtonWithoutAClickPlayerSaysSo) {
  // Added directly and not through addTo, so the component has no click player.
  button("mute", {200, 300}).object().addComponent<UIButtonSound>();
  frames(1);
  // The press alone is enough for the message, and it comes once.
  touch(TouchPhase::began, {200, 300});
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(log.count("Missing sound: the button `mute` has no click player"), 1);
}
