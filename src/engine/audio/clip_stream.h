#pragma once
// Plays an encoded clip (Ogg Vorbis) from its bytes a chunk at a time, so a long tune never sits decoded in
// memory and nothing is decoded before it is heard. Reading on from where it was costs one chunk's decode now and
// then; a jump (a start mid-clip, a loop back to the start) seeks. Frames past what the stream yields are silent.
// Not thread-safe: one voice of the mixer owns it. Positions are clip frames.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

struct stb_vorbis;

class ClipStream {
 public:
  // The clip must be encoded (clip.encoded() set) and outlive the stream.
  explicit ClipStream(const AudioClip& clip);
  ~ClipStream();
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  // The left and right samples of `frame` (a mono clip gives its one sample twice).
  void read(int64_t frame, int16_t& left, int16_t& right);

  static constexpr int chunkFrames = 4096;

 private:
  void decodeFrom(int64_t frame);

  const AudioClip& clip_;
  stb_vorbis* decoder_ = nullptr;
  std::vector<int16_t> chunk_;  // chunkFrames × channels, allocated once
  int64_t first_ = 0;           // the clip frame of the chunk's first frame
  int64_t count_ = 0;           // frames decoded into the chunk
  int64_t dryFrom_ = INT64_MAX; // where the stream stopped yielding frames
};
