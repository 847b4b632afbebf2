// Probes report colliders of their layers; airplane triggers fire once and recover in unpaused time.
#include "engine/physics/collider.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "level/airplane_trigger.h"
#include "level/layer_probe.h"
#include "level/non_airplane_trigger.h"
#include "support/engine_fixture.h"

namespace {
// Keeps enters and exits in one list, in the order they arrive, so a test can compare the whole
// sequence and notice a report that came twice.
class ProbeLog : public Component, public LayerProbe::Callback {
 public:
  std::vector<std::string> events;
  void onProbeEnter(LayerProbe&, Collider& other) override { events.push_back("enter " + other.object().name()); }
  void onProbeExit(LayerProbe&, Collider& other) override { events.push_back("exit " + other.object().name()); }
};
}  // namespace

class LayerProbeTest : public EngineTest {
 protected:
  LayerProbeTest() {
    // The probe is a trigger sphere of radius 1 at the origin, with a kinematic body so that
    // physics does not move it. It listens to the obstacles layer alone.
    SceneObject& o = createObject("probe");
    auto& sphere = o.addComponent<SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 1;
    o.addComponent<Rigidbody>().isKinematic = true;
    probe = &o.addComponent<LayerProbe>();
    probe->layerMask = layerBit(layers::obstacles);
    probe->keepListOfObjectsInside = true;
    listener = &createObject("listener").addComponent<ProbeLog>();
    probe->registerCallback(*listener);
    // Were the second registration to count, the listener would write "enter rock" twice and the
    // comparison of the whole list would fail.
    probe->registerCallback(*listener);  // once only
    // Hears enters only, so this list stays as it is when something leaves.
    probe->probeEnterEvent.addListener([this](SceneObject& o) { events.push_back("event " + o.name()); });
  }
  SceneObject& solid(const std::string& name, int layer, Vec3 at) {
    SceneObject& o = createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(at);
    // A solid sphere of radius 0.5 overlaps the probe while its centre is nearer than 1.5 to the
    // origin.
    o.addComponent<SphereCollider>().radius = 0.5f;
    return o;
  }
  LayerProbe* probe = nullptr;
  ProbeLog* listener = nullptr;
  std::vector<std::string> events;
};

TEST_F(LayerProbeTest, ReportsOnlyItsLayersToListenersAndEvents) {
  SceneObject& rock = solid("rock", layers::obstacles, {0.5f, 0, 0});
  // Lies as deep in the probe as the rock, on the other side, so only its layer can keep it out of
  // the reports.
  solid("balloon", layers::triggers, {-0.5f, 0, 0});
  frames(1);
  EXPECT_EQ(listener->events, (std::vector<std::string>{"enter rock"}));
  EXPECT_EQ(events, (std::vector<std::string>{"event rock"}));
  ASSERT_EQ(probe->objectsInside().size(), 1u);
  EXPECT_EQ(probe->objectsInside()[0].get(), &rock);
  rock.transform().setPosition({5, 0, 0});
  frames(1);
  EXPECT_EQ(listener->events.back(), "exit rock");
  EXPECT_TRUE(probe->objectsInside().empty());
}

TEST_F(LayerProbeTest, ADisabledProbeReportsNothing) {
  // Switched off before the rock appears, so there is no earlier contact whose exit could be
  // reported.
  probe->setEnabled(false);
  solid("rock", layers::obstacles, {0.5f, 0, 0});
  frames(2);
  EXPECT_TRUE(listener->events.empty());
}

class AirplaneTriggerTest : public EngineTest {};

TEST_F(AirplaneTriggerTest, FiresOnceAndRecoversAfterItsDelayOfUnpausedTime) {
  SceneObject& o = createObject("balloon");
  auto& trigger = o.addComponent<AirplaneTrigger>();
  auto& nonAirplane = o.addComponent<NonAirplaneTrigger>();
  int fired = 0;
  trigger.triggerEvent.addListener([&] { ++fired; });
  seconds(10);
  // Fires the AirplaneTrigger on the same object, which is then used up for direct calls as well.
  EXPECT_TRUE(nonAirplane.trigger());
  EXPECT_FALSE(trigger.trigger()) << "unavailable until it recovers";
  EXPECT_EQ(fired, 1);
  double firedAt = trigger.lastTrigger;
  // Unpaused time since firing is 1 + 0.9 = 1.9 s at the first check and 2.1 s at the second, on
  // either side of the 2 s delay. The clock itself runs on through the pause, hence the 7.1 s
  // below.
  seconds(1);
  trigger.setPaused(true);
  seconds(5);
  trigger.setPaused(false);
  seconds(0.9);
  EXPECT_FALSE(trigger.available);
  seconds(0.2);
  EXPECT_TRUE(trigger.available) << "fired at 10 with a 2 s delay and paused 5 s: back at 17";
  EXPECT_NEAR(engine.clock().time() - firedAt, 7.1, 0.05);
  o.setActive(false);
  // The trigger has recovered by now, so the refusal comes from the inactive object alone.
  EXPECT_FALSE(trigger.trigger());
}

class RaycastTest : public EngineTest {};

TEST_F(RaycastTest, PlaneHitAnswersBehindTheOriginButNotWhenParallel) {
  Plane ground({0, 1, 0}, Vec3{0, 0, 0});
  EXPECT_FALSE(Raycast({0, 5, 0}, {1, 0, 0}, 100).planeHit(ground));
  // From height 5 the ray falls one unit for each unit of z and meets the ground at z = 5. The
  // next ray climbs at the same rate, so its line meets the ground 5 units behind the origin, at z
  // = -5.
  auto ahead = Raycast({0, 5, 0}, {0, -1, 1}, 100).planeHit(ground);
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->z, 5, 1e-5f);
  auto behind = Raycast({0, 5, 0}, {0, 1, 1}, 100).planeHit(ground);
  ASSERT_TRUE(behind);
  EXPECT_NEAR(behind->z, -5, 1e-5f);
  EXPECT_FALSE(Raycast({0, 0, 0}, {0, -1, 1}, 100).planeHit(ground)) << "a ray starting on the plane";
}

TEST_F(RaycastTest, HitsTheNearestColliderOfItsMaskCountingTriggersOnlyWhenAsked) {
  auto sphere = [&](const std::string& name, float z, bool trigger, int layer) {
    SceneObject& o = createObject(name);
    o.setLayer(layer);
    o.transform().setPosition({0, 0, z});
    auto& c = o.addComponent<SphereCollider>();
    c.isTrigger = trigger;
    c.radius = 1;
  };
  sphere("trigger", 5, true, layers::triggers);
  sphere("wall", 10, false, layers::obstacles);
  frames(1);
  // The direction has length 2, yet the hit must lie on the wall's near surface, at 10 - 1 = 9.
  Raycast ray({0, 0, 0}, {0, 0, 2}, 100);
  auto hit = ray.hit(scene());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "wall");
  EXPECT_NEAR(hit->point.z, 9, 1e-4f);
  ray.hitTriggers = true;
  // The trigger's surface at z = 4 is nearer than the wall's, so it wins as soon as triggers
  // count, until the mask below leaves out its layer.
  EXPECT_EQ(ray.hit(scene())->collider->object().name(), "trigger");
  ray.layerMask = layerBit(layers::obstacles);
  EXPECT_EQ(ray.hit(scene())->collider->object().name(), "wall");
  // The wall's centre is at 10 and its surface at 9, both beyond a reach of 8.
  ray.maxDistance = 8;
  EXPECT_FALSE(ray.hit(scene()));
}
