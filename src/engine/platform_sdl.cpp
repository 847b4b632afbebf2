#include "engine/platform_sdl.h"

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>

#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/gl_renderer.h"

namespace {

const char* howToGoOn = "run it on a desktop, under xvfb-run, with SDL_VIDEODRIVER=offscreen, or with --headless";

double clockSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Mesa's CPU drivers name themselves in GL_RENDERER.
bool isSoftwareRasteriser(const char* renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
    if (std::strstr(renderer, name)) return true;
  return false;
}

bool hasDisplay() {
#if defined(__linux__) || defined(__FreeBSD__)
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

// The system's first preferred language as SDL reports it ("de_DE"), else the process locale.
std::string preferredLocale() {
  std::string locale;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      locale = locales[0].language;
      if (locales[0].country) locale += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
  }
  return locale.empty() ? Device::processLocale() : locale;
}

#if defined(__SANITIZE_ADDRESS__)
}  // namespace
// Leaks inside system libraries that the game does not own (as tools/lsan.supp lists them), built in so that a
// plain test run of a sanitizer build needs no settings.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libLLVM\nleak:libX11\n";
}
namespace {

// The GL driver's libraries are unloaded at exit before the leak checker looks, and what they still hold is
// then blamed on no module at all. Pinned, their memory stays theirs and the checker's suppressions apply.
void pinGlDriver() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        std::string name = info->dlpi_name ? info->dlpi_name : "";
        for (const char* part : {"mesa", "dri", "EGL", "GLX", "GLES", "glapi", "gallium", "LLVM"})
          if (name.find(part) != std::string::npos) {
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
          }
        return 0;
      },
      nullptr);
}
#else
void pinGlDriver() {}
#endif

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::open(const Settings& settings, std::string& error) {
  const char* driverAsked = std::getenv("SDL_VIDEODRIVER");
  bool driverForced = driverAsked && *driverAsked;
  // SDL would quietly fall back to an invisible window; say instead why nothing appears.
  if (!driverForced && !hasDisplay()) {
    error = std::string("no display to open a window on: ") + howToGoOn;
    return nullptr;
  }
  // Video stays up for the rest of the process once a window was made: quitting it unloads the GL driver, whose
  // leftovers would then show up as leaks of an unknown module in sanitizer runs.
  static bool videoUp = false;
  if (!videoUp && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() + "): " + howToGoOn;
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driverForced && driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = std::string("no display to open a window on: ") + howToGoOn;
    return nullptr;
  }
  videoUp = true;

  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  p->settings_ = settings;
  p->machine.locale = preferredLocale;
  std::string lastError = "no OpenGL ES 3 or OpenGL 3.3 context";
  // Shown only once it is the one kept, so a replaced window never flashes up.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  // A window with a GL ES 3 context, else a desktop 3.3 core one, with `samples` per pixel; false if none opens.
  auto openWindow = [&](int samples, SDL_Window*& window, SDL_GLContext& context) {
    for (bool es : {true, false}) {
      if ((es && settings.api == Settings::Api::desktopCore) || (!es && settings.api == Settings::Api::glEs)) continue;
      SDL_GL_ResetAttributes();
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
      SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
      SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
      SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
      if (!es) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
      window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height, flags);
      if (!window) {
        lastError = SDL_GetError();
        continue;
      }
      context = SDL_GL_CreateContext(window);
      const char* version = context ? reinterpret_cast<const char*>(glGetString(GL_VERSION)) : nullptr;
      GLint major = 0;
      if (version) glGetIntegerv(GL_MAJOR_VERSION, &major);
      if (context && version && major >= 3) return true;
      lastError = context ? std::string("the driver offers only ") + (version ? version : "an unknown version")
                          : SDL_GetError();
      if (context) SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      window = nullptr;
      context = nullptr;
    }
    return false;
  };
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  if (!openWindow(0, window, context)) {
    error = "cannot open an OpenGL window (" + lastError + "): " + howToGoOn;
    return nullptr;
  }
  // Multisampling only on a graphics card: a software rasteriser pays for every sample on the CPU, which halved
  // its frame rate. Plain edges first tell which it is; a multisampled window then takes the plain one's place.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (settings.msaaSamples > 0 && !(renderer && isSoftwareRasteriser(renderer))) {
    SDL_Window* smooth = nullptr;
    SDL_GLContext smoothContext = nullptr;
    if (openWindow(settings.msaaSamples, smooth, smoothContext)) {
      SDL_GL_MakeCurrent(window, context);
      SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      SDL_GL_MakeCurrent(smooth, smoothContext);
      window = smooth;
      context = smoothContext;
    } else {
      SDL_GL_MakeCurrent(window, context);
    }
  }
  if (!settings.hidden) SDL_ShowWindow(window);
  p->window_ = window;
  p->context_ = context;
  p->glVersion_ = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  p->isGlEs_ = p->glVersion_.rfind("OpenGL ES", 0) == 0;
  pinGlDriver();
  p->mouseIsTouch_ = SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE);
  p->renderer_ = std::make_unique<GlRenderer>();
  p->updateSizes();
  return p;
}

