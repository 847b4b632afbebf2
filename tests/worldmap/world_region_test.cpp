// A region's outline along its outer edge, its centre and distance over the tiles it has, the star row's layout,
// the choice of the region under the screen centre and the region panel's difficulty colours and its pill.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/camera_fixture.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "progress/localizations_handler.h"
#include "routes/hex_tile.h"
#include "worldmap/region_select.h"
#include "worldmap/ui_region_panel.h"
#include "worldmap/ui_region_stars.h"
#include "worldmap/world_region.h"

// Checks region geometry and selection on small regions made of single tiles, with no map scene.
// region() places bare tile objects at grid points and registers them in the region's tile list,
// which the outline, centre and distance are worked out from. A second fixture further down builds
// a star row and panels by hand. The expected values come from the hexagon's own measures or from
// arithmetic on slot widths, so they hold for whatever size a tile has.
class WorldRegionTest : public EngineTest {
 protected:
  WorldRegion& region(const std::vector<GridPoint>& points, Vec3 offset = {0, 0, 0}) {
    SceneObject& root = createObject("Region");
    auto& r = root.addComponent<WorldRegion>();
    for (GridPoint p : points) {
      SceneObject& tile = createObject("Tile", &root.transform());
      // The tile stands at its grid point plus the offset; the default offset of zero keeps it
      // exactly on the grid.
      tile.transform().setPosition(p.worldPoint() + offset);
      auto& hex = tile.addComponent<HexTile>();
      r.tiles.emplace_back(hex);
    }
    // Set here to a known width because the mesh test calculates with 1.5.
    r.borderWidth = 1.5f;
    return r;
  }
};

TEST_F(WorldRegionTest, AnIsolatedTileIsOutlinedOnAllSixSidesWithNormalsFromItsMiddle) {
  WorldRegion& r = region({{3, 2}});
  std::vector<WorldRegion::Edge> edges = r.calculateEdges();
  ASSERT_EQ(edges.size(), 6u);
  Vec3 middle = GridPoint(3, 2).worldPoint();
  for (const WorldRegion::Edge& e : edges) {
    for (const WorldRegion::Vertex* v : {&e.start, &e.end}) {
      // In a regular hexagon the distance from the middle to a corner equals the side length, so
      // this needs no constant of its own.
      EXPECT_NEAR(math::distance(v->position, middle), GridPoint::sideLength(), 1e-3f) << "a corner";
      expectNear(v->normal, math::normalized(v->position - middle), 1e-4f, "from the middle to the corner");
    }
  }
  // Each side faces the neighbour across it.
  GridPoint p(3, 2);
  for (Direction d : DirectionMethods::allDirections()) {
    WorldRegion::Edge e = r.edgeForDirection(p, d);
    // The middle of an edge, seen from the tile's middle, must point the same way as the neighbour
    // in that direction. This ties each direction to its own side, which the count of six does
    // not.
    Vec3 side = (e.start.position + e.end.position) * 0.5f - middle;
    Vec3 towards = p.pointInDirection(d).worldPoint() - middle;
    EXPECT_NEAR(math::angle(side, towards), 0, 0.1f);
  }
  Mesh mesh = r.generateMesh();
  // Six sides with two triangles each give 12 triangles, and 12 times 3 is 36. Vertices and
  // indices are equal in number.
  EXPECT_EQ(mesh.vertices.size(), 36u);
  EXPECT_EQ(mesh.triangles(0).size(), 36u);
  for (size_t i = 0; i < mesh.uv.size(); ++i) {
    // Measures how far a vertex lies beyond the hexagon's corners. At u 0 it is on the outline; at
    // u 1 it is the full 1.5 further out.
    float out = math::distance(mesh.vertices[i], middle) - GridPoint::sideLength();
    EXPECT_NEAR(out, mesh.uv[i].x * 1.5f, 1e-3f) << "u runs across the ribbon's width";
  }
}

TEST_F(WorldRegionTest, TwoNeighboursShareNoEdgeAndTurnFromTheirCommonMiddle) {
  GridPoint a(3, 2), b = a.pointInDirection(Direction::south);
  WorldRegion& r = region({a, b});
  std::vector<WorldRegion::Edge> edges = r.calculateEdges();
  // Two single tiles have 12 sides; the common one counts once for each tile and drops out twice,
  // leaving 10.
  ASSERT_EQ(edges.size(), 10u);
  // The middle of the common side, halfway between the two tiles' middles.
  Vec3 shared = (a.worldPoint() + b.worldPoint()) * 0.5f;
  int fromShared = 0;
  for (const WorldRegion::Edge& e : edges)
    for (const WorldRegion::Vertex* v : {&e.start, &e.end})
      if (math::angle(v->normal, v->position - shared) < 0.01f) ++fromShared;
  EXPECT_EQ(fromShared, 4) << "the two corners where the outline passes from one tile to the other, on both edges";
}

