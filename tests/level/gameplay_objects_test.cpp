// The level registry's geometry: static circles, moving capsules, pushing points out, nearest lookups, pausing.
#include "engine/physics/collider.h"
#include "level/gameplay_objects.h"
#include "play/pauseable.h"
#include "support/engine_fixture.h"

namespace {
class PauseProbe : public Component, public Pauseable {
 public:
  std::vector<std::string>* order = nullptr;
  bool paused = false;
  void setPaused(bool p) override {
    paused = p;
    if (order) order->push_back(name());
  }
};

class NotPauseable : public Component {};
}  // namespace

class GameplayObjectsTest : public EngineTest {
 protected:
  GameplayObjectsTest() : objects(createObject("Level").addComponent<GameplayObjects>()) {}
  CapsuleCollider& capsule(Vec3 at, float radius, Vec3 scale = {1, 1, 1}) {
    SceneObject& o = createObject("capsule");
    o.transform().setPosition(at);
    o.transform().setLocalScale(scale);
    auto& c = o.addComponent<CapsuleCollider>();
    c.radius = radius;
    objects.addDynamicCollider(c);
    return c;
  }
  GameplayObjects& objects;
};

TEST_F(GameplayObjectsTest, StaticCirclesExcludeTheirBoundaryAndIgnoreHeight) {
  objects.staticColliders = {{{0, 0, 0}, 3}};
  struct Case {
    Vec3 point;
    float radius;
    bool inside;
  };
  for (const Case& c : std::vector<Case>{{{4.9f, 50, 0}, 2, true},  // height does not count
                                         {{5, 0, 0}, 2, false},     // exactly on the sum of the radii
                                         {{0, 0, -3.5f}, 0.4f, false},
                                         {{0, 0, -3.5f}, 0.6f, true}})
    EXPECT_EQ(objects.pointIsInsideStaticCollider(c.point, c.radius), c.inside)
        << c.point.x << " " << c.point.z << " r " << c.radius;
}

TEST_F(GameplayObjectsTest, SegmentCheckIsInclusiveAndNeedsBothTests) {
  objects.staticColliders = {{{0, 0, 4}, 2}};
  // The segment along X at z = 0 passes 4 from the centre: touching exactly with radius 2.
  EXPECT_TRUE(objects.lineSegmentIsInsideStaticCollider({-5, 7, 0}, {5, 0, 0}, 2));
  EXPECT_FALSE(objects.lineSegmentIsInsideStaticCollider({-5, 0, 0}, {5, 0, 0}, 1.9f));
  // Near the infinite line but beyond the segment's reach: the midpoint test rules it out.
  EXPECT_FALSE(objects.lineSegmentIsInsideStaticCollider({20, 0, 4}, {30, 0, 4}, 1));
  EXPECT_TRUE(objects.lineSegmentIsInsideStaticCollider({1, 0, 4}, {11, 0, 4}, 0));
}

TEST_F(GameplayObjectsTest, PushesThroughAChainOfCirclesOrGivesThePointBack) {
  objects.staticColliders = {{{0, 0, 0}, 2}};
  bool collision = true;
  Vec3 out = objects.tryToPushPointOutOfCollider({1, 3, 0}, 1, collision);
  EXPECT_FALSE(collision);
  EXPECT_NEAR(out.x, 3.5f, 1e-5f) << "0.5 beyond the inflated circle";
  EXPECT_EQ(out.y, 0) << "the push works in the ground plane";

  // Pushed out of the first circle past the centre of a second, and out of that one.
  objects.staticColliders = {{{0, 0, 0}, 2}, {{3, 0, 0}, 1}};
  out = objects.tryToPushPointOutOfCollider({1, 0, 0}, 1, collision);
  EXPECT_FALSE(collision);
  EXPECT_NEAR(out.x, 5.5f, 1e-5f);

  // A third circle throws the point back into the second: after three pushes it is still inside, so the point
  // that was given comes back with a collision.
  objects.staticColliders.push_back({{6.2f, 0, 0}, 1});
  out = objects.tryToPushPointOutOfCollider({1, 0, 0}, 1, collision);
  EXPECT_TRUE(collision);
  EXPECT_EQ(out, (Vec3{1, 0, 0}));
}

TEST_F(GameplayObjectsTest, MovingObstaclesAreNotPushedAndCountOnlyWhileLive) {
  CapsuleCollider& c = capsule({10, 4, 0}, 1, {3, 3, 3});  // world radius 3 (the scale counts)
  EXPECT_TRUE(objects.pointIsInsideDynamicCollider({13.5f, 0, 0}, 1));
  EXPECT_FALSE(objects.pointIsInsideDynamicCollider({14.5f, 0, 0}, 1));
  bool collision = true;
  EXPECT_EQ(objects.tryToPushPointOutOfCollider({11, 0, 0}, 1, collision), (Vec3{11, 0, 0}));
  EXPECT_FALSE(collision) << "only static obstacles push";
  EXPECT_TRUE(objects.pointIsInsideCollider({11, 0, 0}, 1));

  c.setEnabled(false);
  EXPECT_FALSE(objects.pointIsInsideDynamicCollider({11, 0, 0}, 1));
  c.setEnabled(true);
  c.object().setActive(false);
  EXPECT_FALSE(objects.pointIsInsideDynamicCollider({11, 0, 0}, 1));
  c.object().setActive(true);
  c.object().destroy();
  frames(1);
  EXPECT_FALSE(objects.pointIsInsideDynamicCollider({11, 0, 0}, 1)) << "a destroyed obstacle is none";
}

TEST_F(GameplayObjectsTest, PausesItsPauseablesInOrderAndLogsEmptyEntries) {
  std::vector<std::string> order;
  auto make = [&](const std::string& name) -> PauseProbe& {
    auto& p = createObject(name).addComponent<PauseProbe>();
    p.order = &order;
    return p;
  };
  PauseProbe& a = make("a");
  PauseProbe& b = make("b");
  PauseProbe& gone = make("gone");
  objects.pauseables = {a, PauseableRef(), gone, b};
  static_assert(!std::is_constructible_v<PauseableRef, NotPauseable&>, "only pauseable components can be held");
  objects.uncontrollableColor = nullptr;
  frames(1);
  EXPECT_TRUE(log.contains("empty entry in pauseables"));
  EXPECT_TRUE(log.contains("uncontrollableColor not set"));
  gone.object().destroy();
  frames(1);
  objects.setPaused(true);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"})) << "empty and destroyed entries are passed over";
  EXPECT_TRUE(a.paused && b.paused);
}
