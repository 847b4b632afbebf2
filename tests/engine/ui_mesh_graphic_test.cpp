// A 3-D mesh shown in the interface: faces turned away are left out, the rest drawn far to near, lit, and the
// mesh rebuilt when it changes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/mesh.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

class UiMeshGraphicTest : public EngineTest {
 protected:
  UiMeshGraphicTest() {
    engine.device().setScreenSize(800, 600);
    RectTransform& r = createUIObject(scene(), "mesh", &canvas.rectTransform());
    r.setSizeDelta({100, 100});
    graphic = &r.object().addComponent<MeshGraphic>();
    graphic->sourceMesh = mesh;
  }

  // Two triangles facing the viewer (clockwise on the screen), the nearer one given first, and one facing away.
  void fillMesh() {
    mesh->vertices = {{0, 0, 0.4f}, {0, 0.5f, 0.4f}, {0.5f, 0, 0.4f},   // far, clockwise: front
                      {0, 0, -0.4f}, {0.5f, 0, -0.4f}, {0, 0.5f, -0.4f},  // near, counter-clockwise: back
                      {0, 0, 0}, {0, -0.5f, 0}, {-0.5f, 0, 0}};          // middle, clockwise seen (front)
    mesh->setTriangles({6, 7, 8, 3, 4, 5, 0, 1, 2});
  }

  Canvas& canvas = createCanvas(scene(), "canvas", {800, 600});
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  MeshGraphic* graphic = nullptr;
};

TEST_F(UiMeshGraphicTest, FacesTurnedAwayAreLeftOutAndTheRestDrawFarToNear) {
  fillMesh();
  graphic->setColor(Color{0, 1, 0, 1});
  const UIMesh& out = graphic->mesh();
  ASSERT_EQ(out.parts().size(), 1u);
  const UIMeshPart& part = out.parts()[0];
  ASSERT_EQ(part.indices.size(), 6u) << "the counter-clockwise face is culled";
  // Mesh units scale to the rectangle's smaller side (100): the far face's corner (0, 50) comes first.
  EXPECT_NEAR(part.vertices[1].position.y, 50, 1e-3f);
  EXPECT_NEAR(part.vertices[4].position.y, -50, 1e-3f) << "the nearer face is drawn last";
  for (const UIVertex& v : part.vertices) {
    EXPECT_EQ(v.color.r, 0);
    EXPECT_GT(v.color.g, graphic->ambient - 1e-3f) << "lit, at least by the ambient share";
    EXPECT_LE(v.color.g, 1);
  }
}

TEST_F(UiMeshGraphicTest, TurningTheMeshChangesWhichFacesShowAndAChangedMeshIsBuiltAgain) {
  fillMesh();
  graphic->viewRotation = math::angleAxis(180, {0, 1, 0});  // seen from behind
  EXPECT_EQ(graphic->mesh().parts()[0].indices.size(), 3u) << "only the once-hidden face shows";
  int builds = graphic->rebuildCount();
  graphic->mesh();
  EXPECT_EQ(graphic->rebuildCount(), builds) << "nothing changed";
  mesh->vertices[0].x = -0.25f;
  mesh->markChanged();
  graphic->mesh();
  EXPECT_EQ(graphic->rebuildCount(), builds + 1);
}
