#include "engine/audio/audio_backend_sdl.h"

#include <SDL.h>

namespace {
class SdlAudioBackend : public AudioBackend {
 public:
  explicit SdlAudioBackend(int sampleRate) : mixer_(sampleRate) {}
  ~SdlAudioBackend() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open(std::string& error) {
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
}  // namespace

std::unique_ptr<AudioBackend> openSdlAudioBackend(std::string& error, int sampleRate) {
  auto backend = std::make_unique<SdlAudioBackend>(sampleRate);
  if (!backend->open(error)) return nullptr;
  return backend;
}
