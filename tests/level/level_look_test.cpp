// How a level looks and is framed: walls only where a side is seen, decoration that leaves the game's random
// source alone, the theme's light and air with the file's changes, and frames that show every shipped map whole
// on every common screen shape, with the camera-bounds crash matching what is seen.
#include <gtest/gtest.h>

#include "camera/camera_movement.h"
#include "camera/level_camera.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "level/kinds/airport_kind.h"
#include "level/airplane_instance.h"
#include "level/airport_passenger.h"
#include "level/level_map.h"
#include "level/templates/airport_template.h"
#include "level/templates/level_art.h"
#include "level_fixture.h"
#include "progress/content_catalogue.h"
#include "routes/path_selection.h"
#include "scenes/game_scenes.h"
#include "scenes/level_scenes.h"

namespace {
std::vector<Vec3> tileCorners(const LevelScene::Tile& tile, float y) {
  std::vector<Vec3> corners;
  for (int k = 0; k < 6; ++k) {
    float a = 60.0f * static_cast<float>(k) * math::deg2rad;
    corners.push_back(tile.point.worldPoint() + Vec3{std::sin(a) * hexCornerRadius, y, std::cos(a) * hexCornerRadius});
  }
  return corners;
}

std::string tileName(int x, int y) { return "Tile " + GridPoint(x, y).toString(); }
}  // namespace

class LevelLookTest : public LevelTest {};

TEST_F(LevelLookTest, WallsStandOnlyOnSidesWithNoTileAsHighBeyond) {
  using S = TileSides;
  // Row 1 is odd (shifted half a tile towards +X): sand at (0, 1), land at (1, 1), water at (2, 1).
  LevelScene map = LevelScene::parse(R"({"map": {"rows": ["...", ",.~", "..."]}})", "scenes/test.json", colors());
  struct Case {
    int x, y;
    uint8_t sides;
    const char* why;
  };
  for (const Case& c : {Case{1, 1, S::north | S::south, "land shows a step down to the sand and to the water"},
                        Case{2, 1, S::southEast | S::south | S::southWest, "water is covered by every neighbour"},
                        Case{0, 1, S::north, "sand is as high as sand and lower than land"},
                        Case{0, 0, S::north | S::northEast | S::southEast | S::southWest | S::northWest, "a corner"},
                        Case{1, 0, S::northEast | S::southWest | S::northWest, "the bottom row's middle"}})
    EXPECT_EQ(exposedTileSides(map, *map.tileAt(GridPoint(c.x, c.y))), c.sides) << c.x << ", " << c.y << ": " << c.why;

  // The built tiles carry those walls: a surrounded tile has none.
  BuiltLevel built = build(R"({"map": {"rows": ["...", "...", "..."]}})");
  auto triangles = [&](int x, int y) {
    SceneObject* tile = scene().find(tileName(x, y));
    return tile ? tile->getComponent<MeshRenderer>()->mesh->triangleCount() : 0;
  };
  uint32_t variant = static_cast<uint32_t>(GridPoint(1, 1).hashCode()) % LevelArt::tileVariants;
  EXPECT_EQ(triangles(1, 1), makeHexTile(TileKind::land, built.art->palette, variant, 0).triangleCount());
  EXPECT_GT(triangles(0, 0), triangles(1, 1));
}

TEST_F(LevelLookTest, SceneryIsDecorationPlacedFromTheGridPointAlone) {
  Random::State before = engine.random().state();
  build(R"({"map": {"rows": ["tTR.", "TTTT"]}})");
  EXPECT_EQ(engine.random().state(), before) << "building the decoration drew nothing from the game's random source";

  auto childrenNamed = [&](int x, int y, const std::string& name) {
    int n = 0;
    for (Transform* child : scene().find(tileName(x, y))->transform().children()) n += child->object().name() == name;
    return n;
  };
  EXPECT_EQ(childrenNamed(0, 0, "Tree"), 1);
  EXPECT_EQ(childrenNamed(1, 0, "Tree"), 3);
  EXPECT_EQ(childrenNamed(2, 0, "Rocks"), 1);
  EXPECT_EQ(scene().find(tileName(2, 0))->getComponentInChildren<Collider>(), nullptr) << "nothing to crash into";

  for (int x = 0; x < 4; ++x) {
    LevelScene::Tile grove;
    grove.point = GridPoint(x, 1);
    grove.scenery = LevelScene::Tile::Scenery::grove;
    std::vector<SceneryPlacement> trees = sceneryPlacements(grove);
    ASSERT_EQ(trees.size(), 3u);
    for (size_t i = 0; i < trees.size(); ++i) {
      // A crown is up to 1.5 units wide: it stays on its tile and clear of the others.
      EXPECT_LT(math::magnitude(trees[i].offset) + 1.5f, hexFlatsAcross / 2) << "tree " << i << " of tile " << x;
      for (size_t j = i + 1; j < trees.size(); ++j)
        EXPECT_GT(math::distance(trees[i].offset, trees[j].offset), 3.0f) << i << " and " << j << " of tile " << x;
    }
    EXPECT_EQ(sceneryPlacements(grove)[2].offset, trees[2].offset) << "the same tile, the same grove";
  }
}

