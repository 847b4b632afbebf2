// The component lifecycle, activation and deferred destruction.
#include <memory>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {
using Journal = std::vector<std::string>;

// Records every hook it receives into a journal that outlives the engine (the scene's teardown reports too).
class Probe : public Component {
 public:
  // The journal is shared, not borrowed, because hooks still write to it while the scene is torn
  // down, possibly after the test's own pointer is gone.
  explicit Probe(std::shared_ptr<Journal> journal, std::string tag = "") : journal_(std::move(journal)), tag_(std::move(tag)) {}
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  // Without a tag the bare hook name is logged; with tag a an update becomes a:update, which lets
  // several probes share one journal.
  void note(const std::string& what) { journal_->push_back(tag_.empty() ? what : tag_ + ":" + what); }
  std::shared_ptr<Journal> journal_;
  std::string tag_;
};
}  // namespace

// These cases drive objects through frames and compare the whole journal with an exact list, so an
// extra hook fails a test just as a missing or misplaced one does. Where only the later part
// matters, the journal is cleared first.
class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, HooksRunInOrderOverAComponentsLife) {
  auto journal = std::make_shared<Journal>();
  Journal& j = *journal;
  SceneObject& o = createObject();
  o.addComponent<Probe>(journal);
  EXPECT_EQ(j, (Journal{"create", "enable"}));  // at once on an active object
  // Start is held back until the first frame and comes once, ahead of that frame's update. The
  // second frame adds just update and late.
  frames(2);
  EXPECT_EQ(j, (Journal{"create", "enable", "start", "update", "late", "update", "late"}));
  j.clear();
  o.destroy();
  EXPECT_TRUE(j.empty()) << "destruction waits for the end of the frame";
  // An object marked for destruction still gets its update and late update in that frame. Disable
  // comes before destroy, so a component can undo what it did on enable first.
  frames(1);
  EXPECT_EQ(j, (Journal{"update", "late", "disable", "destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesItsComponentsWhenActivated) {
  auto journal = std::make_shared<Journal>();
  Journal& j = *journal;
  SceneObject& parent = createObject("parent");
  SceneObject& child = createObject("child", &parent.transform());
  // The parent is switched off before the probe is added, so even onCreate is withheld. The
  // child's own flag was not touched; it is inactive through its parent.
  parent.setActive(false);
  child.addComponent<Probe>(journal);
  frames(1);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.setActive(true);
  // Create and enable run inside setActive itself, before any frame. Start still waits for the
  // next frame, as it does on an object that was active from the outset.
  EXPECT_EQ(j, (Journal{"create", "enable"}));
  frames(1);
  EXPECT_EQ(j, (Journal{"create", "enable", "start", "update", "late"}));
}

TEST_F(LifecycleTest, DeactivationDisablesStepsAndReactivationDoesNotStartAgain) {
  auto journal = std::make_shared<Journal>();
  Journal& j = *journal;
  SceneObject& o = createObject();
  o.addComponent<Probe>(journal);
  frames(1);
  j.clear();
  // The disable hook runs once, at the switch, and the two frames that follow add nothing.
  o.setActive(false);
  frames(2);
  EXPECT_EQ(j, (Journal{"disable"}));
  o.setActive(true);
  frames(1);
  // There is no second start, because the component already had its own in the first frame. Work
  // that must be redone after a reactivation belongs in onEnable.
  EXPECT_EQ(j, (Journal{"disable", "enable", "update", "late"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStepsAndStartsOnlyWhenEnabled) {
  auto journal = std::make_shared<Journal>();
  Journal& j = *journal;
  SceneObject& o = createObject();
  Probe& p = o.addComponent<Probe>(journal);
  // The probe was created and enabled on being added, and is switched off before its first frame.
  // Its start is therefore still owed and arrives after the second enable, in the first frame that
  // steps it.
  p.setEnabled(false);
  frames(2);
  EXPECT_EQ(j, (Journal{"create", "enable", "disable"}));
  p.setEnabled(true);
  frames(1);
  EXPECT_EQ(j, (Journal{"create", "enable", "disable", "enable", "start", "update", "late"}));
}

TEST_F(LifecycleTest, DestroyedObjectsAndComponentsReadAsNone) {
  auto journal = std::make_shared<Journal>();
  SceneObject& parent = createObject("parent");
  SceneObject& child = createObject("child", &parent.transform());
  Probe& probe = child.addComponent<Probe>(journal);
  Ref<SceneObject> parentRef(parent), childRef(child);
  Ref<Probe> probeRef(probe);
  // Only the parent is destroyed here; the child and its probe must follow through the hierarchy.
  parent.destroy();
  EXPECT_TRUE(parentRef && childRef && probeRef) << "still alive until the frame ends";
  frames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_EQ(scene().objectCount(), 0u);
  // A new object reusing the slot does not revive old references.
  SceneObject& fresh = createObject("fresh");
  EXPECT_FALSE(parentRef);
  EXPECT_TRUE(Ref<SceneObject>(fresh));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  auto journal = std::make_shared<Journal>();
  Journal& j = *journal;
  SceneObject& o = createObject();
  Probe& a = o.addComponent<Probe>(journal, "a");
  o.addComponent<Probe>(journal, "b");
  frames(1);
  j.clear();
  a.destroy();
  frames(1);
  // Updates run across both components before the first late update, so the order is not a whole
  // turn for a and then one for b. The destruction of a follows once both passes are done, and b
  // goes on alone in the next frame.
  EXPECT_EQ(j, (Journal{"a:update", "b:update", "a:late", "b:late", "a:disable", "a:destroy"}));
  j.clear();
  frames(1);
  EXPECT_EQ(j, (Journal{"b:update", "b:late"}));
  EXPECT_EQ(o.getComponents<Probe>().size(), 1u);
}

namespace {
class Steady : public Component {};  // keeps the empty hooks
// It declares no hook itself, so a check that looked no further than this class would take it for
// one with nothing to step.
class Stepped : public Probe {       // its base's hooks are its own
 public:
  using Probe::Probe;
};
}  // namespace

TEST_F(LifecycleTest, LookupsByKindFollowTheComponentsAsTheyComeAndGo) {
  auto journal = std::make_shared<Journal>();
  SceneObject& o = createObject();
  EXPECT_EQ(o.getComponent<Probe>(), nullptr);
  Steady& steady = o.addComponent<Steady>();
  EXPECT_EQ(o.getComponent<Steady>(), &steady);
  EXPECT_EQ(o.getComponent<Probe>(), nullptr) << "asked before, answered anew after a component joins";
  Stepped& first = o.addComponent<Stepped>(journal, "first");
  Probe& second = o.addComponent<Probe>(journal, "second");
  EXPECT_EQ(o.getComponent<Probe>(), &first) << "a kind finds its subclasses, the first one added";
  // Every component is a Component, so the first one added wins, and that is steady.
  EXPECT_EQ(o.getComponent<Component>(), &steady);
  // Lookups follow actual removal, not the request: first is still found until the frame ends, and
  // then second takes its place.
  first.destroy();
  EXPECT_EQ(o.getComponent<Probe>(), &first) << "until the frame ends";
  frames(1);
  EXPECT_EQ(o.getComponent<Probe>(), &second);
  EXPECT_EQ(o.getComponent<Stepped>(), nullptr);
  // A subclass that has its hooks from its base is stepped like it, in the order components were added.
  journal->clear();
  o.addComponent<Stepped>(journal, "third");
  frames(1);
  // Second was started in an earlier frame, so only third has a start to run, and that comes
  // before the updates of both. After it second leads in each pass, since it was added before
  // third.
  EXPECT_EQ(*journal, (Journal{"third:create", "third:enable", "third:start", "second:update", "third:update",
                               "second:late", "third:late"}));
}

TEST_F(LifecycleTest, TemplatesBuildWholeSubtreesBeforeWaking) {
  auto journal = std::make_shared<Journal>();
  Journal& j = *journal;
  // No object can have -1 children, so a create hook that did not run is told apart from one that
  // saw none.
  int childrenSeenAtCreate = -1;
  class Counter : public Component {
   public:
    explicit Counter(int* seen) : seen_(seen) {}
    // Reports the child count at the moment of waking. Counter is added before the wing exists, so
    // it reads 1 only if hooks wait until the recipe has finished building.
    void onCreate() override { *seen_ = object().transform().childCount(); }
    int* seen_;
  };
  // The recipe captures the journal and the counter by reference, so both must outlive the last
  // instantiate call. It builds into the root it is handed, and runs again for each copy.
  Template recipe("plane", [&](SceneObject& root) {
    root.addComponent<Counter>(&childrenSeenAtCreate);
    root.addComponent<Probe>(journal);
    SceneObject& wing = root.scene().createObject("wing", &root.transform());
    wing.transform().setLocalPosition({1, 0, 0});
  });
  SceneObject& parent = createObject("parent");
  parent.transform().setPosition({10, 0, 0});
  // The position is meant in world space: under a parent at x = 10 the copy still stands at x = 5,
  // not 15. The wing, one unit along the copy's own X, ends up at z = 5 - 1 = 4.
  SceneObject& copy = scene().instantiate(recipe, Vec3{5, 0, 5}, math::euler(0, 90, 0), &parent.transform());
  EXPECT_EQ(childrenSeenAtCreate, 1);
  EXPECT_EQ(j, (Journal{"create", "enable"}));
  EXPECT_EQ(copy.name(), "plane");
  EXPECT_NEAR(copy.transform().position().x, 5, 1e-5);
  Vec3 wing = copy.transform().child(0)->position();
  EXPECT_NEAR(wing.x, 5, 1e-4);  // +X turned by 90 degrees of yaw points to -Z
  EXPECT_NEAR(wing.z, 4, 1e-4);
  SceneObject& second = scene().instantiate(recipe);
  EXPECT_NE(&second, &copy);
  // The second copy has one wing of its own; 2 would mean that both copies had built into the same
  // root.
  EXPECT_EQ(second.transform().childCount(), 1);
}

TEST_F(LifecycleTest, LookupsByKindAndTagSkipInactiveObjects) {
  auto journal = std::make_shared<Journal>();
  SceneObject& root = createObject("root");
  SceneObject& a = createObject("a", &root.transform());
  SceneObject& b = createObject("b", &a.transform());
  Probe& deep = b.addComponent<Probe>(journal);
  b.setTag("Target");
  EXPECT_EQ(root.getComponentInChildren<Probe>(), &deep);
  // The search towards the parents begins with the object itself, so b finds its own probe.
  EXPECT_EQ(b.getComponentInParent<Probe>(), &deep);
  EXPECT_EQ(scene().findObjectOfType<Probe>(), &deep);
  EXPECT_EQ(scene().findWithTag("Target"), &b);
  // Switching off a hides b as well, although b's own flag stays on. Lookups go by the state in
  // the hierarchy, and the extra true argument is what brings inactive objects back in.
  a.setActive(false);
  EXPECT_EQ(root.getComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root.getComponentInChildren<Probe>(true), &deep);
  EXPECT_EQ(scene().findObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(scene().findWithTag("Target"), nullptr);
  EXPECT_EQ(scene().findObjectsOfType<Probe>(true).size(), 1u);
}

TEST_F(LifecycleTest, SceneLoadHappensAtTheEndOfTheFrameWithItsArgumentsAndSharedAssetsSurvive) {
  // The counter is held by the engine and not by a scene, so it reads 1 after A and 2 after B. A
  // fresh one for each scene would stop at 1.
  struct Counter : SharedAsset {
    int loads = 0;
  };
  auto journal = std::make_shared<Journal>();
  Journal& j = *journal;
  engine.registerScene("A", [&](Scene& s) {
    engine.shared<Counter>().loads++;
    s.createObject("in A").addComponent<Probe>(journal, "A");
  });
  std::string handedToB;
  engine.registerScene("B", [&](Scene& s) {
    engine.shared<Counter>().loads++;
    // The argument comes back as a pointer that is null when none of this type was handed over, so
    // handedToB stays untouched in that case.
    if (const std::string* arg = s.args().get<std::string>()) handedToB = *arg;
    s.createObject("in B").addComponent<Probe>(journal, "B");
  });
  engine.loadSceneNow("A");
  EXPECT_TRUE(scene().args().empty());
  frames(1);
  j.clear();
  // The switch is only requested here: scene() is still A, and A is stepped for one more frame
  // before it gives way.
  engine.loadScene("B", SceneArgs::of(std::string("from A")));
  EXPECT_EQ(scene().name(), "A");
  frames(1);
  EXPECT_EQ(scene().name(), "B");
  EXPECT_EQ(handedToB, "from A");
  EXPECT_EQ(scene().args().get<int>(), nullptr) << "another kind reads as none";
  // A is fully torn down before B is built, so the two never overlap. B has no start yet, because
  // it was built after this frame's steps had run.
  EXPECT_EQ(j, (Journal{"A:update", "A:late", "A:disable", "A:destroy", "B:create", "B:enable"}));
  EXPECT_EQ(engine.shared<Counter>().loads, 2);

  // A reload of the scene with what it was loaded with builds it the same.
  handedToB.clear();
  // The arguments belong to the very scene this load replaces, so they have to survive its
  // teardown. Since handedToB was cleared, the text can only come from the second build.
  engine.loadScene(scene().name(), scene().args());
  frames(1);
  EXPECT_EQ(handedToB, "from A");
  // An unknown name is refused at the call with false, and the log names it.
  EXPECT_FALSE(engine.loadScene("nowhere"));
  EXPECT_TRUE(log.contains("nowhere"));
}
