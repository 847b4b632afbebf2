#pragma once
// The windowed platform: an SDL2 window drawn with OpenGL (an ES 3 context where the system offers one, else
// desktop GL 3.3 core, both running the same shaders), the frame loop on the real clock at the target frame rate,
// the mouse and touches as fingers, Escape as the back key, focus changes and window close.
// The window may be resized at will while the orientation is free: the device's screen size follows it every
// frame, so portrait and landscape follow the window's shape. A locked orientation keeps the window's shape (and
// turns a phone only to the orientation named).
#include <memory>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/window_input.h"

class GlRenderer;
struct SDL_Window;

class SdlPlatform : public Platform {
 public:
  struct Settings {
    int width = 1280, height = 720;  // window size in screen points
    std::string title = "Skylanes";
    int msaaSamples = 4;         // 0: none (tests compare exact pixels)
    bool vsync = true;
    bool hidden = false;         // no visible window (tests and benchmarks)
    bool keepLastFrame = false;  // read each frame back so saveScreenshot works after the loop (costs a copy)
    enum class Api { any, glEs, desktopCore };
    Api api = Api::any;          // any: OpenGL ES 3 where offered, else desktop OpenGL 3.3 core
  };

  // Opens the window, or answers nullptr with `error` set to one line that says how to go on.
  static std::unique_ptr<SdlPlatform> open(const Settings& settings, std::string& error);
  ~SdlPlatform() override;

  bool isHeadless() const override { return false; }
  void describe(Device& device) override;
  void pollEvents(Device& device, PlatformEvents& events) override;
  double waitForNextFrame(int targetFrameRate) override;
  void render(Scene& scene) override;
  bool saveScreenshot(const std::string& path, std::string& error) override;
  int lastDrawCalls() const override;
  long long lastTriangles() const override;

  // The context, as the driver names it ("OpenGL ES 3.2 Mesa …").
  const std::string& glVersion() const { return glVersion_; }
  bool isGlEs() const { return isGlEs_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // The last frame drawn (RGBA rows bottom to top, pixelWidth × pixelHeight) when keepLastFrame is set.
  const std::vector<uint8_t>& lastFrame() const { return lastFrame_; }
  GlRenderer& renderer() { return *renderer_; }

 private:
  SdlPlatform() = default;
  void updateSizes();
  void applySwapInterval(int targetFrameRate);
  void applyOrientation(ScreenOrientation orientation);

  Settings settings_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::unique_ptr<GlRenderer> renderer_;
  WindowInput input_;
  std::string glVersion_;
  bool isGlEs_ = false;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  std::vector<uint8_t> lastFrame_;
  int lastFrameWidth_ = 0, lastFrameHeight_ = 0;
  bool mouseIsTouch_ = false;  // SDL turns the mouse into touches itself: take those, skip mouse events
  // Frame pacing.
  double previousWaitEnd_ = 0;      // clock seconds when the previous frame began
  double nextDeadline_ = 0;
  double averageFrameSeconds_ = 0;  // frame time without our own sleeping
  int swapIntervalFor_ = -1;  // the target frame rate the swap interval was chosen for
  ScreenOrientation orientation_ = ScreenOrientation::autoRotation;  // as applied to the window
};
