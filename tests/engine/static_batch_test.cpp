// Static batching merges scenery by material and keeps every triangle where it was in the world.
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batch.h"
#include "support/engine_fixture.h"
#include "support/test_meshes.h"

namespace {

// Builds small scenes of mesh pieces under one root and finds the renderers that draw them after
// combining.
class StaticBatchTest : public EngineTest {
 protected:
  // Position and scale are local to the parent. The mesh is shared between pieces, so a test that
  // needs different mesh settings must pass its own copy.
  MeshRenderer& add(Transform* parent, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials,
                    Vec3 position = {0, 0, 0}, Vec3 scale = {1, 1, 1}) {
    SceneObject& o = createObject("piece", parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.sharedMaterials = std::move(materials);
    return r;
  }
  // The merged renderers under a root, by material.
  std::map<const Material*, MeshRenderer*> batches(SceneObject& root) {
    // Merged originals are disabled, so skipping disabled renderers leaves the batches. The map
    // holds one renderer per material: a second enabled one with the same material would replace
    // the first.
    std::map<const Material*, MeshRenderer*> out;
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>())
      if (r->enabled()) out[r->sharedMaterial().get()] = r;
    return out;
  }
  // Shader and colour are the same for both, so pieces are kept apart by which material they use,
  // not by how it looks.
  std::shared_ptr<Material> stone = Material::create(shaders::lit, Color::white(), "stone");
  std::shared_ptr<Material> grass = Material::create(shaders::lit, Color::white(), "grass");
};

// World-space corners of every triangle a renderer draws, each triangle with its facing.
std::vector<std::pair<std::vector<Vec3>, Vec3>> worldTriangles(const MeshRenderer& r) {
  std::vector<std::pair<std::vector<Vec3>, Vec3>> out;
  const Mat4& m = r.transform().localToWorldMatrix();
  for (const auto& list : r.mesh->submeshes)
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
      std::vector<Vec3> p;
      for (int k = 0; k < 3; ++k) p.push_back(math::transformPoint(m, r.mesh->vertices[list[i + k]]));
      // The direction follows the winding, so a mirroring matrix turns it over: an upward tile
      // scaled by -1 in x gives a downward facing here unless its indices were reversed.
      Vec3 facing = math::normalized(glm::cross(p[1] - p[0], p[2] - p[0]));
      out.push_back({p, facing});
    }
  return out;
}

TEST_F(StaticBatchTest, MergesByMaterialKeepingWorldPlacesAndFacings) {
  SceneObject& root = createObject("map");
  // Place and scale of the root both enter the result: the tile at local x 3 has its origin at
  // world x 10 + 2 × 3 = 16.
  root.transform().setPosition({10, 0, 0});
  root.transform().setLocalScale({2, 2, 2});
  auto tile = flatQuad(1, 1);
  MeshRenderer& a = add(&root.transform(), tile, {stone}, {0, 0, 0});
  MeshRenderer& b = add(&root.transform(), tile, {stone}, {3, 0, 0}, {-1, 1, 1});  // mirrored
  MeshRenderer& c = add(&root.transform(), tile, {grass}, {0, 0, 3});
  // Taken before combining, so the merge cannot influence what it is compared with. The first
  // tile's triangles come before the second's, and the loop below compares by index, so the batch
  // has to keep that order.
  auto expected = worldTriangles(a);
  auto fromB = worldTriangles(b);
  expected.insert(expected.end(), fromB.begin(), fromB.end());

  StaticBatch::Result result = StaticBatch::combine(root);
  // The grass tile counts although it is the only one of its material: a single piece is batched
  // too.
  EXPECT_EQ(result.renderersMerged, 3);
  EXPECT_EQ(result.batches, 2);
  EXPECT_FALSE(a.enabled());
  EXPECT_FALSE(c.enabled());
  auto merged = batches(root);
  ASSERT_EQ(merged.size(), 2u);
  auto actual = worldTriangles(*merged[stone.get()]);
  ASSERT_EQ(actual.size(), expected.size());
  auto same = [](Vec3 p, Vec3 q) { return math::distance(p, q) < 1e-4f; };
  for (size_t i = 0; i < actual.size(); ++i) {
    const auto& [corners, facing] = actual[i];
    const auto& want = expected[i].first;
    EXPECT_TRUE(same(corners[0], want[0]));
    // Reversing a triangle's winding swaps two corners, so the last two may come in either order
    // while the first stays in place.
    EXPECT_TRUE((same(corners[1], want[1]) && same(corners[2], want[2])) ||
                (same(corners[1], want[2]) && same(corners[2], want[1])));
    // Every triangle faces up, the mirrored tile's too: its winding was turned round as it was merged, as the
    // renderer turns it round when it draws the mirrored original.
    EXPECT_NEAR(facing.y, 1, 1e-4f);
  }
  EXPECT_EQ(merged[grass.get()]->mesh->triangleCount(), 2u);

  // The merged pieces move with their root.
  root.transform().setPosition({20, 0, 0});
  // Moving the root from x 10 to x 20 must shift the batch by exactly 10, which holds only if its
  // vertices follow the root's transform.
  EXPECT_NEAR(worldTriangles(*merged[stone.get()])[0].first[0].x, actual[0].first[0].x + 10, 1e-4f);
}

