// The window's drawing surface: multisampling as asked on a graphics card, none on a software rasteriser, where
// every sample costs CPU time and would halve the frame rate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform_sdl.h"
#include "engine/render/gl/gl.h"

namespace {

TEST(SdlPlatformTest, ASoftwareRasteriserDrawsWithoutMultisampling) {
  const char* display = std::getenv("DISPLAY");
  if ((!display || !*display) && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlPlatform::Settings settings;
  settings.width = 64;
  settings.height = 64;
  settings.hidden = true;
  settings.msaaSamples = 4;
  std::string error;
  auto platform = SdlPlatform::open(settings, error);
  ASSERT_TRUE(platform) << error;
  std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  GLint samples = -1;
  glGetIntegerv(GL_SAMPLES, &samples);
  if (renderer.find("llvmpipe") == std::string::npos && renderer.find("softpipe") == std::string::npos)
    EXPECT_GT(samples, 0) << renderer;
  else
    EXPECT_EQ(samples, 0) << renderer;
}

}  // namespace