TEST_F(LevelLookTest, TheThemeLightsTheLevelAndTheFileMayChangeAnyPart) {
  build(R"({"theme": "desert", "map": {"rows": ["..."]},
            "look": {"sun": {"intensity": 0.5, "yaw": 10}, "fog": {"color": "#102030"}}})");
  LevelLook desert = LevelLook::forTheme(RegionTheme::desert);
  std::vector<Light*> lights = scene().findObjectsOfType<Light>();
  ASSERT_EQ(lights.size(), 1u);
  EXPECT_EQ(lights[0]->shadows, LightShadows::none) << "airplanes throw blob shadows; no shadow map";
  EXPECT_FLOAT_EQ(lights[0]->intensity, 0.5f);
  EXPECT_EQ(lights[0]->color, desert.sunColor) << "what the file leaves alone is the theme's";
  EXPECT_NEAR(math::eulerAngles(lights[0]->transform().rotation()).y, 10, 1e-3f);
  const RenderSettings& air = scene().service<RenderWorld>().settings;
  EXPECT_TRUE(air.fog);
  EXPECT_EQ(air.fogColor, Color::hex(0x102030));
  EXPECT_EQ(air.ambientLight, desert.ambient);
  EXPECT_EQ(Camera::main(scene())->backgroundColor, Color::hex(0x102030)) << "the sky is the fog's colour";
  EXPECT_NE(desert.sky, LevelLook::forTheme(RegionTheme::meadow).sky);
}

class ShippedFramingTest : public LevelTest {
 protected:
  ShippedFramingTest() { registerGameScenes(engine); }
};

TEST_F(ShippedFramingTest, EveryShippedMapFillsEveryScreenShapeSeenWholeAndTheCrashBoundsAreWhatIsSeen) {
  const std::pair<int, int> screens[] = {{1280, 720}, {2400, 1080}, {1280, 800}, {1024, 768},
                                         {720, 1280}, {1080, 2400}, {768, 1024}, {800, 1280}};
  const ContentCatalogue& catalogue = engine.shared<SaveGameHandler>().catalogue();
  for (const auto& level : catalogue.levels) {
    LevelScene description = LevelScene::load(LevelScene::fileFor(level->sceneName), colors());
    for (auto [width, height] : screens) {
      std::string where = level->levelId + " at " + std::to_string(width) + "x" + std::to_string(height);
      engine.device().setScreenSize(width, height);
      ASSERT_TRUE(engine.loadSceneNow(level->sceneName)) << where;
      frames(1);
      Camera& camera = *Camera::main(scene());
      CameraMovement& movement = *scene().findObjectOfType<CameraMovement>();
      bool portrait = height > width;
      // Upright screens turn the map a quarter round when that shows it larger.
      float yaw = portrait && description.camera.rotateForPortrait ? 210 : 300;
      EXPECT_NEAR(math::eulerAngles(movement.transform().rotation()).y, yaw, 1e-2f) << where;
      // The interface's boxes, less a little: screens between the shapes a frame is made for may take some of it.
      const float slack = 0.02f;
      auto under = [&](Vec2 v, const std::vector<ScreenBox>& boxes) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const ScreenBox& b) {
          return v.x > b.left + slack && v.x < b.right - slack && v.y > b.bottom + slack && v.y < b.top - slack;
        });
      };
      std::vector<ScreenBox> top = LevelCameraFit::topBoxes(portrait);
      std::vector<ScreenBox> cancel = {LevelCameraFit::cancelBox(portrait)};
      auto viewport = [&](Vec3 p) {
        Vec3 v = camera.worldToViewportPoint(p);
        return Vec2{v.x, v.y};
      };
      auto offScreen = [](Vec2 v) { return v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1; };
      int outside = 0, crashing = 0, underInterface = 0;
      Vec2 low{1e9f}, high{-1e9f};  // the field's bounds on the screen, in pixels
      for (const LevelScene::Tile& tile : description.tiles) {
        for (float y : {-tileDepth, 0.0f})
          for (Vec3 p : tileCorners(tile, y)) {
            Vec2 v = viewport(p);
            outside += offScreen(v) || under(v, top);
            Vec2 pixels = v * Vec2(static_cast<float>(width), static_cast<float>(height));
            low = glm::min(low, pixels);
            high = glm::max(high, pixels);
          }
        for (Vec3 p : tileCorners(tile, PathSelection::defaultFlyHeight)) {
          underInterface += offScreen(viewport(p));
          crashing += !movement.pointInsideBounds(p, 5);
        }
        Vec3 overTile = tile.point.worldPoint() + Vec3{0, PathSelection::defaultFlyHeight, 0};
        underInterface += under(viewport(overTile), top);
      }
      for (const AirportEntry* airport : description.all<AirportEntry>()) {
        underInterface += under(viewport(airport->tile.worldPoint()), cancel);
        // The approaches belong to the field: a map whose airports face its far edge stands back to show them.
        Vec3 runway = math::euler(0, airport->yaw, 0) * math::right * approachLength;
        for (Vec3 end : {runway, -runway}) {
          Vec2 pixels = viewport(airport->tile.worldPoint() + end + Vec3{0, PathSelection::defaultFlyHeight, 0}) *
                        Vec2(static_cast<float>(width), static_cast<float>(height));
          low = glm::min(low, pixels);
          high = glm::max(high, pixels);
        }
      }
      EXPECT_EQ(outside, 0) << where << ": ground off the screen or under the corner panel or the pause button";
      EXPECT_EQ(underInterface, 0) << where << ": air that routes cannot be drawn in";
      EXPECT_EQ(crashing, 0) << where << ": an airplane over the map would crash as out of bounds";
      // On the common phone shapes the map fills the safe area across or up, whichever the shape binds.
      if (std::min(width, height) == 720 && std::max(width, height) == 1280) {
        const Rect& safe = engine.device().safeArea;
        float fill = std::max((high.x - low.x) / safe.width, (high.y - low.y) / safe.height);
        EXPECT_GE(fill, 0.85f) << where << ": the map fills " << fill << " of the safe area";
      }

      // Out of sight is out of bounds: a point well past the map's edge, at flight height, is a crash.
      EXPECT_FALSE(movement.pointInsideBounds(camera.viewportToWorldPoint({1.3f, 0.5f, 80}), 5)) << where;
    }
  }
}

