// Trigger contacts, ray casts and rigid bodies.
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "support/engine_fixture.h"

namespace {
// Keeps contact events as text in the order they arrive, named after the other object. It has to
// sit on the object that carries the collider to hear of its contacts.
class ContactLog : public Component {
 public:
  std::vector<std::string> events;
  void onTriggerEnter(Collider& other) override { events.push_back("enter " + other.object().name()); }
  void onTriggerExit(Collider& other) override { events.push_back("exit " + other.object().name()); }
};
}  // namespace

class PhysicsTest : public EngineTest {
 protected:
  // The object is returned without a body, so each test decides for itself whether contacts can
  // come about.
  SceneObject& sphere(const std::string& name, Vec3 at, float radius, bool trigger) {
    SceneObject& o = createObject(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return o;
  }
  PhysicsWorld& physics() { return scene().service<PhysicsWorld>(); }
};

TEST_F(PhysicsTest, TriggerContactsNeedABodyAndReportBothSides) {
  SceneObject& zone = sphere("zone", {0, 0, 0}, 1, true);
  ContactLog& zoneLog = zone.addComponent<ContactLog>();
  // The radii add up to 1.5, and the test steps across that distance: 5 is apart, 1.4 is inside
  // and 1.6 is outside again.
  SceneObject& plane = sphere("plane", {5, 0, 0}, 0.5f, false);
  ContactLog& planeLog = plane.addComponent<ContactLog>();
  SceneObject& rock = sphere("rock", {0.5f, 0, 0}, 0.5f, false);  // no body on either: no contact
  (void)rock;
  // Kinematic, so the body moves only where the test puts it and gravity does not shift the
  // distances.
  plane.addComponent<Rigidbody>().isKinematic = true;
  frames(1);
  EXPECT_TRUE(zoneLog.events.empty());
  plane.transform().setPosition({1.4f, 0, 0});
  frames(1);
  EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter plane"}));
  EXPECT_EQ(planeLog.events, (std::vector<std::string>{"enter zone"}));
  frames(2);
  EXPECT_EQ(zoneLog.events.size(), 1u) << "staying inside reports nothing more";
  plane.transform().setPosition({1.6f, 0, 0});
  frames(1);
  EXPECT_EQ(zoneLog.events.back(), "exit plane");
  // Moving back in logs a second enter. The destruction that follows must not add an exit, so this
  // enter stays the last entry.
  plane.transform().setPosition({0, 0, 0});
  frames(1);
  plane.destroy();
  frames(2);
  EXPECT_EQ(zoneLog.events.back(), "enter plane") << "a destroyed collider drops its contact silently";
}

// Many colliders scattered and moving: the contacts are those of a test of every pair, told in the order of the
// colliders' creation whatever their positions (the broad phase must not change who hears what first).
TEST_F(PhysicsTest, ScatteredCollidersMeetAsEveryPairTestedInCreationOrder) {
  std::vector<SceneObject*> objects;
  std::vector<ContactLog*> logs;
  Random random(7);
  for (int i = 0; i < 60; ++i) {
    Vec3 at{random.range(-10.0f, 10.0f), random.range(-1.0f, 1.0f), random.range(-10.0f, 10.0f)};
    // Multiples of 3 are triggers and even numbers get a body, so the four combinations all occur:
    // 0 has both, 1 neither, 2 just a body and 3 just the trigger.
    SceneObject& o = sphere("s" + std::to_string(i), at, random.range(0.3f, 1.5f), i % 3 == 0);
    if (i % 2 == 0) o.addComponent<Rigidbody>().isKinematic = true;
    logs.push_back(&o.addComponent<ContactLog>());
    objects.push_back(&o);
  }
  // For each log, how many events earlier frames have already checked, so that the order test
  // below looks at the newest frame alone.
  std::vector<size_t> told(logs.size(), 0);
  for (int frame = 0; frame < 20; ++frame) {
    for (size_t i = 0; i < objects.size(); i += 2)  // the bodies drift right, past the others
      objects[i]->transform().setPosition(objects[i]->transform().position() + Vec3{0.7f, 0, 0});
    frames(1);
    // Who is inside whom now, by every pair, against what the contacts told (enters minus exits).
    for (size_t i = 0; i < objects.size(); ++i) {
      for (size_t j = 0; j < objects.size(); ++j) {
        if (i == j) continue;
        auto* a = objects[i]->getComponent<SphereCollider>();
        auto* b = objects[j]->getComponent<SphereCollider>();
        // The trigger and the body may sit on either side of the pair or on the same one. What
        // counts is one of each, plus overlapping shapes.
        bool pair = (a->isTrigger || b->isTrigger) && (a->attachedRigidbody() || b->attachedRigidbody()) &&
                    PhysicsWorld::overlaps(a->worldShape(), b->worldShape());
        // Counted over the whole history, so an enter told twice gives 2 and a forgotten exit
        // leaves 1. As i and j run over both orders, the logs of both partners are checked.
        int inside = 0;
        for (const std::string& e : logs[i]->events)
          if (e == "enter " + objects[j]->name()) ++inside;
          else if (e == "exit " + objects[j]->name()) --inside;
        ASSERT_EQ(inside, pair ? 1 : 0) << objects[i]->name() << " and " << objects[j]->name() << ", frame " << frame;
      }
    }
    // In one frame a collider hears of those it meets in their creation order.
    for (size_t i = 0; i < logs.size(); ++i) {
      // Starts below 0 so that object 0 may come first.
      int last = -1;
      for (size_t k = told[i]; k < logs[i]->events.size(); ++k) {
        const std::string& e = logs[i]->events[k];
        if (e.rfind("enter s", 0) != 0) continue;
        // The prefix is seven characters long, so enter s12 yields 12, which is also the place in
        // the order of creation.
        int other = std::stoi(e.substr(7));
        EXPECT_GT(other, last) << objects[i]->name() << ", frame " << frame;
        last = other;
      }
      told[i] = logs[i]->events.size();
    }
  }
}

TEST_F(PhysicsTest, ScaledCapsuleOverlapsAlongItsAxis) {
  SceneObject& zone = sphere("zone", {0, 0, 0}, 0.5f, true);
  ContactLog& log = zone.addComponent<ContactLog>();
  SceneObject& wing = createObject("wing");
  auto& capsule = wing.addComponent<CapsuleCollider>();
  capsule.radius = 0.25f;
  capsule.height = 2;
  capsule.direction = 0;  // along X
  wing.addComponent<Rigidbody>().isKinematic = true;
  // Two units long and lying along X, the capsule reaches from 1.2 to 3.2, clear of the zone's
  // edge at 0.5.
  wing.transform().setPosition({2.2f, 0, 0});
  frames(1);
  EXPECT_TRUE(log.events.empty());
  wing.transform().setLocalScale({2, 1, 1});  // now reaches from 0.45 to 3.95 along X... minus its rounded ends
  frames(1);
  // Doubling X makes it 4 long. Its core then starts at 0.45, and the rounded end of radius 0.25
  // reaches 0.2, inside the zone.
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter wing"}));
}

TEST_F(PhysicsTest, RaycastsRespectLayersAndTriggers) {
  SceneObject& near = sphere("near trigger", {0, 0, 5}, 1, true);
  near.setLayer(layers::triggers);
  SceneObject& far = sphere("far obstacle", {0, 0, 10}, 1, false);
  far.setLayer(layers::obstacles);
  SceneObject& box = createObject("box");
  box.transform().setPosition({0, 0, 20});
  box.addComponent<BoxCollider>().size = {4, 4, 2};
  frames(1);
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  // The mask lets every layer through, so it is the false for triggers that skips the nearer
  // sphere.
  ASSERT_TRUE(physics().raycast(ray, 100, allLayers, false, hit));
  EXPECT_EQ(hit.collider->object().name(), "far obstacle");
  // Distances run to the surface, not the centre: 10 - 1 = 9 for the sphere, and 20 - 1 = 19 for
  // the box, which is 2 deep.
  EXPECT_NEAR(hit.distance, 9, 1e-4);
  ASSERT_TRUE(physics().raycast(ray, 100, allLayers, true, hit));
  EXPECT_EQ(hit.collider->object().name(), "near trigger");
  ASSERT_TRUE(physics().raycast(ray, 100, ~layerBit(layers::obstacles), false, hit));
  EXPECT_EQ(hit.collider->object().name(), "box");
  EXPECT_NEAR(hit.distance, 19, 1e-4);
  // The normal points back at the ray, out of the face that was hit.
  EXPECT_NEAR(hit.normal.z, -1, 1e-5);
  EXPECT_FALSE(physics().raycast(ray, 8, allLayers, false, hit)) << "beyond the distance";
  EXPECT_EQ(physics().raycastAll(ray, 100, allLayers, true).size(), 3u);
}

TEST_F(PhysicsTest, BodiesFallAndTakeForcesInFixedSteps) {
  SceneObject& o = createObject("wreck");
  Rigidbody& body = o.addComponent<Rigidbody>();
  body.addForce({0, 700, 0});  // a plain force acts for one physics step of 0.02 s
  // The tiny extra keeps rounding from leaving the clock just short of the physics step at 0.02 s.
  seconds(0.02 + 1e-6);
  // At a mass of 1 that one step gives (700 - 9.81) * 0.02, about 13.8. Had the force stayed on
  // for longer, the speed would be a multiple of that.
  EXPECT_NEAR(body.velocity.y, (700 - 9.81f) * 0.02f, 1e-3);
  Vec3 before = o.transform().position();
  body.addForce({10, 0, 0}, ForceMode::impulse);
  // An impulse changes the velocity inside the call, with no step in between.
  EXPECT_FLOAT_EQ(body.velocity.x, 10);
  seconds(2);
  // Ten units a second for two seconds makes about 20; the check for 19 leaves room for whole
  // steps and rounding.
  EXPECT_GT(o.transform().position().x, before.x + 19);
  // The upward speed of 13.8 loses 9.81 * 2 = 19.6 in that time, so the body is falling by now.
  EXPECT_LT(body.velocity.y, 0) << "gravity wins after the push";
  body.addTorque({0, 1, 0}, ForceMode::impulse);
  Quat r0 = o.transform().rotation();
  seconds(0.5);
  EXPECT_GT(math::angle(r0, o.transform().rotation()), 10);
}