TEST_F(StaticBatchTest, LeavesAloneWhatMustStaySeparate) {
  SceneObject& root = createObject("map");
  auto tile = flatQuad(1, 1);
  auto glass = Material::create(shaders::transparent, Color::white(), "glass");
  MeshRenderer& blended = add(&root.transform(), tile, {glass});
  // A copy, because marking the shared tile as dynamic would keep every other piece out of the
  // batch as well.
  auto moving = std::make_shared<Mesh>(*tile);
  moving->dynamic = true;
  MeshRenderer& dynamicOne = add(&root.transform(), moving, {stone});
  SceneObject& keep = createObject("kept apart", &root.transform());
  // The marker sits on the parent of the excluded piece, so it has to work for renderers further
  // down.
  keep.addComponent<StaticBatch::Exclude>();
  MeshRenderer& excluded = add(&keep.transform(), tile, {stone});
  MeshRenderer& twoPass = add(&root.transform(), tile, {stone, grass});  // the second material is an extra pass
  MeshRenderer& plain = add(&root.transform(), tile, {stone});
  MeshRenderer& hidden = add(&root.transform(), tile, {stone});
  hidden.object().setActive(false);

  StaticBatch::Result result = StaticBatch::combine(root);
  // Only the plain piece is left; the hidden one has the same mesh and material but is inactive.
  EXPECT_EQ(result.renderersMerged, 1);
  for (MeshRenderer* r : {&blended, &dynamicOne, &excluded, &twoPass}) EXPECT_TRUE(r->enabled());
  EXPECT_FALSE(plain.enabled());

  // Batching again finds nothing new: a batch is never merged into another.
  EXPECT_EQ(StaticBatch::combine(root).renderersMerged, 0);
}

TEST_F(StaticBatchTest, AsAComponentItMergesWhenTheSceneStarts) {
  SceneObject& root = createObject("map");
  auto tile = flatQuad(1, 1);
  for (int i = 0; i < 5; ++i) add(&root.transform(), tile, {stone}, {i * 3.0f, 0, 0});
  auto& batch = root.addComponent<StaticBatch>();
  frames(1);
  EXPECT_EQ(batch.result.renderersMerged, 5);
  int drawn = 0;
  // Adds up booleans, so it counts the renderers that would draw: the five originals are off and
  // one batch remains.
  for (Renderer* r : scene().service<RenderWorld>().renderers()) drawn += r->isActiveAndEnabled();
  EXPECT_EQ(drawn, 1);
}

}  // namespace
