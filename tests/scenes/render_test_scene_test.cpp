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
#include "support/program_test.h"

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

class RenderTestProgramTest : public ProgramTest {};

TEST_F(RenderTestProgramTest, OpensAWindowAndWritesTheLastFrame) {
  std::string png = (folder / "render-test.png").string();
  ProgramOutcome r = run("--scene 'Render test' --frames 5 --resolution 320x180 --screenshot " + quoted(png), SKYLANES_BINARY,
                  "SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 ");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string error;
  auto picture = Texture::load(png, &error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width, 320);
  EXPECT_EQ(picture->height, 180);
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < picture->pixels.size(); i += 4)
    colours.insert(picture->pixels[i] << 16 | picture->pixels[i + 1] << 8 | picture->pixels[i + 2]);
  EXPECT_GT(colours.size(), 200u);  // tiles, water, airports and airplanes, not a blank screen
}

TEST_F(RenderTestProgramTest, WithoutADisplaySaysSoInOneLineAndHowToGoOn) {
  ProgramOutcome r = run("--frames 1", SKYLANES_BINARY, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
  const std::string& errors = r.err;
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("display"), std::string::npos) << errors;
  EXPECT_NE(errors.find("xvfb-run"), std::string::npos) << errors;
  EXPECT_NE(errors.find("--headless"), std::string::npos) << errors;
}

}  // namespace
