// Adapting the interface to the screen: the layout size per orientation, safe-area insets, per-orientation
// rectangles and anchors, and elements that follow or cover others.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/ui.h"
#include "interface/adjust_canvas_scale_to_portrait.h"
#include "interface/ui_adjust_rect_to_orientation.h"
#include "interface/ui_attach.h"
#include "interface/ui_attach_for_orientation.h"
#include "interface/ui_fit_to.h"
#include "interface/ui_safe_area.h"
#include "support/engine_fixture.h"

namespace {
// Puts components that depend on the screen or on another element through made-up screens and
// compares the rectangles they produce. Most checks follow the same path: change the device or the
// target, let a frame run, then read sizes and offsets, to within a thousandth on each axis. The
// frame matters, because a turn of the screen is picked up when the next frame runs. Some tests
// let one more frame pass after a turn before they look.
void expectVec2(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}
}  // namespace

class ScreenAdaptationTest : public EngineTest {
 protected:
  // A new screen shape, with its safe area (the whole screen when none is given), reported together.
  void turn(int width, int height, std::optional<Rect> safeArea = std::nullopt) {
    // Size and safe area are both set before the frame runs, so no component sees the new size
    // with the old area.
    engine.device().setScreenSize(width, height);
    engine.device().safeArea = safeArea.value_or(Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
    frames(1);
  }
  // A rectangle of `size` with its centre at `center` (canvas units from the bottom-left corner).
  RectTransform& box(Canvas& canvas, const std::string& name, Vec2 center, Vec2 size) {
    // With both anchors in the bottom-left corner, the size delta is the size itself and the
    // anchored position counts from that corner to the pivot.
    RectTransform& rect = createUIObject(scene(), name, &canvas.rectTransform());
    rect.setAnchors({0, 0}, {0, 0});
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(center);
    return rect;
  }
};

TEST_F(ScreenAdaptationTest, TheLayoutSizeFollowsTheOrientationAndTabletsMayKeepLandscape) {
  turn(720, 1280);
  Canvas& canvas = createCanvas(scene(), "Canvas", {800, 600});
  auto& adjust = canvas.object().addComponent<AdjustCanvasScaleToPortrait>();
  CanvasScaler& scaler = *canvas.object().getComponent<CanvasScaler>();
  // No frame has run since the component was added, so adding it both keeps the 800 by 600 and
  // puts the portrait size into the scaler.
  EXPECT_EQ(adjust.landscapeResolution, Vec2(800, 600)) << "the authored size, kept";
  EXPECT_EQ(scaler.referenceResolution, AdjustCanvasScaleToPortrait::portraitReference) << "a phone upright";
  turn(1280, 720);
  EXPECT_EQ(scaler.referenceResolution, AdjustCanvasScaleToPortrait::landscapeReference) << "at the next frame";
  adjust.ignoreForTablet = true;
  turn(1536, 2048);  // 3:4
  EXPECT_EQ(scaler.referenceResolution, AdjustCanvasScaleToPortrait::landscapeReference) << "a tablet upright";
  turn(2160, 1080);
  // ignoreForTablet is still on, but 1080 / 2160 = 0.5 is too slim for a tablet, so this screen
  // takes the portrait size.
  turn(1080, 2160);  // 1:2, upright again
  EXPECT_EQ(scaler.referenceResolution, AdjustCanvasScaleToPortrait::portraitReference);
  struct Case {
    int width, height;
    bool tablet;
  };
  // The shorter side over the longer decides, whichever way the screen is held: 1536 / 2048 and
  // 1668 / 2224 are 0.75 and count as tablets, while 1000 / 1700 = 0.59, 1080 / 1920 = 0.56 and
  // 1080 / 2400 = 0.45 do not.
  for (Case c : {Case{2048, 1536, true}, Case{1920, 1080, false}, Case{2400, 1080, false}, Case{1668, 2224, true},
                 Case{1000, 1700, false}})
    EXPECT_EQ(AdjustCanvasScaleToPortrait::isTablet(c.width, c.height), c.tablet) << c.width << "x" << c.height;
}

TEST_F(ScreenAdaptationTest, SafeAreaInsetsComeAndGoWithTheOrientationAsAsked) {
  // The area starts 40 pixels up and is 1160 high, which leaves 1280 - 40 - 1160 = 80 pixels at
  // the top.
  turn(720, 1280, Rect{0, 40, 720, 1160});  // a bar at the bottom, a notch at the top
  Canvas& canvas = createCanvas(scene(), "Canvas", {720, 1280});
  RectTransform& rect = createUIObject(scene(), "Safe", &canvas.rectTransform());
  auto& safe = rect.object().addComponent<UISafeArea>();
  safe.insetInLandscape = false;
  // Applies the insets at once, without a frame. The turns further down need no such call.
  safe.updateInsets();
  // Insets are given in screen pixels and offsets in canvas units, so the expected values are
  // divided by the canvas scale. The top offset is measured from the upper edge and is therefore
  // negative.
  float s = canvas.transform().localScale().x;
  expectVec2(rect.offsetMin(), {0, 40 / s}, "portrait bottom");
  expectVec2(rect.offsetMax(), {0, -80 / s}, "portrait top");
  // This area leaves 80 pixels free at both the left and the right, and none of it may show while
  // insetInLandscape is off.
  turn(1280, 720, Rect{80, 0, 1120, 720});
  expectVec2(rect.offsetMin(), {0, 0}, "landscape without insets");
  expectVec2(rect.offsetMax(), {0, 0}, "landscape without insets");
  turn(720, 1280, Rect{0, 40, 720, 1160});
  // The scale belongs to the current screen, so it is read again after the turns.
  s = canvas.transform().localScale().x;
  expectVec2(rect.offsetMax(), {0, -80 / s}, "back in portrait");
  safe.setSafeAreaEnabled(false);
  expectVec2(rect.offsetMax(), {0, 0}, "switched off");
}

TEST_F(ScreenAdaptationTest, ARectangleTakesItsOrientationsSizeAndPivotWhereTheyAreGiven) {
  turn(1280, 720);
  Canvas& canvas = createCanvas(scene(), "Canvas", {1280, 720});
  canvas.object().addComponent<AdjustCanvasScaleToPortrait>();
  RectTransform& rect = createUIObject(scene(), "Panel", &canvas.rectTransform());
  rect.setSizeDelta({100, 50});
  auto& adapt = rect.object().addComponent<UIAdjustRectToOrientation>();
  adapt.adjustWidth = adapt.adjustHeight = adapt.adjustPivot = true;
  adapt.portraitWidth = 300;
  adapt.landscapeWidth = 0;  // no opinion
  adapt.portraitHeight = 80;
  adapt.landscapeHeight = 40;
  adapt.portraitPivot = {0, 1};
  adapt.landscapePivot = {1, 0};
  frames(1);
  // A landscape width of 0 leaves the 100 set at the start, while the height goes from 50 to the
  // landscape 40.
  expectVec2(rect.size(), {100, 40}, "landscape: the width stays");
  expectVec2(rect.pivot(), {1, 0}, "landscape pivot");
  turn(720, 1280);
  frames(1);
  expectVec2(rect.size(), {300, 80}, "portrait");
  expectVec2(rect.pivot(), {0, 1}, "portrait pivot");
}

TEST_F(ScreenAdaptationTest, AnAttachedElementGlidesToItsTargetOnTheClockItIsGiven) {
  Canvas& canvas = createCanvas(scene(), "Canvas", {1280, 720});
  RectTransform& target = box(canvas, "Target", {900, 500}, {200, 100});
  RectTransform& follower = box(canvas, "Follower", {100, 100}, {50, 50});
  auto& attach = follower.object().addComponent<UIAttach>();
  attach.attachTo = target;
  attach.time = 0.2f;
  frames(1);
  Vec3 goal = target.worldCenter();
  float before = math::distance(follower.position(), goal);
  // Six frames are about 0.1 s, half of the attach time, so the follower should be nearer but not
  // there yet.
  frames(6);
  float after = math::distance(follower.position(), goal);
  EXPECT_LT(after, before) << "on its way";
  EXPECT_GT(after, 1) << "smoothly, not at once";

  // Stopping the game clock in the middle of the glide shows which clock the follower reads: it
  // freezes at first, then moves again once ignoreTimeScale is set, with the time scale still at
  // 0.
  engine.clock().setTimeScale(0);
  Vec3 held = follower.position();
  frames(5);
  EXPECT_EQ(follower.position(), held) << "the game's time stands still";
  attach.ignoreTimeScale = true;
  seconds(3);
  EXPECT_NEAR(math::distance(follower.position(), goal), 0, 0.5f) << "on real time it arrives";
}

TEST_F(ScreenAdaptationTest, AnOrientationsAnchorPlacesTheElementAtEachTurn) {
  turn(1280, 720);
  Canvas& canvas = createCanvas(scene(), "Canvas", {1280, 720});
  canvas.object().addComponent<AdjustCanvasScaleToPortrait>();
  // With its pivot in the lower left corner, the centre of this 40 by 40 box lies 20 units right
  // of and above the pivot. A badge placed on the pivot instead of the centre would miss the check
  // below.
  RectTransform& upright = box(canvas, "Portrait place", {100, 600}, {40, 40});
  upright.setPivot({0, 0});  // the centre is not the pivot
  RectTransform& wide = box(canvas, "Landscape place", {700, 200}, {40, 40});
  RectTransform& badge = box(canvas, "Badge", {0, 0}, {10, 10});
  auto& attach = badge.object().addComponent<UIAttachForOrientation>();
  attach.attachForPortrait = upright;
  attach.attachForLandscape = wide;
  frames(1);
  EXPECT_NEAR(math::distance(badge.position(), wide.worldCenter()), 0, 1e-3f) << "the first look applies";
  turn(720, 1280);
  frames(1);
  EXPECT_NEAR(math::distance(badge.position(), upright.worldCenter()), 0, 1e-3f)
      << "portrait, on a canvas of another scale";
  // Moves the badge away by hand. If the anchor were applied in every frame, the two frames that
  // follow would pull it back.
  badge.setAnchoredPosition({5, 5});
  frames(2);
  EXPECT_EQ(badge.anchoredPosition(), Vec2(5, 5)) << "moved only when the canvas changes";
}

TEST_F(ScreenAdaptationTest, AFittedElementCoversItsTargetAtStartAndForTwoFramesWhenAsked) {
  Canvas& canvas = createCanvas(scene(), "Canvas", {1280, 720});
  RectTransform& target = box(canvas, "Button", {400, 300}, {120, 60});
  RectTransform& frame = box(canvas, "Highlight", {0, 0}, {10, 10});
  auto& fit = frame.object().addComponent<UIFitTo>();
  fit.fitTo = target;
  fit.horizontalPadding = 20;
  fit.verticalPadding = 10;
  fit.adjustPosition = {0, 4};
  frames(1);
  // The padding is added once per axis, not once per side: 120 + 20 = 140 and 60 + 10 = 70.
  expectVec2(frame.size(), {140, 70}, "the target's size and the padding");
  expectVec2(frame.anchoredPosition(), {400, 304}, "on the target, shifted");

  target.setSizeDelta({200, 60});
  frames(1);
  expectVec2(frame.size(), {140, 70}, "not again until asked");
  // One request covers two frames. The first takes the width 200 + 20 = 220, the second 300 + 20 =
  // 320, and the third leaves the frame alone although the target has shrunk to 10.
  fit.setNeedsFitting();
  frames(1);
  expectVec2(frame.size(), {220, 70}, "asked");
  target.setSizeDelta({300, 60});  // the target's layout settles a frame later
  frames(1);
  expectVec2(frame.size(), {320, 70}, "the second frame fits too");
  target.setSizeDelta({10, 10});
  frames(1);
  expectVec2(frame.size(), {320, 70}, "then it stays");
}
