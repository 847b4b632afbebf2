// Parenting and cached world values.
#include "support/engine_fixture.h"

// Checks that world values are worked out through the chain of parents and stay right when a
// parent moves, an object changes parent or an ancestor is inactive. Several steps read a value
// before changing the hierarchy, so that a stale cached result would show up in the next read.
class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldValuesFollowParentsAndStayCachedCorrectly) {
  SceneObject& parent = createObject("parent");
  SceneObject& child = createObject("child", &parent.transform());
  child.transform().setLocalPosition({0, 0, 2});
  parent.transform().setPosition({1, 0, 0});
  parent.transform().setRotation(math::euler(0, 90, 0));
  parent.transform().setLocalScale({2, 2, 2});
  Vec3 p = child.transform().position();
  // Local z 2 is doubled to 4, turned by 90 degrees about y onto +x, then moved by 1: 5.
  EXPECT_NEAR(p.x, 5, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  parent.transform().setPosition({0, 0, 0});  // the child's cache must notice
  EXPECT_NEAR(child.transform().position().x, 4, 1e-5);
  EXPECT_NEAR(child.transform().lossyScale().x, 2, 1e-6);
  Vec3 back = child.transform().inverseTransformPoint(child.transform().position());
  EXPECT_NEAR(back.z, 0, 1e-5);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceWhenAsked) {
  SceneObject& a = createObject("a");
  SceneObject& b = createObject("b");
  SceneObject& item = createObject("item");
  a.transform().setPosition({10, 0, 0});
  b.transform().setPosition({0, 5, 0});
  b.transform().setRotation(math::euler(0, 45, 0));
  item.transform().setPosition({1, 2, 3});
  item.transform().setParent(&b.transform());
  Vec3 p = item.transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  item.transform().setParent(&a.transform(), false);
  // With false the local values are kept instead, so the item jumps; the new parent is neither
  // turned nor scaled, so x is just 10 plus the local x.
  EXPECT_NEAR(item.transform().position().x, 10 + item.transform().localPosition().x, 1e-5);
  b.transform().setParent(&item.transform());
  // At this point b hangs under item and item under a.
  a.transform().setParent(&b.transform());  // would make a cycle: refused
  EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivatesInHierarchy) {
  SceneObject& hidden = createObject("hidden");
  hidden.setActive(false);
  SceneObject& item = createObject("item");
  item.transform().setParent(&hidden.transform());
  // An object's own flag is untouched by its parent's, which is why it becomes active again once
  // detached.
  EXPECT_TRUE(item.activeSelf());
  EXPECT_FALSE(item.activeInHierarchy());
  item.transform().setParent(nullptr);
  EXPECT_TRUE(item.activeInHierarchy());
}
