/*
 * Serves single frames of an encoded clip from one decoded chunk. read looks in the chunk and, on
 * a miss, has decodeFrom refill it by decoding on or by seeking. The chunk covers count_ frames
 * from first_, and dryFrom_ marks where decoding ran short.
 */
#include "engine/audio/clip_stream.h"

#include <climits>
#include <cstdint>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

ClipStream::ClipStream(const AudioClip& clip) : clip_(clip) {
  chunk_.resize(static_cast<size_t>(chunkFrames) * clip.channels());
  if (const std::vector<uint8_t>* bytes = clip.encoded(); bytes && bytes->size() <= static_cast<size_t>(INT_MAX)) {
    int failure = 0;
    decoder_ = stb_vorbis_open_memory(bytes->data(), static_cast<int>(bytes->size()), &failure, nullptr);
  }
  // With this at 0 decodeFrom returns before it uses the null decoder, and read gives silence.
  if (!decoder_) dryFrom_ = 0;
}

ClipStream::~ClipStream() {
  if (decoder_) stb_vorbis_close(decoder_);
}

void ClipStream::read(int64_t frame, int16_t& left, int16_t& right) {
  if (frame < first_ || frame >= first_ + count_) decodeFrom(frame);
  // Tested again because decodeFrom may return without having reached the frame.
  if (frame < first_ || frame >= first_ + count_) {
    left = right = 0;
    return;
  }
  const int16_t* s = chunk_.data() + (frame - first_) * clip_.channels();
  left = s[0];
  right = clip_.channels() == 2 ? s[1] : s[0];
}

void ClipStream::decodeFrom(int64_t frame) {
  if (frame < 0 || frame >= clip_.frames()) return;
  int64_t next = first_ + count_;
  // Just ahead: decode on; anywhere else: seek (stb_vorbis_seek leaves the decoder exactly at `frame`).
  if (frame >= next && frame < next + chunkFrames && next < dryFrom_) {
    first_ = next;
  } else {
    if (frame >= dryFrom_ && frame >= next) return;
    bool sought = decoder_ && (frame == 0 ? stb_vorbis_seek_start(decoder_)
                                          : stb_vorbis_seek(decoder_, static_cast<unsigned>(frame)));
    if (!sought) {  // a stream that cannot seek stays silent
      first_ = count_ = dryFrom_ = 0;
      return;
    }
    first_ = frame;
    dryFrom_ = INT64_MAX;
  }
  const int channels = clip_.channels();
  count_ = stb_vorbis_get_samples_short_interleaved(decoder_, channels, chunk_.data(), chunkFrames * channels);
  // A chunk that is not full marks the end: 1000 frames from 8192 put it at 9192.
  if (count_ < chunkFrames) dryFrom_ = first_ + count_;
}
