#pragma once
// The machine under the engine: window, GPU, clock and input events. The null platform (headless runs, tests)
// has no window and draws nothing; the SDL platform opens a window and draws with OpenGL.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/input.h"

class Scene;

struct PlatformEvents {
  std::vector<TouchEvent> touches;
  bool backReleased = false;
  float scroll = 0;           // mouse-wheel steps, positive away from the user
  std::optional<bool> focus;  // focus was lost (false) or regained (true)
  bool quit = false;          // the window was closed
};

// Where a platform reads the machine's own calendar and language. The engine asks them only for a window: a
// headless run acts on fixed values, so its log never depends on the machine. Replaceable, so a test can see
// whether they are asked.
struct MachineSources {
  std::function<CalendarDate()> localDate = Device::localDate;
  std::function<std::string()> locale = Device::processLocale;  // "de_DE.UTF-8"; empty: none
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual bool isHeadless() const = 0;
  // Fills in what the platform knows of the device (screen, data folder default).
  virtual void describe(Device& device) {}
  virtual void pollEvents(Device& device, PlatformEvents& events) {}
  // Paces the frame loop to the target frame rate and answers the real seconds since the previous call.
  virtual double waitForNextFrame(int targetFrameRate) { return 1.0 / 60.0; }
  virtual void render(Scene& scene) {}
  // Writes the last drawn frame as a PNG; false with `error` set when there is none or it cannot be written.
  virtual bool saveScreenshot(const std::string& path, std::string& error) {
    error = "no frame was drawn (headless run)";
    return false;
  }
  // Seconds on a clock that only moves forward, for reports of how long things took; never for the game.
  virtual double reportClockSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  // Drawing statistics of the last frame.
  virtual int lastDrawCalls() const { return 0; }
  virtual long long lastTriangles() const { return 0; }

  MachineSources machine;
};

class NullPlatform : public Platform {
 public:
  bool isHeadless() const override { return true; }
};