SdlPlatform::~SdlPlatform() {
  renderer_.reset();  // its GL objects go while the context still exists
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

void SdlPlatform::updateSizes() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  pixelWidth_ = std::max(pw, 1);
  pixelHeight_ = std::max(ph, 1);
  input_.setSizes({static_cast<float>(w), static_cast<float>(h)},
                  {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)});
}

void SdlPlatform::describe(Device& device) {
  updateSizes();
  device.setScreenSize(pixelWidth_, pixelHeight_);
  float ddpi = 0;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) device.dpi = ddpi;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    device.displayRefreshRate = mode.refresh_rate;
  applyOrientation(device.orientationLock);
#if !defined(__linux__)
  // Elsewhere the system decides where an application keeps its files; on Linux the XDG folder is already right
  // and stays the same with or without a window.
  if (char* folder = SDL_GetPrefPath("", "skylanes")) {
    device.dataFolder = folder;
    SDL_free(folder);
  }
#endif
}

void SdlPlatform::applyOrientation(ScreenOrientation orientation) {
  orientation_ = orientation;
  bool locked = orientation != ScreenOrientation::autoRotation;
  // A phone turns only to the orientations named; a desktop window keeps its shape while locked.
  const char* allowed = orientation == ScreenOrientation::landscape ? "LandscapeLeft"
                        : orientation == ScreenOrientation::portrait ? "Portrait"
                                                                     : "LandscapeLeft LandscapeRight Portrait";
  SDL_SetHint(SDL_HINT_ORIENTATIONS, allowed);
  SDL_SetWindowResizable(window_, locked ? SDL_FALSE : SDL_TRUE);
}

void SdlPlatform::pollEvents(Device& device, PlatformEvents& events) {
  if (device.orientationLock != orientation_) applyOrientation(device.orientationLock);
  updateSizes();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        events.quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) events.quit = true;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          input_.focusLost(events);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input_.focusGained(events);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSizes();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        input_.focusLost(events);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        input_.focusGained(events);
        break;
      // SDL mirrors touches as mouse events (and, when asked, the mouse as touches): take each input once.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && !mouseIsTouch_ && e.button.button == SDL_BUTTON_LEFT)
          input_.mouseDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, events);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !mouseIsTouch_)
          input_.mouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, events);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && !mouseIsTouch_ && e.button.button == SDL_BUTTON_LEFT)
          input_.mouseUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, events);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID && !mouseIsTouch_) break;
        Vec2 at{e.tfinger.x, e.tfinger.y};
        if (e.type == SDL_FINGERDOWN) input_.fingerDown(e.tfinger.fingerId, at, events);
        else if (e.type == SDL_FINGERMOTION) input_.fingerMove(e.tfinger.fingerId, at, events);
        else input_.fingerUp(e.tfinger.fingerId, at, events);
        break;
      }
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID)
          events.scroll += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        break;
      case SDL_KEYUP:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          events.backReleased = true;
        break;
      default:
        break;
    }
  }
  // A desktop window has no notch or rounded corners: all of it is safe.
  device.setScreenSize(pixelWidth_, pixelHeight_);
}

