// What the animations of blend shapes, camera colours and materials apply.
#include <gtest/gtest.h>

#include "anim/animation_probe.h"
#include "anim/background_color_animation.h"
#include "anim/blend_shape_animation.h"
#include "anim/greyscale_animation.h"
#include "anim/material_animation.h"
#include "anim/shader_keyword_animation.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace {
// Animations are put on scene objects with straight-line curves and mostly driven by hand through
// invokeProgress(done, progress, backwards), so the expected value can be worked out on paper.
// Where a test calls resetAnimation first, that call reads the starting value or sets up the
// materials. The result is then read back from the renderer, camera or material and not from the
// animation. MaterialAnimation is the exception: it runs on the clock, by frames.
template <class A>
A& linearAnimation(SceneObject& object) {
  auto& a = object.addComponent<A>();
  // Both curves are straight, so in either direction the curve gives back the progress it gets and
  // 0.5 means half way.
  a.curve = AnimationCurve::linear();
  a.backCurve = AnimationCurve::linear();
  return a;
}

void expectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}
}  // namespace

class SurfaceAnimationsTest : public ExactClockTest {};

TEST_F(SurfaceAnimationsTest, BlendShapeLeavesTheWeightItFindsTowardsTheDirectionsTarget) {
  SceneObject& object = engine.scene().createObject("mesh");
  auto& renderer = object.addComponent<SkinnedMeshRenderer>();
  auto& animation = linearAnimation<BlendShapeAnimation>(object);
  animation.skinnedMeshRenderer = renderer;
  // Index 1 and not 0, so the last check can show that shape 0 was left alone.
  animation.keyIndex = 1;
  // The two targets differ, so a run that took the other direction's target would fail.
  animation.toValue = 100;
  animation.toValueBack = 10;

  // Must come before resetAnimation, which reads this weight into fromValue.
  renderer.setBlendShapeWeight(1, 20);
  animation.resetAnimation(false);
  EXPECT_FLOAT_EQ(animation.fromValue, 20);
  // 20 + (100 - 20) * 0.5 = 60.
  animation.invokeProgress(false, 0.5f, false);
  EXPECT_FLOAT_EQ(renderer.getBlendShapeWeight(1), 60);
  // With done set the progress is ignored: 0 is passed, yet the full 100 is applied.
  animation.invokeProgress(true, 0, false);
  EXPECT_FLOAT_EQ(renderer.getBlendShapeWeight(1), 100);

  renderer.setBlendShapeWeight(1, 50);
  animation.resetAnimation(true);
  // Backwards progress falls from 1 to 0 while the weight goes from 50 to toValueBack.
  animation.invokeProgress(false, 0.75f, true);
  // A quarter of the way from 50 to 10: 50 - 40 * 0.25 = 40.
  EXPECT_FLOAT_EQ(renderer.getBlendShapeWeight(1), 40);
  animation.invokeProgress(true, 0, true);
  EXPECT_FLOAT_EQ(renderer.getBlendShapeWeight(1), 10);
  EXPECT_FLOAT_EQ(renderer.getBlendShapeWeight(0), 0) << "other shapes keep their weight";
}

TEST_F(SurfaceAnimationsTest, BackgroundColourFadesClampedWithOpaqueAlphaAndEndsOnTheToColour) {
  SceneObject& object = engine.scene().createObject("camera");
  auto& camera = object.addComponent<Camera>();
  auto& animation = linearAnimation<BackgroundColorAnimation>(object);
  animation.camera = camera;
  animation.toColor = Color(1, 0, 0.5f, 0.5f);
  // Neither alpha is opaque, so the 1 expected half way can't come from blending, which would give
  // 0.35.
  camera.backgroundColor = Color(0, 1, 0.5f, 0.2f);
  animation.resetAnimation(false);
  animation.invokeProgress(false, 0.5f, false);
  expectColor(camera.backgroundColor, Color(0.5f, 0.5f, 0.5f, 1));
  animation.curve = AnimationCurve::linear(0, 0, 1, 2);  // an overshoot is held at the to colour
  // The curve gives 2 here; unclamped, red would be 2 and green -1.
  animation.invokeProgress(false, 1, false);
  expectColor(camera.backgroundColor, Color(1, 0, 0.5f, 1));
  // Both directions finish on toColor, and the end takes its alpha of 0.5 as it stands, unlike the
  // opaque steps before it.
  for (bool backwards : {false, true}) {
    animation.invokeProgress(true, 0, backwards);
    expectColor(camera.backgroundColor, animation.toColor);
  }

  // The camera now shows toColor, so a reset that still read the camera would replace the black
  // below.
  animation.useCurrentColor = false;
  animation.fromColor = Color::black();
  animation.resetAnimation(false);
  expectColor(animation.fromColor, Color::black());
}

