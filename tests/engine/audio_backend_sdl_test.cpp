// The SDL device backend: the mix really reaches a device (SDL's disk driver writes it to a file), and when no
// device opens the engine falls back to silence and goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend_sdl.h"
#include "engine/log.h"
#include "support/temp_folder.h"

namespace {
// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  void set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::shared_ptr<const AudioClip> tone(double hz) {
  std::vector<int16_t> s(48000);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(16000 * std::sin(2 * M_PI * hz * i / 48000));
  return std::make_shared<AudioClip>("tone", 48000, 1, std::move(s));
}
}  // namespace

// Opened at once and opened in the background alike.
class AudioBackendSdlOpened : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(AtOnceOrInTheBackground, AudioBackendSdlOpened, testing::Bool());

TEST_P(AudioBackendSdlOpened, TheMixReachesTheDevice) {
  TempFolder folder("skylanes-audio-disk");
  std::string file = (folder / "mix.raw").string();
  ScopedEnv env;
  env.set("SDL_AUDIODRIVER", "disk");
  env.set("SDL_DISKAUDIOFILE", file);
  std::string error;
  auto backend = GetParam() ? openSdlAudioBackendInBackground() : openSdlAudioBackend(error);
  ASSERT_TRUE(backend) << error;
  EXPECT_TRUE(backend->isAudible());  // in the background: once it is open
  VoiceSettings v;
  v.id = 1;
  v.clip = tone(500);
  v.loop = true;
  backend->present({v});
  // The driver writes in real time on its own thread: wait for 0.3 s of output (at most ten seconds) and look at
  // its last 0.1 s, well after the silent buffers that went out before the voice arrived.
  const uintmax_t wanted = 48000 * 3 / 10 * 2 * sizeof(float);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::error_code ec;
  while (std::filesystem::file_size(file, ec) < wanted && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  backend.reset();

  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples(wanted / sizeof(float));
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(wanted));
  ASSERT_EQ(in.gcount(), static_cast<std::streamsize>(wanted));
  int crossings = 0;
  float peak = 0;
  for (size_t i = samples.size() - 48000 / 10 * 2; i < samples.size(); i += 2) {
    peak = std::max(peak, std::fabs(samples[i]));
    if (samples[i - 2] < 0 && samples[i] >= 0) ++crossings;
  }
  EXPECT_NEAR(peak, 16000 / 32768.0, 0.02);
  EXPECT_NEAR(crossings / 0.1, 500, 20);
  std::filesystem::remove(file);
}

TEST(AudioBackendSdl, WithoutADeviceTheEngineGoesOnSilently) {
  ScopedEnv env;
  env.set("SDL_AUDIODRIVER", "no-such-driver");
  std::string error;
  EXPECT_FALSE(openSdlAudioBackend(error));
  EXPECT_FALSE(error.empty());

  LogCapture log;
  std::unique_ptr<AudioBackend> chosen = Audio::chooseBackend(false);
  ASSERT_TRUE(chosen);
  EXPECT_FALSE(chosen->isAudible());
  EXPECT_TRUE(log.contains("No audio device"));
}

TEST(AudioBackendSdl, TheSoundLibrarysOwnComplaintsGoIntoTheReasonNotOnStderr) {
  ScopedEnv env;
  env.set("SDL_AUDIODRIVER", "alsa");
  env.set("AUDIODEV", "no-such-device");  // fails on every machine, with or without a sound card
  testing::internal::CaptureStderr();
  std::string error;
  std::unique_ptr<AudioBackend> backend = openSdlAudioBackend(error);
  std::string printed = testing::internal::GetCapturedStderr();
  if (error.find("not available") != std::string::npos) GTEST_SKIP() << "this SDL has no ALSA driver: " << error;
  EXPECT_FALSE(backend);
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  EXPECT_NE(error.find("the sound library said: "), std::string::npos) << error;
}
