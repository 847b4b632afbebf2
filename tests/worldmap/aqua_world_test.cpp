// The underwater region's reveal on the map after the submarine level's first win: the sea over it has a window
// on the sunken ground until the reveal closes it, the tiles and the scenery's clip height rise together, the
// coast's foam comes in, and a later map start that shows the region at once shows the same picture as the end
// of the reveal.
#include <cmath>

#include "anim/shader_keyword_animation.h"
#include "routes/change_water_tile_edges.h"
#include "routes/flight_path_animation.h"
#include "routes/hex_tile.h"
#include "routes/water_tile.h"
#include "world_map_fixture.h"
#include "worldmap/aqua_world_bottom_stencil_animation.h"
#include "worldmap/aqua_world_unlock_animation.h"

namespace {
// What the region shows, in the terms a player sees it.
struct Picture {
  // World heights in the order of the region's tile list, so two pictures compare tile by tile.
  std::vector<float> tileHeights;
  std::vector<std::string> scenery;  // each piece hidden, clipped, grey or in colour
  std::vector<bool> stencils;
  std::vector<std::string> waterMaterials;
  std::vector<Vec3> shallows;
  // Stays at -1 when no foam has been instantiated, which keeps "no foam" apart from foam faded to
  // 0.
  float foamAlpha = -1;
  bool submarineFoamShows = false;
  // Memberwise and exact, floats included: a picture taken before an animation has settled will
  // not equal a settled one.
  bool operator==(const Picture&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Picture; a failed EXPECT_EQ then prints both pictures readably.
void PrintTo(const Picture& p, std::ostream* out) {
  *out << "tiles";
  for (float h : p.tileHeights) *out << " " << h;
  *out << "; scenery";
  for (const std::string& m : p.scenery) *out << " " << m;
  *out << "; stencils";
  for (bool s : p.stencils) *out << " " << s;
  *out << "; water";
  for (const std::string& m : p.waterMaterials) *out << " [" << m << "]";
  *out << "; shallows";
  for (Vec3 s : p.shallows) *out << " " << s.x << "/" << s.z;
  *out << "; foam " << p.foamAlpha << "; submarine foam " << p.submarineFoamShows;
}
}  // namespace

class AquaWorldTest : public WorldMapTest {
 protected:
  // The save is filled before a test opens the map. The submarine level is the one fresh win, the
  // others being won earlier, and that fresh win is what starts the reveal.
  AquaWorldTest() {
    save().didShowDifficultyExplanation = true;
    save().didShowPropelhatExplanation = true;
    save().upgradeDidUnlockBadges = true;
    won({"1-1", "1-2", "1-3", "1-4", "2-1", "2-2", "2-3", "3-1", "3-2", "3-3", "3-4"});
    justWon("submarine", LevelRating::hat3);
  }
  // Looked up anew at each call, so after a second openMap the helpers work on the region that is
  // there then. Needs an open map, as the result is dereferenced unchecked.
  WorldRegion& underwater() { return *mapRegion("6"); }
  AquaWorldUnlockAnimation& reveal() { return *underwater().aquaUnlock; }
  std::vector<WaterTile*> waterTiles() {
    std::vector<WaterTile*> all;
    for (const Ref<HexTile>& t : underwater().tiles) all.push_back(t->object().getComponent<WaterTile>());
    return all;
  }
  // Gives up once the engine clock reaches 60 seconds, without failing; the caller's own
  // expectations have to notice that the line never came.
  void runUntilSaid(const std::string& line) {
    while (!log.contains(line) && engine.clock().time() < 60) frames(1);
  }

