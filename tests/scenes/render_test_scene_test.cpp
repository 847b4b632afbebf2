// The "Render test" scene headless, and the program opening it in a window (or saying why it cannot).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture.h"
#include "scenes/game_scenes.h"
#include "support/engine_fixture.h"

namespace {

class RenderTestSceneTest : public EngineTest {};

TEST_F(RenderTestSceneTest, BuildsTheSameSceneHeadlessWithItsSceneryMerged) {
  registerGameScenes(engine);
  ASSERT_TRUE(engine.loadSceneNow("Render test"));
  frames(3);
  StaticBatch* batch = scene().findObjectOfType<StaticBatch>();
  ASSERT_NE(batch, nullptr);
  EXPECT_GE(batch->result.renderersMerged, 49);  // every tile, and the scenery on them
  // The ground (throwing no shadows), the scenery on it (throwing them) and the water.
  EXPECT_EQ(batch->result.batches, 3);
  EXPECT_EQ(scene().findObjectsOfType<BlobShadow>().size(), 3u);
  ASSERT_NE(Camera::main(scene()), nullptr);
  EXPECT_TRUE(log.entries().empty());
}

std::string run(const std::string& environment, const std::string& arguments, int& status) {
  std::string errors = ::testing::TempDir() + "skylanes-render-test-errors.txt";
  std::string command = "env " + environment + " '" + SKYLANES_BINARY + "' " + arguments + " 2> '" + errors + "'";
  status = std::system(command.c_str());
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RenderTestProgramTest, OpensAWindowAndWritesTheLastFrame) {
  std::string png = ::testing::TempDir() + "skylanes-render-test.png";
  std::remove(png.c_str());
  int status = 0;
  std::string errors = run("SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1", "--scene 'Render test' --frames 5 "
                           "--resolution 320x180 --screenshot '" + png + "'", status);
  ASSERT_EQ(status, 0) << errors;
  std::string error;
  auto picture = Texture::load(png, &error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width, 320);
  EXPECT_EQ(picture->height, 180);
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < picture->pixels.size(); i += 4)
    colours.insert(picture->pixels[i] << 16 | picture->pixels[i + 1] << 8 | picture->pixels[i + 2]);
  EXPECT_GT(colours.size(), 200u);  // tiles, water, airports and airplanes, not a blank screen
  std::remove(png.c_str());
}

TEST(RenderTestProgramTest, WithoutADisplaySaysSoInOneLineAndHowToGoOn) {
  int status = 0;
  std::string errors = run("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 1", status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("display"), std::string::npos) << errors;
  EXPECT_NE(errors.find("xvfb-run"), std::string::npos) << errors;
  EXPECT_NE(errors.find("--headless"), std::string::npos) << errors;
}

}  // namespace
