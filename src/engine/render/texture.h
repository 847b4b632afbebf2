#pragma once
// A picture in memory (RGBA, 8 bits a channel, rows bottom to top) or a render target that a backend draws into.
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/data_version.h"

class Texture {
 public:
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width × height × 4, empty for a render target
  bool smooth = true;           // linear filtering
  bool repeat = false;          // wrap instead of clamp
  bool isRenderTarget = false;

  static std::shared_ptr<Texture> solid(Color color, int size = 2);
  static std::shared_ptr<Texture> renderTarget(int width, int height, std::string name = "render target");
  // Loads a PNG (or any picture stb_image reads); nullptr with `error` set when it cannot.
  static std::shared_ptr<Texture> load(const std::string& path, std::string* error = nullptr);
  // Reads the picture's size from its header now and decodes its pixels on a thread of its own, while the
  // scene goes on loading: a large atlas took a fifth of a level's start, and a headless run never draws it.
  // nullptr with `error` set when the header cannot be read.
  static std::shared_ptr<Texture> loadInBackground(const std::string& path, std::string* error = nullptr);
  // Waits for the pixels of a picture decoding in the background (at once for any other). False, with `error`
  // set, when they could not be decoded: the pixels stay empty.
  bool waitForPixels(std::string* error = nullptr) const;

  Color pixel(int x, int y) const;
  void markChanged() { version_ = nextRenderDataVersion(); }
  uint64_t version() const { return version_; }  // unique across the run; changes with every markChanged()

 private:
  uint64_t version_ = nextRenderDataVersion();
  struct Decoded {
    std::vector<uint8_t> pixels;
    std::string error;
  };
  mutable std::shared_future<Decoded> decoding_;  // valid while the pixels are still to be taken
};