void SdlPlatform::applySwapInterval(int targetFrameRate) {
  if (!settings_.vsync) {
    SDL_GL_SetSwapInterval(0);
    return;
  }
  // A 30 fps target on a 60 Hz display waits two refreshes a frame.
  SDL_DisplayMode mode;
  int interval = 1;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 && targetFrameRate > 0)
    interval = std::max(1, static_cast<int>(std::lround(static_cast<double>(mode.refresh_rate) / targetFrameRate)));
  if (SDL_GL_SetSwapInterval(interval) != 0) SDL_GL_SetSwapInterval(1);
}

double SdlPlatform::waitForNextFrame(int targetFrameRate) {
  if (targetFrameRate != swapIntervalFor_) {
    applySwapInterval(targetFrameRate);
    swapIntervalFor_ = targetFrameRate;
    nextDeadline_ = 0;
  }
  double now = clockSeconds();
  double period = targetFrameRate > 0 ? 1.0 / targetFrameRate : 0;
  if (period > 0) {
    // Where vsync holds frames to the target, it paces alone; sleeping as well would skip refreshes. Frames that
    // come faster than the target without sleeping (no vsync, a virtual display) are held back here.
    double unpaced = previousWaitEnd_ > 0 ? now - previousWaitEnd_ : period;
    averageFrameSeconds_ = averageFrameSeconds_ <= 0 ? unpaced : averageFrameSeconds_ * 0.9 + unpaced * 0.1;
    if (averageFrameSeconds_ < period * 0.9) {
      if (nextDeadline_ <= 0 || now > nextDeadline_ + period) nextDeadline_ = now;  // late: don't race to catch up
      while (now < nextDeadline_) {
        std::this_thread::sleep_for(std::chrono::duration<double>(nextDeadline_ - now));
        now = clockSeconds();
      }
      nextDeadline_ += period;
    } else {
      nextDeadline_ = 0;
    }
  }
  double elapsed = previousWaitEnd_ > 0 ? now - previousWaitEnd_ : (period > 0 ? period : 1.0 / 60.0);
  previousWaitEnd_ = now;
  return elapsed;
}

void SdlPlatform::render(Scene& scene) {
  const Device& device = scene.engine().device();
  renderer_->render(scene, device.screenWidth, device.screenHeight);
  if (settings_.keepLastFrame) {
    lastFrame_ = renderer_->readPixels(device.screenWidth, device.screenHeight);
    lastFrameWidth_ = device.screenWidth;
    lastFrameHeight_ = device.screenHeight;
  }
  SDL_GL_SwapWindow(window_);
}

bool SdlPlatform::saveScreenshot(const std::string& path, std::string& error) {
  if (lastFrame_.empty()) {
    error = settings_.keepLastFrame ? "no frame was drawn" : "the window keeps no frames (keepLastFrame is off)";
    return false;
  }
  int w = lastFrameWidth_, h = lastFrameHeight_;
  // GL rows run bottom to top, a PNG's top to bottom; the window has no meaningful alpha.
  std::vector<uint8_t> rows(lastFrame_.size());
  for (int y = 0; y < h; ++y) {
    const uint8_t* from = &lastFrame_[static_cast<size_t>(h - 1 - y) * w * 4];
    uint8_t* to = &rows[static_cast<size_t>(y) * w * 4];
    std::memcpy(to, from, static_cast<size_t>(w) * 4);
    for (int x = 0; x < w; ++x) to[x * 4 + 3] = 255;
  }
  if (!stbi_write_png(path.c_str(), w, h, 4, rows.data(), w * 4)) {
    error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

int SdlPlatform::lastDrawCalls() const { return renderer_->lastStats().drawCalls; }
long long SdlPlatform::lastTriangles() const { return renderer_->lastStats().triangles; }