TEST_F(WorldRegionTest, CentreAndDistanceSkipTilesThatAreGone) {
  WorldRegion& r = region({{0, 0}, {4, 0}});
  // The empty reference comes first, so code that reads the first tile without checking it would
  // fail at once.
  r.tiles.insert(r.tiles.begin(), Ref<HexTile>());  // a tile removed from the map
  // The average of the two tiles that exist; counting the empty entry as a third would pull the
  // centre towards the origin.
  Vec3 expected = (GridPoint(0, 0).worldPoint() + GridPoint(4, 0).worldPoint()) * 0.5f;
  expectNear(r.calculateCenterPoint(), expected);
  // The point is 3 units from the second tile and farther from the first, so the nearest tile
  // decides the distance.
  EXPECT_NEAR(r.distanceToRegion(GridPoint(4, 0).worldPoint() + Vec3{3, 0, 0}), 3, 1e-4f);
  WorldRegion& empty = region({});
  EXPECT_TRUE(std::isinf(empty.distanceToRegion({0, 0, 0}))) << "nothing near, never a region to pick";
}

TEST_F(WorldRegionTest, TheRegionUnderTheScreenCentreIsSelectedAndShowsItsBorder) {
  WorldRegion& left = region({{0, 0}});
  WorldRegion& right = region({{6, 0}});
  // region() adds no renderer, so the regions get one here before their borders are shown and
  // hidden.
  for (WorldRegion* r : {&left, &right}) r->object().addComponent<MeshRenderer>();
  SceneObject& cam = createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  // 60 units above the left region and turned straight down, so the ray through the screen's
  // centre meets the ground on its tile.
  cam.transform().setPositionAndRotation(GridPoint(0, 0).worldPoint() + Vec3{0, 60, 0}, math::euler(90, 0, 0));
  SceneObject& o = createObject("Select");
  auto& select = o.addComponent<RegionSelect>();
  select.regions = {Ref<WorldRegion>(left), Ref<WorldRegion>(right)};
  select.maxRegionDistance = 20;
  struct Observer : RegionSelect::Observer {
    std::vector<WorldRegion*> told;
    void didChangeRegion(WorldRegion* r) override { told.push_back(r); }
  } observer;
  select.observer = &observer;
  frames(2);
  EXPECT_EQ(select.selectedRegion(), &left);
  // The null comes first because the observer is told the starting state before any region has
  // been picked.
  EXPECT_EQ(observer.told, (std::vector<WorldRegion*>{nullptr, &left})) << "once at start, then the change";
  EXPECT_TRUE(left.isBorderVisible());
  EXPECT_FALSE(right.isBorderVisible());

  WorldRegion& twin = region({{0, 0}});
  EXPECT_EQ(select.closestRegion(GridPoint(0, 0).worldPoint(), 20), &left) << "on a tie the earlier one";
  // Placed first in the list, the twin is exactly as far away as the left region and wins by its
  // position.
  select.regions.insert(select.regions.begin(), Ref<WorldRegion>(twin));
  EXPECT_EQ(select.closestRegion(GridPoint(0, 0).worldPoint(), 20), &twin);
  // Takes the twin out again, so the steps below work with the two original regions.
  select.regions.erase(select.regions.begin());
  // Moves the camera along the grid until both regions are beyond the limit of 20 units; the
  // selection must then be cleared and not stay with the last region.
  cam.transform().setPosition(GridPoint(3, 8).worldPoint() + Vec3{0, 60, 0});  // far from both
  frames(1);
  EXPECT_EQ(select.selectedRegion(), nullptr);
  EXPECT_FALSE(left.isBorderVisible());
  cam.transform().setRotation(math::euler(0, 0, 0));  // looking along the ground: the ray never meets it
  EXPECT_EQ(select.regionForScreenPoint({640, 360}), nullptr);
  // The observer is a local of this test, while the selecting component lives on in the fixture's
  // scene. Clearing the pointer keeps it from referring to an object that is gone.
  select.observer = nullptr;
}

// Provides a star row with more slots than the tests use, and positions() to read where the
// visible ones stand.
class RegionPanelTest : public EngineTest {
 protected:
  // The initialiser runs as the fixture is constructed, after its EngineTest base, so the scene
  // already exists when the row is built.
  UIRegionStars& row = [this]() -> UIRegionStars& {
    Canvas& canvas = createCanvas(scene(), "Canvas", {1280, 720});
    RectTransform& rect = createUIObject(scene(), "Stars", &canvas.rectTransform());
    auto& stars = rect.object().addComponent<UIRegionStars>();
    for (int i = 0; i < 20; ++i) {
      RectTransform& slot = createUIObject(scene(), "Star", &rect);
      // Anchored to the left edge, so a slot's x is counted from the start of the row, as the
      // expected numbers assume.
      slot.setAnchors({0, 0.5f}, {0, 0.5f});
      slot.object().addComponent<Image>();
      stars.stars.emplace_back(slot.object().addComponent<UIRegionStar>());
    }
    return stars;
  }();
  std::vector<float> positions() {
    std::vector<float> x;
    // Hidden slots are skipped, so the number of positions is also the number of slots on show.
    for (const Ref<UIRegionStar>& s : row.stars)
      if (s->object().activeSelf()) x.push_back(s->rectTransform->anchoredPosition().x);
    return x;
  }
};

