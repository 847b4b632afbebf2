// Drawing a flight path in through its material, with its reflection in step.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "routes/flight_path_animation.h"
#include "support/engine_fixture.h"

// Every path gets its own object and renderer but starts from one shared material, so comparing
// pointers tells a run-time copy from the authored original.
class FlightPathAnimationTest : public EngineTest {
 protected:
  FlightPathAnimation& path(const std::string& name) {
    SceneObject& o = createObject(name);
    MeshRenderer& renderer = o.addComponent<MeshRenderer>();
    renderer.setSharedMaterial(shared);
    FlightPathAnimation& animation = o.addComponent<FlightPathAnimation>();
    // A linear curve over one second makes the fade value equal the elapsed seconds, which is
    // where the expected 0.5 below comes from.
    animation.curve = AnimationCurve::linear();
    animation.duration = 1;
    return animation;
  }
  // Reads through the renderer rather than the animation's own material field, so it sees what
  // would be drawn. The fallback -1 lies outside the progress range and gives away a property that
  // was never set.
  static float fadeIn(FlightPathAnimation& a) {
    return a.object().getComponent<MeshRenderer>()->sharedMaterial()->getFloat(progressFadein, -1);
  }

  static inline const MaterialProperty progressFadein = MaterialProperty::id("_ProgressFadein");
  std::shared_ptr<Material> shared = Material::create("flight path", Color::white(), "flight path");
};

TEST_F(FlightPathAnimationTest, FadesInOnAPrivateCopyAndDrivesItsReflection) {
  FlightPathAnimation& main = path("path");
  FlightPathAnimation& mirror = path("reflection");
  mirror.curve = AnimationCurve::constant(0.25f);  // the reflection eases the progress with its own curve
  main.reflection = mirror;
  frames(1);

  main.beginAnimation();
  ASSERT_TRUE(main.material);
  EXPECT_NE(main.material, shared) << "a run-time copy";
  EXPECT_EQ(main.object().getComponent<MeshRenderer>()->sharedMaterial(), main.material);
  EXPECT_EQ(fadeIn(main), 0);
  seconds(0.5);
  EXPECT_NEAR(fadeIn(main), 0.5f, 0.02f);
  EXPECT_EQ(fadeIn(mirror), 0.25f) << "the reflection follows, through its own copy";
  EXPECT_NE(mirror.material, shared);
  EXPECT_NE(mirror.material, main.material);
  EXPECT_FALSE(shared->hasProperty(progressFadein)) << "the authored material is untouched";
  EXPECT_FALSE(mirror.isPlaying()) << "driven, not running on its own clock";

  // Together with the first half second this makes 1.1 s, past the duration of 1.
  seconds(0.6);
  EXPECT_FALSE(main.isPlaying());
  EXPECT_EQ(fadeIn(main), 1);
  // The mirror's curve is constant at 0.25, so reaching 1 shows that the finished state does not
  // come from the curve.
  EXPECT_EQ(fadeIn(mirror), 1) << "done drives the reflection to its end";
}

TEST_F(FlightPathAnimationTest, ReflectionsThatNameEachOtherDoNotLoop) {
  FlightPathAnimation& a = path("a");
  FlightPathAnimation& b = path("b");
  a.reflection = b;
  b.reflection = a;
  frames(1);
  // Progress is pushed in directly, without beginAnimation. The call goes from a to b, and b names
  // a again, so an unguarded hand-over would recurse without end.
  a.invokeProgress(false, 0.4f, false);
  EXPECT_FLOAT_EQ(fadeIn(a), 0.4f);
  EXPECT_FLOAT_EQ(fadeIn(b), 0.4f);
  FlightPathAnimation& self = path("self");
  // The shortest possible cycle: a path that is its own reflection.
  self.reflection = self;
  self.invokeProgress(true, 1, false);
  EXPECT_EQ(fadeIn(self), 1);
}
