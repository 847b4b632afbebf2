// The device bridge: vibration pulses by strength through the engine's vibration service (none headless) and
// high refresh from the display's rate.
#include <gtest/gtest.h>

#include "play/native_bridge.h"
#include "support/engine_fixture.h"
#include "support/recording_haptics.h"


// Adds nothing to EngineTest; it only gives these tests a group name of their own.
class NativeBridgeTest : public EngineTest {};

TEST_F(NativeBridgeTest, StrongerAsksForHarderPulsesAndAHeadlessRunHasNoMotor) {
  EXPECT_FALSE(engine.haptics().isAvailable());
  NativeBridge::playHaptics(engine, HapticStrength::strong);  // felt nowhere, and no harm

  std::vector<HapticPulse> felt;
  // From here on each pulse is written to felt instead of being dropped, in the order of the
  // calls: weak, medium, strong, explosion.
  engine.setHaptics(std::make_unique<RecordingHaptics>(felt));
  for (HapticStrength s : {HapticStrength::weak, HapticStrength::medium, HapticStrength::strong})
    NativeBridge::playHaptics(engine, s);
  NativeBridge::playExplosionHaptics(engine);
  ASSERT_EQ(felt.size(), 4u);
  // The loop stops before index 3, because the explosion is compared on its own below. Strength
  // must rise at every step, while the length may stay the same.
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_GT(felt[i].strength, felt[i - 1].strength);
    EXPECT_GE(felt[i].seconds, felt[i - 1].seconds);
  }
  for (const HapticPulse& p : felt) {
    EXPECT_GT(p.strength, 0);
    EXPECT_LE(p.strength, 1);
  }
  EXPECT_GT(felt[3].seconds, felt[2].seconds) << "an explosion rumbles longest";
}

TEST_F(NativeBridgeTest, HighRefreshIsADisplayOfAtLeast120FramesASecond) {
  // 90 and 120 stand on either side of the limit, and 120 itself already counts as high.
  for (auto [rate, high] : {std::pair{60, false}, {90, false}, {120, true}, {144, true}}) {
    engine.device().displayRefreshRate = rate;
    EXPECT_EQ(NativeBridge::proMotionSupport(engine), high) << rate;
  }
}