TEST_F(RegionPanelTest, TheRowCentresItsSlotsAndSqueezesThemWhenTheyDoNotFit) {
  row.setTotalStars(12, 4);  // 16 slots of 29 are 464 units: they squeeze to 25 apart
  std::vector<float> x = positions();
  ASSERT_EQ(x.size(), 16u);
  // 16 slots at 25 apart take up 400 units. The first centre is half a slot in, at 12.5, and the
  // last at 12.5 + 15 * 25 = 387.5.
  EXPECT_FLOAT_EQ(x.front(), 12.5f);
  EXPECT_FLOAT_EQ(x.back(), 387.5f);
  row.setTotalStars(9, 0);
  x = positions();
  ASSERT_EQ(x.size(), 9u);
  // Nine slots of 29 take 261 of the 400 units. Half of the remaining 139 is 69.5, and half a slot
  // more gives 84.
  EXPECT_FLOAT_EQ(x.front(), 84);
  EXPECT_FLOAT_EQ(x[1] - x[0], 29);
  row.setTotalStars(0, 0);
  EXPECT_TRUE(positions().empty()) << "no slots, no division by zero";
}

TEST_F(RegionPanelTest, DifficultiesHaveTheirColoursAndAnUnknownOneIsAnError) {
  auto& panel = createObject("Panel").addComponent<UIRegionPanel>();
  EXPECT_EQ(panel.colorForDifficulty(WorldInfo::Difficulty::hardcore), panel.hardcoreColor);
  EXPECT_EQ(panel.outlineColorForDifficulty(WorldInfo::Difficulty::advanced), panel.advancedOutline);
  try {
    // A value outside the enumeration can still arrive through a cast. It must end in an exception
    // that names the number and not in some default colour.
    panel.colorForDifficulty(static_cast<WorldInfo::Difficulty>(7));
    ADD_FAILURE() << "accepted";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Unknown difficulty 7");
  }
}

TEST_F(RegionPanelTest, TheDifficultyPillGrowsRoundALongLabelAndKeepsItsWidthForAShortOne) {
  auto& handler = engine.shared<LocalizationsHandler>();
  int language = LocalizationsHandler::english;
  // The handler asks this function for the language, and the function reads the local variable, so
  // assigning that variable in the loop switches the language.
  handler.languageSetting = [&language] { return language; };
  Canvas& canvas = createCanvas(scene(), "Canvas", {720, 1280});
  RectTransform& rect = createUIObject(scene(), "Panel", &canvas.rectTransform());
  auto& panel = rect.object().addComponent<UIRegionPanel>();
  RectTransform& pillRect = createUIObject(scene(), "Pill", &rect);
  // The pill starts at its least width, so any growth comes from setRegion().
  pillRect.setSizeDelta({panel.minimumPillWidth, 22});
  panel.regionLabelBackground = pillRect.object().addComponent<Image>();
  RectTransform& labelRect = createUIObject(scene(), "Label", &pillRect);
  Text& label = labelRect.object().addComponent<Text>();
  label.setFontSize(14);
  panel.regionLabel = label;
  for (int lang : {LocalizationsHandler::english, 15}) {  // German names the advanced region in two long words
    language = lang;
    // The texts are reloaded before setRegion(), because the label takes its words from the
    // language loaded at that time.
    handler.reloadLocalization();
    panel.setRegion("Sunken Harbour", 3, 0, 1, 0, WorldInfo::Difficulty::advanced);
    float needed = label.preferredSize().x;
    // The padding counts twice, once for each end of the pill. Together with the next check this
    // means the larger of the two widths.
    EXPECT_GE(pillRect.sizeDelta().x, needed + 2 * panel.pillPadding) << label.text();
    EXPECT_GE(pillRect.sizeDelta().x, panel.minimumPillWidth) << label.text();
    // The label gets the pill's width as well; at its old width a long text would not have the
    // room the pill made for it.
    EXPECT_EQ(labelRect.sizeDelta().x, pillRect.sizeDelta().x) << label.text();
  }
  // Depends on the loop's order: German comes last, so the pill still has the width of its label
  // here.
  EXPECT_GT(pillRect.sizeDelta().x, panel.minimumPillWidth) << "the German label is wider than the pill's least";
}
