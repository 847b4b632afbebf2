// The ribbon and the tube that show a route while it is drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "support/vector_expect.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "routes/cylinder_line_renderer.h"
#include "routes/free_path_renderer.h"
#include "routes/programming_error.h"
#include "support/engine_fixture.h"

namespace {
// The points move into a new list that the Multilist shares, so paths from separate calls have no
// storage in common.
Multilist pathOf(std::vector<Vec3> points) { return Multilist(std::make_shared<PointList>(std::move(points))); }

using Corner = FreePathRendererMeshGenerator::Corner;
}  // namespace

// Each segment has four vertices of its own, in the order start left, start right, end left, end
// right. Neighbouring segments therefore hold the joint twice: vertices 2 and 3 end the first
// segment, 4 and 5 start the second, at the same places.
TEST(RibbonMeshTest, AStraightPathWidensTowardsItsEndAndSharesTheMiddleVertices) {
  FreePathRendererMeshGenerator generator;
  generator.setPoints(pathOf({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}));
  const auto& v = generator.vertexBuffer;
  // Along +Z the left side is −X; half-widths 0.8 then 1.0, joined at 0.9.
  EXPECT_TRUE(near(v[0], {-0.8f, 0, 0}));
  EXPECT_TRUE(near(v[1], {0.8f, 0, 0}));
  // The first segment alone would end at 0.8 and the second start at 1.0; the joint takes the
  // average, 0.9, so the edge has no step.
  EXPECT_TRUE(near(v[2], {-0.9f, 0, 5}));
  EXPECT_TRUE(near(v[3], {0.9f, 0, 5}));
  EXPECT_TRUE(near(v[4], v[2]));
  EXPECT_TRUE(near(v[5], v[3]));
  EXPECT_TRUE(near(v[6], {-1, 0, 10}));
  EXPECT_TRUE(near(v[7], {1, 0, 10}));
  std::vector<uint32_t> firstTwelve(generator.indexBuffer.begin(), generator.indexBuffer.begin() + 12);
  // Each segment adds two triangles, 0 3 1 and 0 2 3, shifted by four vertices per segment: the
  // second gives 4 7 5 and 4 6 7.
  EXPECT_EQ(firstTwelve, (std::vector<uint32_t>{0, 3, 1, 0, 2, 3, 4, 7, 5, 4, 6, 7}));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(generator.normalBuffer[static_cast<size_t>(i)], math::up);
  // Two segments use eight vertices. The buffer is longer, and its unused rest stays zero.
  EXPECT_EQ(generator.normalBuffer[8], (Vec3{0, 0, 0}));
  EXPECT_TRUE(near(generator.cornerPosition(1, Corner::endRight), {1, 0, 10}));
  // cornerPosition works from one segment's own width, so it gives 0.8 here although the joined
  // vertex 2 lies at 0.9.
  EXPECT_TRUE(near(generator.cornerPosition(0, Corner::endLeft), {-0.8f, 0, 5})) << "before joining";
  // Four vertices a segment, with the end left corner third: 4 · 3 + 2 = 14.
  EXPECT_EQ(FreePathRendererMeshGenerator::cornerVertexIndex(3, Corner::endLeft), 14);
  // The casts make values outside the four corners; both functions must throw rather than compute
  // an index or a position from them.
  EXPECT_THROW(generator.cornerPosition(0, static_cast<Corner>(4)), ProgrammingError);
  try {
    FreePathRendererMeshGenerator::cornerVertexIndex(0, static_cast<Corner>(-1));
    ADD_FAILURE();
  } catch (const ProgrammingError& e) {
    EXPECT_STREQ(e.what(), "Unknown corner");
  }
}

