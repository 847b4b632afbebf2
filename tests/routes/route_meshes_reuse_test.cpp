// The ribbon and the tube keep the parts of their meshes whose inputs did not change since the last build: the
// result must be exactly what a fresh build of the same path gives, whatever the path did in between (grew,
// had its tail dragged, shrank, changed its seams).
#include <gtest/gtest.h>

#include <random>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "routes/cylinder_line_renderer.h"
#include "routes/free_path_renderer_mesh_generator.h"
#include "routes/multilist.h"

namespace {
// A sequence of routes as drawing makes them: points appended, the tail dragged at the cap, take-off and landing
// parts swapped in and out, the route cut short.
std::vector<Multilist> drawingSequence() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> wobble(-1, 1);
  auto drawn = std::make_shared<PointList>();
  auto takeoff = std::make_shared<PointList>(PointList{{-6, 0, 0}, {-5, 1, 0}, {-4, 2, 0}, {-3, 3, 0}, {-2, 4, 0}, {-1, 5, 0}, {0, 5, 0}});
  auto landing = std::make_shared<PointList>(PointList{{60, 5, 3}, {61, 4, 3}, {62, 3, 3}, {63, 2, 3}, {64, 1, 3}, {65, 0, 3}, {66, 0, 3}});
  std::vector<Multilist> out;
  Vec3 p{0, 5, 0};
  for (int step = 0; step < 160; ++step) {
    auto copy = std::make_shared<PointList>(*drawn);  // each route owns its snapshot of the drawn part
    if (step % 37 == 20) {
      copy->resize(copy->size() / 2);  // pulled back
      *drawn = *copy;
    } else if (drawn->size() < 60) {
      p += Vec3{1 + wobble(random) * 0.3f, 0, wobble(random)};
      drawn->push_back(p);
      copy->push_back(p);
    } else {
      (*drawn)[drawn->size() - 1] += Vec3{wobble(random), 0, wobble(random)};  // the tail follows the finger
      *copy = *drawn;
    }
    Multilist route;
    route.blendIndicies = 6;
    if (step % 3 != 0) route.add(takeoff);
    route.add(copy);
    if (step % 5 == 1) route.add(landing);
    out.push_back(route);
  }
  return out;
}
}  // namespace

TEST(RouteMeshReuseTest, TheRibbonIsExactlyAFreshBuildOfEveryRoute) {
  FreePathRendererMeshGenerator kept;
  int compared = 0;
  for (const Multilist& route : drawingSequence()) {
    kept.setPoints(route);
    const Mesh& mesh = *kept.generateMesh();
    FreePathRendererMeshGenerator fresh;
    fresh.setPoints(route);
    const Mesh& expected = *fresh.generateMesh();
    ASSERT_EQ(mesh.vertices, expected.vertices) << "route " << compared;
    ASSERT_EQ(mesh.normals, expected.normals) << "route " << compared;
    ASSERT_EQ(mesh.triangles(0), expected.triangles(0)) << "route " << compared;
    ++compared;
  }
}

TEST(RouteMeshReuseTest, TheTubeIsExactlyAFreshBuildOfEveryRoute) {
  Engine engine;
  auto& kept = engine.scene().createObject("kept").addComponent<CylinderLineRenderer>();
  int compared = 0;
  for (const Multilist& route : drawingSequence()) {
    std::vector<Vec3> line = route.toArray();
    std::shared_ptr<Mesh> mesh = kept.meshForLine(line);
    CylinderLineRenderer fresh;  // has built nothing yet
    std::shared_ptr<Mesh> expected = fresh.meshForLine(line);
    ASSERT_EQ(mesh == nullptr, expected == nullptr);
    if (!mesh) continue;
    ASSERT_EQ(mesh->vertices, expected->vertices) << "route " << compared;
    ASSERT_EQ(mesh->triangles(0), expected->triangles(0)) << "route " << compared;
    ++compared;
  }
  EXPECT_GT(compared, 100);
  kept.radius = 2;  // a new circle rebuilds every ring
  std::vector<Vec3> line = drawingSequence().back().toArray();
  std::shared_ptr<Mesh> wider = kept.meshForLine(line);
  EXPECT_NEAR(math::distance(wider->vertices[8], line[1]), 2, 1e-4f);
}
