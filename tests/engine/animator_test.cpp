/*
 * Runs an Animator inside a real engine and reads the results back from the transforms, the
 * material and the log. The fixture builds a tree with a trunk and a crown below it. Clips address
 * their targets by path from the animated root, where an empty path is the root itself. States are
 * added first, then fixed frames are stepped or a state is played, and only then are values
 * compared. As the clips are linear, each expected value follows from the elapsed time.
 */
#include "engine/animator.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace {
using Property = AnimationClip::Property;
// linearClip gives this id to each track it makes, including those that animate a transform; the
// materialFloat track is the one whose effect on it is checked.
const MaterialProperty sway = MaterialProperty::id("_Sway");

// A clip of `length` seconds whose tracks all run linearly from `from` to `to`.
std::shared_ptr<AnimationClip> linearClip(float length, std::vector<std::pair<std::string, Property>> targets,
                                          float from, float to, bool loop = true) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = length;
  clip->loop = loop;
  for (auto& [path, property] : targets)
    clip->tracks.push_back({path, property, AnimationCurve::linear(0, from, length, to), sway, 0});
  return clip;
}
}  // namespace

// Frames of 1/8 s so every sampled time is exact.
class AnimatorTest : public ::testing::Test {
 protected:
  static EngineOptions options() {
    EngineOptions o;
    o.fixedDt = 0.125;
    o.dataFolder = freshTestFolder("skylanes-animator").string();  // never written
    return o;
  }
  AnimatorTest() : engine(options()) {}

  // Declared before the engine, so it is constructed first and destroyed last, and covers what the
  // engine logs while starting and stopping. The references below need the engine in turn, so this
  // order must stay.
  LogCapture log;
  Engine engine;
  SceneObject& root = engine.scene().createObject("tree");
  // The trunk is created inside this call as the crown's parent, which gives the crown the path
  // trunk/crown.
  SceneObject& crown = engine.scene().createObject("crown", &engine.scene().createObject("trunk", &root.transform()).transform());
  Animator& animator = root.addComponent<Animator>();
};

TEST_F(AnimatorTest, SamplesEveryKindOfTrackOnItsTargetAsTimeRuns) {
  auto shared = Material::create(shaders::lit, Color::white());
  auto& renderer = crown.addComponent<MeshRenderer>();
  renderer.setSharedMaterial(shared);
  // One track names an object that does not exist; the other tracks must still reach their
  // targets.
  animator.addState("Sway", linearClip(2, {{"", Property::positionY}, {"trunk/crown", Property::scaleX},
                                           {"trunk/crown", Property::materialFloat}, {"trunk", Property::rotationZ},
                                           {"trunk", Property::rotationX}, {"missing", Property::positionX}},
                                       0, 40));
  // Four frames are a quarter of the clip, so a track from 0 to 40 stands at 10.
  engine.stepFrames(4);  // 0.5 s of 2
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
  EXPECT_FLOAT_EQ(root.transform().localPosition().y, 10);
  EXPECT_FLOAT_EQ(crown.transform().localScale().x, 10);
  EXPECT_FLOAT_EQ(crown.transform().localScale().y, 1) << "axes without a track keep their value";
  EXPECT_FLOAT_EQ(renderer.sharedMaterial()->getFloat(sway), 10);
  EXPECT_FALSE(shared->hasProperty(sway)) << "the renderer's own copy changes, not the shared material";
  // Both Euler angles are set together: reading back a half-written rotation would mix them up.
  Transform& trunk = *root.transform().find("trunk");
  EXPECT_NEAR(math::angle(trunk.localRotation(), math::euler(10, 0, 10)), 0, 0.05f);
}

TEST_F(AnimatorTest, LoopsWrapAndOtherClipsHoldTheirEnd) {
  animator.speed = 2;
  animator.addState("Loop", linearClip(1, {{"", Property::positionX}}, 0, 8));
  animator.addState("Once", linearClip(1, {{"trunk/crown", Property::positionX}}, 0, 8, false), 1, 0.5f);
  EXPECT_EQ(animator.layerCount(), 2);
  engine.stepFrames(5);  // 0.625 s × speed 2: 1.25 loops; the slower state of layer 1 is at 0.625
  EXPECT_FLOAT_EQ(animator.normalizedTime(0), 1.25f);
  // 1.25 loops wrap to 0.25 of a track from 0 to 8, which is 2. The crown's state has run 0.625 of
  // the same range, which is 5.
  EXPECT_FLOAT_EQ(root.transform().localPosition().x, 2);
  EXPECT_FLOAT_EQ(crown.transform().localPosition().x, 5);
  // Thirteen frames in all bring layer 1 to 1.625: its normalized time keeps growing past the end
  // while the value stays at 8.
  engine.stepFrames(8);
  EXPECT_GT(animator.normalizedTime(1), 1);
  EXPECT_FLOAT_EQ(crown.transform().localPosition().x, 8);
}

TEST_F(AnimatorTest, PlaySwitchesStateAtATimeAndAppliesAtOnce) {
  animator.addState("Idle", linearClip(1, {{"", Property::positionX}}, 0, 1));
  animator.addState("Wave", linearClip(4, {{"", Property::positionX}}, 10, 14));
  EXPECT_EQ(animator.currentStateName(), "Idle");
  // The start time is a fraction of the clip: 0.5 of the way from 10 to 14 is 12. No frame is
  // stepped before the check, so play itself must apply the pose.
  animator.play("Wave", 0, 0.5f);
  EXPECT_EQ(animator.currentStateName(), "Wave");
  EXPECT_FLOAT_EQ(root.transform().localPosition().x, 12);
  // An unknown state and a layer that does not exist are each logged, and leave the current state
  // and its time untouched.
  animator.play("Jump");
  animator.play("Wave", 3);
  EXPECT_EQ(log.count("Animator has no state"), 2);
  EXPECT_EQ(animator.currentStateName(), "Wave");
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
  EXPECT_EQ(animator.currentStateName(5), "");
}

TEST_F(AnimatorTest, ALaterLayerOverridesWhatBothAnimate) {
  // Both clips are constant, so the result depends on the layers and not on the time: y comes from
  // layer 1, and x, which only layer 0 animates, stays 5.
  animator.addState("Base", linearClip(1, {{"", Property::positionX}, {"", Property::positionY}}, 5, 5));
  animator.addState("Top", linearClip(1, {{"", Property::positionY}}, 9, 9), 1);
  engine.stepFrames(1);
  EXPECT_EQ(root.transform().localPosition(), Vec3(5, 9, 0));
}

TEST_F(AnimatorTest, RunsOnTheTimeStreamItIsSetTo) {
  animator.addState("Idle", linearClip(1, {{"", Property::positionX}}, 0, 1));
  engine.clock().setTimeScale(0);
  engine.stepFrames(2);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
  // Only the two frames after the switch count, 0.25 s of a one-second clip. Had the stopped
  // frames been caught up, the time would be 0.5.
  animator.unscaledTime = true;
  engine.stepFrames(2);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
}