TEST(RibbonMeshTest, HalfWidthsOverTheLastSegments) {
  std::vector<Vec3> points;
  for (int i = 0; i < 8; ++i) points.push_back({static_cast<float>(i) * 2, 0, 0});
  FreePathRendererMeshGenerator generator;
  generator.setPoints(pathOf(points));
  // Eight points make seven segments. Counting back from the end, the half-width falls by 0.2 a
  // segment, 1.0, 0.8, 0.6, 0.4, and then stays at 0.4 up to the start.
  const float expected[7] = {0.4f, 0.4f, 0.4f, 0.4f, 0.6f, 0.8f, 1.0f};
  // The corner lies straight across from the segment's start point, so its distance from that
  // point is the half-width.
  for (int s = 0; s < 7; ++s)
    EXPECT_NEAR(glm::length(generator.cornerPosition(s, Corner::startLeft) - points[static_cast<size_t>(s)]),
                expected[s], 1e-5) << s;
  // Along +X the left side is +Z.
  EXPECT_GT(generator.cornerPosition(0, Corner::startLeft).z, 0);
}

TEST(RibbonMeshTest, ARightAngleNarrowsTheJoint) {
  FreePathRendererMeshGenerator generator;
  // The path runs on for four more segments after the one that follows the turn, so both segments
  // at the turn are clear of the widening end and have the same half-width.
  generator.setPoints(pathOf({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {20, 0, 10}, {30, 0, 10}, {40, 0, 10}, {50, 0, 10}}));
  Vec3 turn{0, 0, 10};
  // Both segments at the turn have half-width 0.4; their corners average to 0.4·√½ from the point.
  Vec3 left = generator.vertexBuffer[2], right = generator.vertexBuffer[3];
  EXPECT_NEAR(glm::length(left - turn), 0.4f * std::sqrt(0.5f), 1e-5);
  EXPECT_NEAR(glm::length(right - turn), 0.4f * std::sqrt(0.5f), 1e-5);
  // The left corners are (-0.4, 0, 0) from the segment along +Z and (0, 0, 0.4) from the one along
  // +X. Their average is (-0.2, 0, 0.2), about 0.283 long, so the ribbon gets thinner at the turn.
  EXPECT_TRUE(near(left, turn + Vec3{-0.2f, 0, 0.2f}));
  EXPECT_TRUE(near(generator.vertexBuffer[4], left));
}

TEST(RibbonMeshTest, AShorterPathLeavesNoStaleTriangles) {
  FreePathRendererMeshGenerator generator;
  std::vector<Vec3> longPath;
  for (int i = 0; i < 50; ++i) longPath.push_back({0, 0, static_cast<float>(i)});
  generator.setPoints(pathOf(longPath));
  auto mesh = generator.generateMesh();
  // The mesh takes the whole buffers, with room for 1000 segments at four vertices and six indices
  // each. The 49 segments of this path fill just 196 vertices and 294 indices.
  EXPECT_EQ(mesh->vertices.size(), 4000u);
  EXPECT_EQ(mesh->triangles(0).size(), 6000u);
  // Kept to show that the next build writes into the same memory instead of allocating again.
  const Vec3* storage = mesh->vertices.data();

  generator.setPoints(pathOf({{5, 0, 0}, {5, 0, 1}, {5, 0, 2}}));
  EXPECT_EQ(generator.generateMesh(), mesh) << "the same mesh, reused";
  EXPECT_EQ(mesh->vertices.data(), storage) << "and its storage";
  const auto& triangles = mesh->triangles(0);
  // Two segments use 12 indices. The sizes do not shrink, so the indices left over from the long
  // path must be zeroed; a triangle 0 0 0 has no area and draws nothing.
  for (size_t i = 12; i < triangles.size(); ++i) ASSERT_EQ(triangles[i], 0u) << i;
  for (size_t i = 8; i < mesh->vertices.size(); ++i) ASSERT_EQ(mesh->vertices[i], (Vec3{0, 0, 0})) << i;
  EXPECT_EQ(mesh->normals.size(), 4000u);

  generator.setPoints(pathOf({{5, 0, 0}}));
  generator.generateMesh();
  for (uint32_t index : mesh->triangles(0)) ASSERT_EQ(index, 0u) << "fewer than 2 points: an empty ribbon";
  // The vertices are checked without a generateMesh in between: setPoints itself clears what the
  // previous path left.
  generator.setPoints(Multilist());
  for (const Vec3& vertex : generator.vertexBuffer) ASSERT_EQ(vertex, (Vec3{0, 0, 0}));
}

