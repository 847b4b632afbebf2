#include "engine/audio/audio_backend_sdl.h"

#include <SDL.h>
#include <dlfcn.h>

#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"

namespace {
// While it lives, what the ALSA library would print on stderr (it does, for every step of a failed open on a
// machine without a sound card) is collected instead, to go into the game's log as one line. SDL loads the
// library itself when it is there; it is looked up the same way, so nothing is linked for it.
class SoundLibraryMessages {
 public:
  SoundLibraryMessages() {
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library_) setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (setHandler_) {
      collected() = {};
      setHandler_(&collect);
    }
  }
  ~SoundLibraryMessages() {
    if (setHandler_) setHandler_(nullptr);  // the library's own printing again
    if (library_) dlclose(library_);
  }
  SoundLibraryMessages(const SoundLibraryMessages&) = delete;
  SoundLibraryMessages& operator=(const SoundLibraryMessages&) = delete;

  // The messages in one line: the last (usually the cause), and how many came before it.
  std::string summary() const {
    const std::vector<std::string>& all = collected();
    if (all.empty()) return "";
    std::string line = "the sound library said: " + all.back();
    if (all.size() > 1) line += " (after " + std::to_string(all.size() - 1) + " more)";
    return line;
  }

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);

  static std::vector<std::string>& collected() {
    static std::vector<std::string> messages;
    return messages;
  }
  static void collect(const char* file, int line, const char* function, int error, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    collected().emplace_back(std::string(function ? function : "") + ": " + text);
  }

  void* library_ = nullptr;
  SetHandler setHandler_ = nullptr;
};

class SdlAudioBackend : public AudioBackend {
 public:
  explicit SdlAudioBackend(int sampleRate) : mixer_(sampleRate) {}
  ~SdlAudioBackend() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // True when a device opened; what the sound library said along the way goes into `error` on a failure, into
  // `notice` on a success.
  bool open(std::string& error, std::string& notice) {
    SoundLibraryMessages messages;
    bool opened = openDevice(error);
    std::string said = messages.summary();
    if (!said.empty()) {
      if (opened)
        notice = "Sound: " + said;
      else
        error += "; " + said;
    }
    return opened;
  }

  bool openDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer_.outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      error = SDL_GetError();
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);  // opened paused; the mixer is ready, so start
    return true;
  }

  bool isAudible() const override { return true; }
  void present(const std::vector<VoiceSettings>& voices) override {
    // The lock keeps the audio thread out of the mixer while its voices change; held only for the hand-over.
    SDL_LockAudioDevice(device_);
    mixer_.setVoices(voices);
    SDL_UnlockAudioDevice(device_);
  }

 private:
  static void fill(void* self, Uint8* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    backend.mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
  }

  AudioMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
};

// Opens the device on a thread of its own and stands in for it until it is there. That thread also closes it
// again: SDL's audio subsystem hung when started on one thread after being stopped on another.
class OpeningAudioBackend : public AudioBackend {
 public:
  explicit OpeningAudioBackend(int sampleRate) : thread_([this, sampleRate] { run(sampleRate); }) {}
  ~OpeningAudioBackend() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  bool isAudible() const override {
    settle(true);
    return open_;
  }
  void present(const std::vector<VoiceSettings>& voices) override {
    settle(false);
    if (open_) device_->present(voices);
  }

 private:
  void run(int sampleRate) {
    auto device = std::make_unique<SdlAudioBackend>(sampleRate);
    std::string error, notice;
    bool opened = device->open(error, notice);
    std::unique_lock<std::mutex> lock(mutex_);
    device_ = device.get();
    opened_ = opened;
    error_ = error;
    notice_ = notice;
    done_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return closing_; });
    lock.unlock();
    device.reset();
    SDL_TLSCleanup();  // SDL keeps its error text per thread, and this thread is not one of its own
  }

  // Once the thread is done opening (waited for when `wait`), takes the outcome and says what became of it.
  void settle(bool wait) const {
    if (settled_) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (wait) changed_.wait(lock, [this] { return done_; });
    if (!done_) return;
    settled_ = true;
    open_ = opened_;
    if (!notice_.empty()) Log::warning(notice_);
    if (!opened_) Log::warning(noDeviceMessage(error_));
  }

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  // Written by the opening thread under the lock.
  SdlAudioBackend* device_ = nullptr;
  bool opened_ = false, done_ = false;
  std::string error_, notice_;
  bool closing_ = false;
  // The engine's thread only.
  mutable bool settled_ = false, open_ = false;
  std::thread thread_;  // last: it starts once the rest is ready
};
}  // namespace

std::string noDeviceMessage(const std::string& error) {
  return "No audio device (" + error + "); the game goes on without sound";
}

std::unique_ptr<AudioBackend> openSdlAudioBackend(std::string& error, int sampleRate) {
  auto backend = std::make_unique<SdlAudioBackend>(sampleRate);
  std::string notice;
  bool opened = backend->open(error, notice);
  if (!notice.empty()) Log::warning(notice);
  if (!opened) return nullptr;
  return backend;
}

std::unique_ptr<AudioBackend> openSdlAudioBackendInBackground(int sampleRate) {
  return std::make_unique<OpeningAudioBackend>(sampleRate);
}