  Picture picture() {
    Picture p;
    AquaWorldUnlockAnimation& aqua = reveal();
    for (const Ref<HexTile>& t : underwater().tiles) p.tileHeights.push_back(t->transform().position().y);
    for (const Ref<MeshRenderer>& r : aqua.childRenderers) {
      const Material& m = *r->sharedMaterial();
      // A material without the grey distance property counts as coloured, and so does one whose
      // distance is 1 or more.
      bool grey = m.hasFloat(gameShading::greyDistance()) && m.getFloat(gameShading::greyDistance()) < 1;
      // The first match wins: an inactive piece is "hidden" whatever its material, and a clipped
      // one is not also reported as grey.
      p.scenery.push_back(!r->object().activeInHierarchy() ? "hidden"
                          : m.isKeywordEnabled("_CLIP_BELOW") ? "clipped"
                          : grey ? "grey"
                                 : "colour");
    }
    for (WaterTile* w : waterTiles()) {
      p.stencils.push_back(w->stencil->activeSelf());
      const Material& m = *w->surface->sharedMaterial();
      // A surface lying below its material's clip height is cut away, so its material is recorded
      // as an empty name. At height -1 with a clip height of 0, for example, two different
      // clipping materials compare as equal.
      bool cut = m.isKeywordEnabled("_CLIP_BELOW") && w->surface->transform().position().y < m.getFloat(MaterialProperty::clipHeight);
      p.waterMaterials.push_back(cut ? "" : m.name);
    }
    for (const Ref<SceneObject>& s : aqua.bottomStencilAnimation->children) p.shallows.push_back(s->transform().localScale());
    if (aqua.changeWaterTileEdges->instanciatedFoam) p.foamAlpha = aqua.changeWaterTileEdges->instanciatedFoam->color().a;
    ShaderKeywordAnimation* wake = aqua.submarineFoamFade.get();
    // The small threshold lets a wake that has all but faded out count as gone even while its
    // object is still active.
    p.submarineFoamShows = wake->object().activeInHierarchy() && wake->material()->color().a > 0.01f;
    return p;
  }
};

TEST_F(AquaWorldTest, TheRevealClosesTheWindowAndRaisesTilesAndClipHeightTogether) {
  openMap();
  for (WaterTile* w : waterTiles()) {
    EXPECT_TRUE(w->stencil->activeSelf()) << "the sea leaves a window over the sunken region";
    EXPECT_NE(w->surface->sharedMaterial(), reveal().clippedWater);
  }
  runUntilSaid("Underwater region rising");
  AquaWorldUnlockAnimation& aqua = reveal();
  ASSERT_FALSE(aqua.childRenderers.empty());
  // One below the start, so the first sample passes the never-goes-back check even if the water
  // has not moved yet.
  float last = aqua.clipHeightStart - 1;
  int steps = 0;
  // Samples the reveal every 12 frames until it reports its end; the time limit keeps a stalled
  // reveal from looping for ever.
  while (!log.contains("Underwater region open") && engine.clock().time() < 60) {
    frames(12);
    float h = aqua.clipHeight;
    if (!aqua.isPlaying()) continue;  // the shallows spreading after the rise
    ++steps;
    EXPECT_GE(h, last) << "the water never goes back";
    last = h;
    // Tiles and clip height must be equal at each sample, not just at both ends, or the cut would
    // drift away from the ground as it rises.
    for (const Ref<HexTile>& t : underwater().tiles) ASSERT_FLOAT_EQ(t->transform().position().y, h);
    for (const Ref<MeshRenderer>& r : aqua.childRenderers) {
      ASSERT_TRUE(r->object().activeInHierarchy()) << "the scenery shows from the reveal's start";
      const Material& m = *r->sharedMaterial();
      ASSERT_TRUE(m.isKeywordEnabled("_CLIP_BELOW")) << m.name;
      ASSERT_FLOAT_EQ(m.getFloat(MaterialProperty::clipHeight), h) << m.name;
    }
    EXPECT_FLOAT_EQ(aqua.changeWaterTileEdges->instanciatedWaterSideClipped->getFloat(MaterialProperty::clipHeight), h);
    for (WaterTile* w : waterTiles()) {
      ASSERT_FALSE(w->stencil->activeSelf());
      ASSERT_EQ(w->surface->sharedMaterial(), aqua.clippedWater);
    }
    // For a rise from -2 to 0, say, the foam would have to be fully opaque above -1.8; lower
    // samples are not checked, as it is still fading in.
    if (h > aqua.clipHeightStart + 0.1f * (aqua.clipHeightEnd - aqua.clipHeightStart)) {
      EXPECT_FLOAT_EQ(aqua.changeWaterTileEdges->instanciatedFoam->color().a, 1) << "in over the first tenth";
    }
  }
  // Guards against an empty pass: the checks above count only if at least six samples fell within
  // the rise.
  EXPECT_GT(steps, 5);
  EXPECT_FLOAT_EQ(aqua.clipHeight, aqua.clipHeightEnd);
  for (const Ref<MeshRenderer>& r : aqua.childRenderers)
    EXPECT_FALSE(r->sharedMaterial()->isKeywordEnabled("_CLIP_BELOW")) << "at its height nothing is cut";
}

TEST_F(AquaWorldTest, AMapThatOpensWithTheRegionPresentedShowsWhatTheRevealEndedWith) {
  openMap();
  runUntilSaid("Underwater region open");
  // The pictures are compared exactly, so what is still fading when the line is logged, such as
  // the submarine's foam, gets time to settle first.
  seconds(3);
  Picture revealed = picture();
  EXPECT_FALSE(revealed.submarineFoamShows);
  for (Vec3 s : revealed.shallows) EXPECT_EQ(s, (Vec3{1, 1, 1}));

  // With no recent win the next map has nothing to present. The log is emptied too, since the
  // first reveal's lines would otherwise fail the check below.
  save().recentlyCompletedLevel = nullptr;
  log.clear();
  openMap();
  frames(2);
  EXPECT_FALSE(log.contains("Underwater region rising"));
  EXPECT_EQ(picture(), revealed);
  EXPECT_EQ(underwater().flightPath.get(), nullptr) << "no path from the submarine's region, which is gone";
}

class AquaWorldBottomStencilTest : public EngineTest {};

TEST_F(AquaWorldBottomStencilTest, EachChildGrowsAtItsOwnDrawnPaceAndAllEndAtTheirFullSize) {
  auto& bottom = createObject("Bottom").addComponent<AquaWorldBottomStencilAnimation>();
  bottom.scaleFrom = 0.2f;
  bottom.scaleTo = 1.5f;
  for (int i = 0; i < 8; ++i) bottom.children.emplace_back(createObject("Child", &bottom.transform()));
  // Resetting fills one time scale and one time offset per child, so the children have to be added
  // before it.
  bottom.resetAnimation(false);
  ASSERT_EQ(bottom.timeScales.size(), 8u);
  ASSERT_EQ(bottom.timeOffsets.size(), 8u);
  bool apart = false;
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_GE(bottom.timeScales[i], 0.5f);
    EXPECT_LE(bottom.timeScales[i], 1.0f);
    EXPECT_GE(bottom.timeOffsets[i], 0.0f);
    EXPECT_LE(bottom.timeOffsets[i], 0.2f);
    // One child differing from the first is enough; two children may still share a pace.
    apart |= bottom.timeScales[i] != bottom.timeScales[0];
  }
  EXPECT_TRUE(apart) << "each its own pace";
  // At progress 0 each child has scaleFrom on x and z, while y keeps its 1: the patches spread
  // flat.
  bottom.invokeProgress(false, 0, false);
  for (const auto& c : bottom.children) EXPECT_EQ(c->transform().localScale(), (Vec3{0.2f, 1, 0.2f}));
  // At progress 1 even the slowest and latest child must have reached scaleTo, whatever pace and
  // offset it drew.
  bottom.invokeProgress(true, 1, false);
  for (const auto& c : bottom.children) EXPECT_EQ(c->transform().localScale(), (Vec3{1.5f, 1, 1.5f}));
}