TEST(RibbonMeshTest, APathBeyondTheBuffersGrowsThemInsteadOfOverrunning) {
  std::vector<Vec3> points;
  // 1200 points need 1199 segments, more than the 1000 the buffers start with.
  for (int i = 0; i < 1200; ++i) points.push_back({static_cast<float>(i), 0, 0});
  FreePathRendererMeshGenerator generator;
  generator.setPoints(pathOf(points));
  ASSERT_EQ(generator.vertexBuffer.size(), 4u * 1199);
  // Vertex 3 of the last segment is its end right corner: along +X the right side is -Z, and the
  // half-width at the end is 1.
  EXPECT_TRUE(near(generator.vertexBuffer[4 * 1198 + 3], {1199, 0, -1}));
  // A segment's sixth index names its fourth vertex, so the last segment's must be 4 · 1198 + 3;
  // this shows that the indices grew along with the vertices.
  EXPECT_EQ(generator.indexBuffer[6 * 1198 + 5], 4u * 1198 + 3);
}

TEST(RibbonMeshTest, TheRibbonFollowsABlendedMultilist) {
  auto takeoff = std::make_shared<PointList>(PointList{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
  auto drawn = std::make_shared<PointList>(PointList{{0, 0, 3}, {0, 0, 4}});
  Multilist path(takeoff);
  path.add(drawn);
  FreePathRendererMeshGenerator generator;
  generator.setPoints(path);
  // Three points and two points make four segments, so the path's last point is at the end of
  // segment 3, with its left corner at 4 · 3 + 2.
  EXPECT_TRUE(near(generator.vertexBuffer[4 * 3 + 2], {-1, 0, 4}));
  // The Multilist holds the list itself and not a copy, so the path grows without another add. The
  // vertices follow at the next setPoints, which now has a fifth segment to fill.
  drawn->push_back({0, 0, 5});
  generator.setPoints(path);
  EXPECT_TRUE(near(generator.vertexBuffer[4 * 4 + 2], {-1, 0, 5})) << "the shared part's new point shows through";
}

class RouteRendererTest : public EngineTest {};

TEST_F(RouteRendererTest, FreePathRendererShowsHidesAndSwitchesMaterials) {
  SceneObject& o = createObject("ribbon");
  MeshRenderer& renderer = o.addComponent<MeshRenderer>();
  FreePathRenderer& ribbon = o.addComponent<FreePathRenderer>();
  ribbon.meshRenderer = renderer;
  ribbon.normalColor = Material::create(shaders::unlit, Color::white(), "route");
  ribbon.warningColor = Material::create(shaders::unlit, Color(1, 0, 0), "route warning");
  // Switched off beforehand, so that finding it enabled below proves drawPath switches it on.
  renderer.setEnabled(false);
  ribbon.drawPath(pathOf({{0, 0, 0}, {0, 0, 5}}));
  EXPECT_TRUE(renderer.enabled());
  ASSERT_EQ(renderer.mesh, ribbon.generator.generatedMesh);
  // Clearing hides the ribbon by disabling its renderer. The tube further down behaves
  // differently: it takes the mesh away.
  ribbon.clearPath();
  EXPECT_FALSE(renderer.enabled());
  EXPECT_EQ(renderer.mesh, ribbon.generator.generatedMesh) << "the mesh stays";
  ribbon.setWarningColor(true);
  EXPECT_EQ(renderer.sharedMaterial(), ribbon.warningColor);
  ribbon.setWarningColor(false);
  EXPECT_EQ(renderer.sharedMaterial(), ribbon.normalColor);
}

// The angle is the heading of the path in degrees, 0 along +Z and 90 along +X. An inner point
// takes the heading halfway between its two segments, which lets a single ring serve both.
TEST(TubeMeshTest, RingsStandUprightAcrossTheDirectionOfTravel) {
  auto ringAngle = [](std::vector<Vec3> points, int index) {
    return CylinderLineRenderer::AngleOfCircle{points, index}.value();
  };
  EXPECT_NEAR(ringAngle({{0, 0, 0}, {5, 0, 0}}, 0), 90, 1e-3);
  EXPECT_NEAR(ringAngle({{0, 0, 0}, {5, 0, 0}}, 1), 90, 1e-3);
  EXPECT_NEAR(ringAngle({{0, 0, 0}, {0, 0, 5}}, 0), 0, 1e-3);
  EXPECT_NEAR(ringAngle({{0, 0, 5}, {0, 0, 0}}, 1), -180, 1e-3) << "along −Z: a half turn, the same circle";
  std::vector<Vec3> bend{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  EXPECT_NEAR(ringAngle(bend, 0), 90, 1e-3) << "the end rings face along their segment";
  EXPECT_NEAR(ringAngle(bend, 1), 45, 1e-3) << "the bend is bisected";
  EXPECT_NEAR(ringAngle(bend, 2), 0, 1e-3);
  // An index one past either end gives a made-up point that carries the end segment on by its own
  // length: (0, 0, 0) minus the step (10, 0, 0), and (10, 0, 10) plus the step (0, 0, 10). With
  // these the end rings have a neighbour on each side.
  EXPECT_TRUE(near(CylinderLineRenderer::AngleOfCircle::GuidePointAtIndex{bend, -1}.value(), {-10, 0, 0}));
  EXPECT_TRUE(near(CylinderLineRenderer::AngleOfCircle::GuidePointAtIndex{bend, 3}.value(), {10, 0, 20}));
}

TEST(TubeMeshTest, SubdivisionWithOneStepGivesThePointsBack) {
  std::vector<Vec3> points{{0, 0, 0}, {4, 0, 0}, {8, 0, 3}, {8, 1, 9}};
  std::vector<Vec3> out;
  CylinderLineRenderer::SubdividePath{points, 1, 0.3f}.into(out);
  EXPECT_EQ(out, points);
  std::vector<Vec3> line{{0, 0, 0}, {4, 0, 0}, {8, 0, 0}};
  // `out` still holds the four points from before; into() replaces them. Two steps for each of
  // three points give six, and the last point appears twice because no segment follows it.
  CylinderLineRenderer::SubdividePath{line, 2, 0.3f}.into(out);
  ASSERT_EQ(out.size(), 6u);
  const float xs[6] = {0, 2.5f, 4, 6.5f, 8, 8};
  for (int j = 0; j < 6; ++j) EXPECT_TRUE(near(out[static_cast<size_t>(j)], {xs[j], 0, 0}));
  std::vector<Vec3> two{{0, 0, 0}, {1, 0, 0}};
  // A path of two points comes back unchanged, however many steps are asked for.
  CylinderLineRenderer::SubdividePath{two, 4, 0.3f}.into(out);
  EXPECT_EQ(out, two);
}

TEST_F(RouteRendererTest, TheTubeJoinsRingsAroundEveryPoint) {
  SceneObject& o = createObject("tube");
  MeshRenderer& renderer = o.addComponent<MeshRenderer>();
  CylinderLineRenderer& tube = o.addComponent<CylinderLineRenderer>();
  tube.meshRenderer = renderer;
  tube.radius = 2;
  std::vector<Vec3> straight{{0, 0, 0}, {10, 0, 0}};
  tube.drawLine(straight);
  ASSERT_TRUE(renderer.mesh);
  const Mesh& mesh = *renderer.mesh;
  ASSERT_EQ(mesh.vertices.size(), 16u);
  for (int k = 0; k < 8; ++k) {
    // Eight vertices a ring, 45° apart. The tube runs along +X, so its rings lie in the YZ plane:
    // k = 0 is the top, (0, 2, 0), and k = 2 is at (0, 0, -2).
    float phi = 2 * math::pi / 8 * k;
    EXPECT_TRUE(near(mesh.vertices[static_cast<size_t>(k)], {0, 2 * std::cos(phi), -2 * std::sin(phi)}));
    EXPECT_TRUE(near(mesh.vertices[static_cast<size_t>(8 + k)], {10, 2 * std::cos(phi), -2 * std::sin(phi)}));
  }
  const auto& triangles = mesh.triangles(0);
  ASSERT_EQ(triangles.size(), 48u) << "8 quads";
  // Quad k joins the rings with the triangles k, 8 + k, k + 1 and k + 1, 8 + k, 9 + k.
  EXPECT_EQ(std::vector<uint32_t>(triangles.begin(), triangles.begin() + 6), (std::vector<uint32_t>{0, 8, 1, 1, 8, 9}));
  // For k = 7 the next vertex wraps round to 0 in the first ring and 8 in the second; without that
  // the tube would have a slit along its length.
  EXPECT_EQ(std::vector<uint32_t>(triangles.end() - 6, triangles.end()), (std::vector<uint32_t>{7, 15, 0, 0, 15, 8}))
      << "the last quad closes the ring";
  EXPECT_TRUE(mesh.normals.empty());
  EXPECT_EQ(tube.originalPoints, straight);
  // With the component's default settings no points are put in between, so the drawn points equal
  // the given ones.
  EXPECT_EQ(tube.points, straight);

  // At a right-angle bend the middle ring stands at 45°.
  tube.drawLine(std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  ASSERT_EQ(renderer.mesh->vertices.size(), 24u);
  float c = 2 * std::sqrt(0.5f);
  // At φ = 90° the height part, 2 · cos φ, is zero and the full radius lies sideways: (0, 0, -2)
  // on a tube along +X, (2, 0, 0) along +Z, and halfway between them (1.41, 0, -1.41).
  EXPECT_TRUE(near(renderer.mesh->vertices[8 + 2], Vec3{10, 0, 0} + Vec3{c, 0, -c})) << "φ = 90° lies across the bend";
  EXPECT_TRUE(near(renderer.mesh->vertices[16 + 2], Vec3{10, 0, 10} + Vec3{2, 0, 0})) << "the last ring faces along +Z";
  EXPECT_EQ(renderer.mesh->triangles(0).size(), 96u);

  // Shorter again: no triangles or vertices left from the longer tube, in the same mesh.
  std::shared_ptr<Mesh> reused = renderer.mesh;
  tube.drawLine(straight);
  EXPECT_EQ(renderer.mesh, reused);
  // Unlike the ribbon, the tube shrinks its vertex and index lists to fit, so there is no zeroed
  // rest.
  EXPECT_EQ(renderer.mesh->vertices.size(), 16u);
  EXPECT_EQ(renderer.mesh->triangles(0).size(), 48u);

  tube.drawLine(std::vector<Vec3>{{1, 1, 1}});
  EXPECT_EQ(renderer.mesh, nullptr) << "fewer than 2 points: no tube";
  // Drawn again first, so that clearPath has a mesh to remove.
  tube.drawLine(straight);
  tube.clearPath();
  EXPECT_EQ(renderer.mesh, nullptr);
}

TEST_F(RouteRendererTest, TubeMaterialsSwitchBack) {
  SceneObject& o = createObject("tube");
  MeshRenderer& renderer = o.addComponent<MeshRenderer>();
  CylinderLineRenderer& tube = o.addComponent<CylinderLineRenderer>();
  tube.meshRenderer = renderer;
  tube.normalMaterial = Material::create(shaders::lit, Color::white());
  tube.warningMaterial = Material::create(shaders::lit, Color(1, 0, 0));
  tube.setWarningColor(true);
  EXPECT_EQ(renderer.sharedMaterial(), tube.warningMaterial);
  tube.setWarningColor(false);
  EXPECT_EQ(renderer.sharedMaterial(), tube.normalMaterial);
}
