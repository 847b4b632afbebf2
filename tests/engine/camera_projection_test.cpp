// A camera projects through where it is and how it is set now: one that projected before each change answers
// exactly as a fresh camera set up the same way.
#include <functional>

#include "engine/render/camera.h"
#include "support/engine_fixture.h"

class CameraProjectionTest : public EngineTest {
 protected:
  Camera& makeCamera(const char* name) {
    SceneObject& o = createObject(name);
    o.transform().setPosition({3, 40, -30});
    o.transform().setEulerAngles({50, 10, 0});
    return o.addComponent<Camera>();
  }
};

TEST_F(CameraProjectionTest, EveryChangeReachesTheNextProjection) {
  Camera& used = makeCamera("used");
  const Vec3 point{5, 0, 8};
  struct Change {
    const char* what;
    std::function<void(Camera&)> apply;
  };
  const Change changes[] = {
      {"moved", [](Camera& c) { c.transform().setPosition({-4, 35, -20}); }},
      {"turned", [](Camera& c) { c.transform().setEulerAngles({60, -15, 0}); }},
      {"field of view", [](Camera& c) { c.fieldOfView = 35; }},
  };
  std::vector<const Change*> applied;
  for (const Change& change : changes) {
    used.worldToScreenPoint(point);  // projected before the change
    change.apply(used);
    applied.push_back(&change);
    SceneObject& o = createObject("fresh");
    Camera& fresh = o.addComponent<Camera>();
    o.transform().setPosition({3, 40, -30});
    o.transform().setEulerAngles({50, 10, 0});
    for (const Change* c : applied) c->apply(fresh);
    EXPECT_EQ(used.worldToScreenPoint(point), fresh.worldToScreenPoint(point)) << change.what;
    o.destroy();
  }
  Vec3 before = used.worldToViewportPoint(point);
  engine.device().setScreenSize(720, 1280);
  EXPECT_NE(used.worldToViewportPoint(point).x, before.x) << "another screen shape";
}