// On a phone held upright, the pieces read: each airplane at least 24 pixels long, each waiting passenger's cube at
// least 8 pixels across.
TEST_F(ShippedFramingTest, AirplanesAndWaitingPassengersAreLargeEnoughToReadOnAPhone) {
  const ContentCatalogue& catalogue = engine.shared<SaveGameHandler>().catalogue();
  engine.device().setScreenSize(720, 1280);
  for (const auto& level : catalogue.levels) {
    if (level->sceneName.empty()) continue;
    ASSERT_TRUE(engine.loadSceneNow(level->sceneName)) << level->levelId;
    seconds(8);  // passengers come out to wait
    Camera& camera = *Camera::main(scene());
    // The screen box of a mesh drawn by `renderer` (pixels).
    auto screenSize = [&](const MeshRenderer& renderer) {
      Vec2 low{1e9f}, high{-1e9f};
      for (Vec3 v : renderer.mesh->vertices) {
        Vec3 p = camera.worldToViewportPoint(renderer.transform().transformPoint(v));
        low = glm::min(low, Vec2{p.x * 720, p.y * 1280});
        high = glm::max(high, Vec2{p.x * 720, p.y * 1280});
      }
      return high - low;
    };
    int airplanes = 0, passengers = 0;
    for (AirplaneInstance* airplane : scene().findObjectsOfType<AirplaneInstance>()) {
      auto* body = dynamic_cast<MeshRenderer*>(airplane->renderer.get());
      ASSERT_NE(body, nullptr);
      // Nose to tail on the screen, whichever way the airplane stands.
      Vec3 low{1e9f}, high{-1e9f};
      for (Vec3 v : body->mesh->vertices) low = glm::min(low, v), high = glm::max(high, v);
      Vec3 nose = camera.worldToViewportPoint(body->transform().transformPoint({0, 0, high.z}));
      Vec3 tail = camera.worldToViewportPoint(body->transform().transformPoint({0, 0, low.z}));
      float length = glm::length(Vec2{(nose.x - tail.x) * 720, (nose.y - tail.y) * 1280});
      // Seen along its length it would look short; the shipped levels show every airplane from the side.
      EXPECT_GE(length, 24) << level->levelId << ": " << airplane->object().name() << " is " << length << " px long";
      ++airplanes;
    }
    for (AirportPassenger* passenger : scene().findObjectsOfType<AirportPassenger>()) {
      auto* cube = dynamic_cast<MeshRenderer*>(passenger->renderer.get());
      if (!cube || !cube->mesh) continue;
      Vec2 size = screenSize(*cube);
      EXPECT_GE(std::max(size.x, size.y), 8) << level->levelId << ": a passenger " << size.x << " by " << size.y << " px";
      ++passengers;
    }
    EXPECT_GT(airplanes, 0) << level->levelId;
    EXPECT_GT(passengers, 0) << level->levelId;
  }
}
