// The mixer's cost: 32 pitched, looping voices mixed at 48 kHz. "core%" is the share of one core the audio
// thread spends on the mix (seconds to mix one second of sound, as a percentage).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace {
constexpr int outputRate = 48000;
constexpr int block = 1024;  // what the SDL device asks for at a time

std::shared_ptr<const AudioClip> noiseClip(int rate, int channels, double seconds, uint32_t seed) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * rate) * channels);
  for (auto& v : s) {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<int16_t>(static_cast<int32_t>(seed >> 16) - 32768) / 4;
  }
  return std::make_shared<AudioClip>("noise", rate, channels, std::move(s));
}

void mixVoices(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  AudioMixer mixer(outputRate);
  std::vector<VoiceSettings> settings;
  for (int i = 0; i < voices; ++i) {
    VoiceSettings v;
    v.id = static_cast<uint64_t>(i + 1);
    // Mono and stereo clips at both common rates, each at its own pitch, as engine hums and music would be.
    v.clip = noiseClip(i % 2 ? 44100 : 48000, i % 3 == 0 ? 2 : 1, 1.3 + 0.1 * i, 17u + i);
    v.pitch = 0.7f + 0.02f * i;
    v.volume = 0.5f;
    v.loop = true;
    settings.push_back(v);
  }
  mixer.setVoices(settings);
  std::vector<float> out(2 * block);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    mixer.mix(out.data(), block);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  const double secondsMixed = static_cast<double>(state.iterations()) * block / outputRate;
  state.counters["core%"] = 100.0 * spent.count() / secondsMixed;
}
BENCHMARK(mixVoices)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);
}  // namespace