TEST_F(SurfaceAnimationsTest, ShaderKeywordDrivesEachEnabledKindOnAPrivateCopy) {
  const MaterialProperty fill = MaterialProperty::id("_Fill");
  auto shared = Material::create(shaders::lit, Color::white(), "shared");
  SceneObject& object = engine.scene().createObject("animated");
  auto& renderer = object.addComponent<MeshRenderer>();
  // The shared material sits in slot 1 behind a filler, so materialIndex has to be followed to
  // reach it.
  renderer.sharedMaterials = {Material::create(shaders::lit, Color::white()), shared};
  auto& neighbour = engine.scene().createObject("neighbour").addComponent<MeshRenderer>();
  neighbour.sharedMaterials = {shared};

  auto& animation = linearAnimation<ShaderKeywordAnimation>(object);
  animation.meshRenderer = renderer;
  animation.materialIndex = 1;
  animation.keyword = fill;
  animation.animateFloat = true;
  animation.floatToValue = 4;
  // No from-values and no vector target are set: the results below rest on the defaults, a float
  // from 0 and a vector from all zeros to all ones.
  animation.animateVector = true;
  animation.invokeProgress(false, 0.5f, false);

  // The pointer is kept for the later checks, which therefore also show that further calls go on
  // writing to this same copy.
  Material* own = animation.material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(renderer.sharedMaterials[1].get(), own) << "the copy goes back into the renderer's slot";
  EXPECT_FALSE(shared->hasProperty(fill)) << "the neighbour's material is untouched";
  EXPECT_FLOAT_EQ(own->getFloat(fill), 2);
  EXPECT_EQ(own->getVector(fill), Vec4(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_FALSE(own->hasColor(fill)) << "colour was not asked for";

  animation.invokeProgress(true, 0, false);
  EXPECT_FLOAT_EQ(own->getFloat(fill), 4);
  // Done backwards returns to the from-values, where the background colour would end on its
  // target.
  animation.invokeProgress(true, 0, true);
  EXPECT_FLOAT_EQ(own->getFloat(fill), 0);
  EXPECT_EQ(own->getVector(fill), Vec4(0, 0, 0, 0));

  auto& sharedAnimation = linearAnimation<ShaderKeywordAnimation>(engine.scene().createObject("in place"));
  sharedAnimation.meshRenderer = neighbour;
  // Without the copy the value is written into the shared material itself, so whatever else uses
  // that material changes too.
  sharedAnimation.instantiateMaterial = false;
  sharedAnimation.animateColor = true;
  // No keyword or colours are given: the default property is _Progress, and half way from black to
  // white is 0.5 with alpha 1.
  sharedAnimation.invokeProgress(false, 0.5f, false);
  expectColor(shared->getColor(MaterialProperty::id("_Progress")), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(SurfaceAnimationsTest, GreyscaleSwapsListedMaterialsOnceAndSetsTheDistanceFromTheAmount) {
  const MaterialProperty greyDistance = MaterialProperty::id("_GreyDistance");
  auto normal = Material::create(shaders::lit, Color::hex(0x3366cc), "normal");
  auto grey = Material::create("grey", Color::white(), "grey");
  auto other = Material::create(shaders::lit, Color::white(), "other");
  SceneObject& holder = engine.scene().createObject("world");
  SceneObject& origin = engine.scene().createObject("origin");
  origin.transform().setPosition({3, 4, 5});
  auto& renderer = engine.scene().createObject("tile", &holder.transform()).addComponent<MeshRenderer>();
  // Of these two only normal has a replacement listed, so slot 1 must come through the swap
  // unchanged.
  renderer.sharedMaterials = {normal, other};
  auto& skinned = engine.scene().createObject("plane", &holder.transform()).addComponent<SkinnedMeshRenderer>();
  skinned.sharedMaterials = {normal};

  auto& animation = linearAnimation<GreyscaleAnimation>(holder);
  animation.greyOrigin = origin;
  // The third member is greyInstance; it starts null and is filled by the first reset.
  animation.materialReplacements = {{normal, grey, nullptr}};
  animation.renderers = {Ref<Renderer>(renderer)};
  animation.skinnedRenderers = {Ref<SkinnedMeshRenderer>(skinned)};

  // This reset makes the grey instance, swaps it into both renderers and writes the origin, so it
  // has to precede the reads below.
  animation.resetAnimation(false);
  std::shared_ptr<Material> instance = animation.materialReplacements[0].greyInstance;
  ASSERT_TRUE(instance);
  EXPECT_NE(instance, grey);
  EXPECT_EQ(instance->shader, "grey");
  EXPECT_EQ(renderer.sharedMaterials[0], instance);
  EXPECT_EQ(renderer.sharedMaterials[1], other);
  EXPECT_EQ(skinned.sharedMaterials[0], instance);
  EXPECT_EQ(instance->getVector(MaterialProperty::id("_GreyOrigin")), Vec4(3, 4, 5, 0));
  EXPECT_FALSE(grey->hasProperty(greyDistance)) << "the template stays as authored";

  struct Step {
    bool done, backwards;
    float progress, distance;
  };
  // The distance is 20 * (1 - amount): 20 at 0, 15 at 0.25, 0 when done forwards and 20 again when
  // done backwards.
  const Step steps[] = {{false, false, 0, 20}, {false, false, 0.25f, 15}, {true, false, 0, 0}, {true, true, 0, 20}};
  for (const Step& s : steps) {
    animation.invokeProgress(s.done, s.progress, s.backwards);
    // The fallback of -1 keeps a distance that was never set from passing as 0.
    EXPECT_FLOAT_EQ(instance->getFloat(greyDistance, -1), s.distance) << s.progress << " " << s.done;
  }
  // The last step left the distance at 20, so the 0 must be written by the reset itself, before
  // any progress.
  animation.resetAnimation(true);
  EXPECT_FLOAT_EQ(instance->getFloat(greyDistance, -1), 0) << "a backward run begins all grey";
  // A further reset keeps the instance; a new one would leave the pointer held here out of date.
  animation.resetAnimation(false);
  EXPECT_EQ(animation.materialReplacements[0].greyInstance, instance) << "set up once";
}

TEST_F(SurfaceAnimationsTest, MaterialAnimationCountsUpOnItsOwnMaterial) {
  const MaterialProperty progress = MaterialProperty::id("_Progress");
  auto shared = Material::create(shaders::lit, Color::white(), "shared");
  SceneObject& object = engine.scene().createObject("water");
  auto& renderer = object.addComponent<MeshRenderer>();
  // The shared material must be in place before the frames run, because the animation puts its own
  // copy in the renderer.
  renderer.setSharedMaterial(shared);
  auto& animation = object.addComponent<MaterialAnimation>();
  animation.speed = 2;
  frames(4);
  engine.clock().setTimeScale(0.5f);
  frames(2);
  // A frame is 1/8 s, so four frames at speed 2 add 1 and two at half time scale add 0.25. The
  // count follows scaled time and runs on past 1.
  EXPECT_FLOAT_EQ(animation.progress, 1.25f);
  ASSERT_NE(renderer.sharedMaterial(), shared);
  EXPECT_FLOAT_EQ(renderer.sharedMaterial()->getFloat(progress), 1.25f);
  EXPECT_FALSE(shared->hasProperty(progress));
}
