/*
 * Turns a list of wanted voices into a limited stereo signal. setVoices matches the list to the
 * live voices by id, starting, updating or releasing them; mix then zeroes the buffer, lets render
 * add each voice to it and runs the limiter over the sum. Position and gain stay in the voice
 * between calls, so playback and fades carry on from one buffer to the next.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/clip_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// At 48000 Hz this is 240 frames, so a fade from full gain to silence takes 240 steps of 1/240.
constexpr float rampSeconds = 0.005f;
constexpr float sampleScale = 1.0f / 32768.0f;
}  // namespace

AudioMixer::AudioMixer(int outputRate)
    : outputRate_(outputRate), rampStep_(1.0f / (rampSeconds * outputRate)), limiter_(outputRate) {}

AudioMixer::~AudioMixer() = default;

void AudioMixer::setVoices(const std::vector<VoiceSettings>& wanted) {
  // Done before the marking below, so a voice dropped by this call is still there for mix to fade
  // out. A paused voice at zero gain is not released and stays.
  std::erase_if(voices_, [](const Voice& v) { return v.finished || (v.released && v.gain <= 0); });
  for (Voice& v : voices_) v.released = true;
  for (const VoiceSettings& s : wanted) {
    if (!s.clip || s.clip->frames() == 0) continue;
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.settings.id == s.id; });
    if (it != voices_.end()) {
      double position = it->position;
      it->settings = s;
      it->position = position;
      it->released = false;
      continue;
    }
    Voice v;
    v.settings = s;
    v.position = std::clamp(s.startFrame, 0.0, static_cast<double>(s.clip->frames()));
    // From the start a clip brings its own attack; cut in mid-way it needs a short fade in.
    v.gain = v.position > 0 || s.paused ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
    // The stream refers to the clip without owning it; settings.clip in the same voice keeps the
    // clip alive.
    if (s.clip->encoded()) v.stream = std::make_unique<ClipStream>(*s.clip);
    voices_.push_back(std::move(v));
  }
}

void AudioMixer::mix(float* out, int frames) {
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  for (Voice& v : voices_) render(v, out, frames);
  limiter_.process(out, frames);
}

void AudioMixer::render(Voice& v, float* out, int frames) {
  const VoiceSettings& s = v.settings;
  float target = v.released || s.paused ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
  if (v.finished || (v.gain <= 0 && target <= 0)) return;  // silent: a paused voice keeps its place

  const AudioClip& clip = *s.clip;
  const int16_t* samples = v.stream ? nullptr : clip.samples().data();
  const int64_t length = clip.frames();
  const bool stereo = clip.channels() == 2;
  // Clip frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz advances 0.91875 each
  // time.
  const double step = std::clamp(s.pitch, 0.0f, maxPitch) * clip.sampleRate() / outputRate_;
  double position = v.position;
  float gain = v.gain;

  for (int i = 0; i < frames; ++i) {
    if (position >= length) {
      if (!s.loop) {
        v.finished = true;
        break;
      }
      // Keeps the overshoot, fraction included, so the loop stays in time: 102.5 in a 100-frame
      // clip becomes 2.5.
      position = std::fmod(position, static_cast<double>(length));
    }
    int64_t i0 = static_cast<int64_t>(position);
    // Past the last frame a looping clip reads on from its first; one that ends holds its last.
    int64_t i1 = i0 + 1 < length ? i0 + 1 : (s.loop ? 0 : i0);
    float t = static_cast<float>(position - static_cast<double>(i0));
    float left, right;
    if (v.stream) {
      int16_t l0, r0, l1, r1;
      v.stream->read(i0, l0, r0);
      v.stream->read(i1, l1, r1);
      left = l0 + (l1 - l0) * t;
      right = r0 + (r1 - r0) * t;
    } else if (stereo) {
      left = samples[2 * i0] + (samples[2 * i1] - samples[2 * i0]) * t;
      right = samples[2 * i0 + 1] + (samples[2 * i1 + 1] - samples[2 * i0 + 1]) * t;
    } else {
      left = right = samples[i0] + (samples[i1] - samples[i0]) * t;
    }
    gain += std::clamp(target - gain, -rampStep_, rampStep_);
    float g = gain * sampleScale;
    out[2 * i] += left * g;
    out[2 * i + 1] += right * g;
    position += step;
    if (gain <= 0 && target <= 0) break;  // faded out: a paused voice stays where it stopped
  }
  v.position = position;
  v.gain = gain;
}
